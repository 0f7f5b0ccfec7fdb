#!/usr/bin/env bash
# Instructions from the program's start to its first full paint: the first
# paint of the main window that draws the panel's background. The program
# runs under callgrind on its own Xvfb with a fresh HOME; callgrind writes
# its counts at the end of every window paint, and the script adds them up
# to the first paint that drew the panel, then ends the program.
#
#   benchmarks/startup_instructions.sh [BUILD_DIR] [DISPLAY_NUMBER]
#
# BUILD_DIR defaults to build/amd64, DISPLAY_NUMBER to 161.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/amd64}
number=${2:-161}
program=$build/standalone/Echolith
[[ -x $program ]] || { echo "missing $program" >&2; exit 1; }

. benchmarks/own_display.sh
start_display "$number"

mkdir "$work/home"
HOME=$work/home valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" \
    --dump-after='juce::ComponentPeer::handlePaint*' "$program" >"$work/program.log" 2>&1 &
pid=$!
pids+=($pid)

# The dumps come as cg.PID.1, cg.PID.2, ...; the one whose paint reached
# the background panel ends the count.
total=0
part=1
for _ in $(seq 3000); do
    dump="$work/cg.$pid.$part"
    if [[ -s $dump ]] && grep -q '^totals:' "$dump"; then
        count=$(awk '/^totals:/ { print $2 }' "$dump")
        total=$((total + count))
        if grep -q 'ScaledImagePanel::paint' "$dump"; then
            echo "first full paint after $part window paints: $total instructions from the start"
            exit 0
        fi
        part=$((part + 1))
        continue
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before a full paint" >&2; exit 1; }
    sleep 0.1
done
echo "no full paint within 5 minutes" >&2
exit 1
