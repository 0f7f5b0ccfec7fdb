#!/usr/bin/env bash
# Runs a test executable on an X server of its own. Test processes run side
# by side (ctest -j, and each executable split into shards), and on one
# shared server they take each other's keyboard focus. Without Xvfb the
# command runs as it is: its UI tests then skip, or fail when
# ECHOLITH_REQUIRE_DISPLAY asks for a display.
set -uo pipefail

command -v Xvfb > /dev/null || exec "$@"

ready=$(mktemp -u)
mkfifo "$ready"
# -displayfd: the server takes a free display number itself and writes it
# once it accepts connections, so parallel starts cannot race for one.
# -noreset: a reset when the last client leaves would break the connection
# of a client that opens at that moment.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$ready" 2> /dev/null &
server=$!
trap 'kill "$server" 2> /dev/null; wait "$server" 2> /dev/null; rm -f "$ready"' EXIT

read -r display < "$ready"
if [[ -z $display ]]; then
    echo "run-with-display.sh: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$display"

# The desktop's settings, served as a desktop's settings daemon does. Without
# them JUCE asks gsettings and dconf, starting each as a child process, every
# time a test starts its GUI: each start forks the test process, whose pages
# then all fault again as it writes them, which under the sanitizers cost
# more than the tests themselves. They also keep the tests from reading the
# theme of whoever runs them. Without the daemon the tests still run, slower.
if command -v xsettingsd > /dev/null; then
    settings_log=$(mktemp -u)
    mkfifo "$settings_log"
    xsettingsd -c "$(dirname "$0")/xsettings.conf" 2> "$settings_log" &
    settings=$!
    trap 'kill "$server" "$settings" 2> /dev/null; wait "$server" "$settings" 2> /dev/null; rm -f "$ready" "$settings_log"' EXIT
    exec 4< "$settings_log"
    while IFS= read -r -t 10 line <&4 && [[ $line != *"Took ownership of selection"* ]]; do :; done
    # The daemon keeps writing to the pipe now and then: keep it read.
    cat <&4 > /dev/null &
    exec 4<&-
fi

"$@"
