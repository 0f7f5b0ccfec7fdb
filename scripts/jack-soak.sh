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
# echolith_standalone_tests built. A run that hangs is ended after 10 s per
# cycle and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

load=0
if [[ ${1:-} == --load ]]; then
    load=1
    shift
fi
cycles=${1:-30}
tree=${2:-build/amd64}
tests="$tree/tests/echolith_standalone_tests"
[[ -x $tests ]] || { echo "$tests is not built" >&2; exit 1; }

stress=
if ((load)); then
    command -v stress-ng >/dev/null || { echo "stress-ng is not installed (apt-get install stress-ng)" >&2; exit 1; }
    stress-ng --cpu 4 --quiet &
    stress=$!
fi
stop_stress() { [[ -z $stress ]] || { kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null || true; }; }
trap stop_stress EXIT

start=$(date +%s)
status=0
ECHOLITH_JACK_SOAK_CYCLES=$cycles timeout --kill-after=10 $((60 + 10 * cycles)) \
    tests/support/run-with-display.sh "$tests" --gtest_filter='JackSoak.*' --gtest_brief=0 || status=$?
echo "jack-soak: $cycles cycles, $(($(date +%s) - start)) s, exit status $status$( ((load)) && echo ', under stress-ng --cpu 4')"
exit $status
