#!/usr/bin/env bash
# Opens the program's JACK device, lists JACK's devices while it is open,
# switches to ALSA and back and closes it, again and again, on a private
# dummy JACK server, and checks that the process never holds more than one
# JACK client and never hangs (libjack may hang closing one client of a
# process while another is told of it).
#
#   bash scripts/jack-soak.sh [--load] [cycles] [build tree]
#
# cycles defaults to 30, the short run for CI; 500 is the long one. --load
# runs stress-ng --cpu 4 beside it. The tree (default build/amd64) must have
# echolith_standalone_tests built.
#
# The test prints a line at the end of every cycle. A slow machine only
# spaces the lines out; a hang stops them: when no cycle ends within
# ECHOLITH_JACK_SOAK_STALL seconds (default 120, some 30 times a cycle on a
# loaded machine), the run counts as hung, the threads' stacks are printed
# (with gdb, where there is one) and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."

load=0
if [[ ${1:-} == --load ]]; then
    load=1
    shift
fi
cycles=${1:-30}
tree=${2:-build/amd64}
stall=${ECHOLITH_JACK_SOAK_STALL:-120}
tests="$tree/tests/echolith_standalone_tests"
[[ -x $tests ]] || { echo "$tests is not built" >&2; exit 1; }

output=$(mktemp)
stress=
soak=
stop() {
    [[ -z $soak ]] || kill -- "-$soak" 2> /dev/null || true
    [[ -z $stress ]] || { kill "$stress" 2> /dev/null; wait "$stress" 2> /dev/null || true; }
    rm -f "$output"
}
trap stop EXIT

if ((load)); then
    command -v stress-ng > /dev/null || { echo "stress-ng is not installed (apt-get install stress-ng)" >&2; exit 1; }
    stress-ng --cpu 4 --quiet &
    stress=$!
fi

start=$(date +%s)
# A process group of its own, so that a hung run is ended whole.
ECHOLITH_JACK_SOAK_CYCLES=$cycles setsid tests/support/run-with-display.sh "$tests" \
    --gtest_filter='JackSoak.*' > "$output" 2>&1 &
soak=$!

shown=0
last_cycle=0
last_progress=$start
hung=0
while kill -0 "$soak" 2> /dev/null; do
    sleep 1
    lines=$(wc -l < "$output")
    if ((lines > shown)); then
        sed -n "$((shown + 1)),${lines}p" "$output"
        shown=$lines
    fi
    cycle=$(grep -o 'cycle [0-9]*/' "$output" | tail -1 | tr -dc 0-9 || true)
    if [[ -n $cycle && $cycle != "$last_cycle" ]]; then
        last_cycle=$cycle
        last_progress=$(date +%s)
    elif (($(date +%s) - last_progress > stall)); then
        hung=1
        echo "jack-soak: HUNG: no cycle ended in $stall s (last ended: $last_cycle of $cycles)"
        test_pid=$(pgrep -g "$soak" -f echolith_standalone_tests | head -1 || true)
        if [[ -n $test_pid ]] && command -v gdb > /dev/null; then
            gdb -p "$test_pid" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' || true
        fi
        kill -- "-$soak" 2> /dev/null || true
        break
    fi
done
status=0
wait "$soak" || status=$?
soak=
sed -n "$((shown + 1)),\$p" "$output"
((hung)) && status=1
echo "jack-soak: $cycles cycles, $last_cycle ended, $(($(date +%s) - start)) s, exit status $status$( ((load)) && echo ', under stress-ng --cpu 4')"
exit $status
