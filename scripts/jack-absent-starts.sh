#!/usr/bin/env bash
# Starts the built program again and again with no JACK server to be found,
# each time in a home of its own with no stored setup (so JACK, the default
# where a server runs, is looked for), and quits it with SIGTERM once its
# window shows. Every start must show its window, end with status 0 and
# leave nothing of the JACK library on its standard error. Run it beside
# CPU hogs on the same cores to see starts on a busy machine, e.g.
#   taskset -c 6,7 stress-ng --cpu 2 &
#   taskset -c 6,7 scripts/jack-absent-starts.sh 500
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-100}
program=${2:-build/amd64/standalone/Echolith}
[[ -x $program ]] || { echo "$program is not built" >&2; exit 1; }
command -v xwininfo > /dev/null || { echo "xwininfo is not installed (apt-get install x11-utils)" >&2; exit 1; }
# On an X server of its own.
if [[ -z ${ECHOLITH_ABSENT_STARTS_DISPLAY:-} ]]; then
    ECHOLITH_ABSENT_STARTS_DISPLAY=1 exec tests/support/run-with-display.sh "$0" "$@"
fi
export JACK_DEFAULT_SERVER=echolith-absent-$$

# Up to a minute, in 50 ms steps, for the condition.
within_a_minute() {
    local step
    for ((step = 0; step < 1200; step++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
shows_window() { xwininfo -root -tree 2> /dev/null | grep -q '"Echolith"'; }
has_ended() { ! kill -0 "$1" 2> /dev/null; }

clean=0
for ((run = 1; run <= runs; run++)); do
    home=$(mktemp -d)
    HOME=$home "$program" > /dev/null 2> "$home/stderr" &
    pid=$!
    shown=0
    within_a_minute shows_window && shown=1
    kill -TERM "$pid" 2> /dev/null
    within_a_minute has_ended "$pid" || { echo "run $run: did not end within a minute of SIGTERM"; kill -KILL "$pid"; }
    wait "$pid"
    status=$?
    said=$(grep -i 'jack\|cannot connect' "$home/stderr" | head -3 | tr '\n' '|')
    if ((status == 0 && shown)) && [[ -z $said ]]; then
        clean=$((clean + 1))
    else
        echo "run $run: window shown $shown, status $status, libjack said: $said"
    fi
    rm -rf "$home"
done
echo "jack-absent-starts: $runs starts, $clean clean"
((clean == runs))
