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
DISPLAY=":$display" "$@"
