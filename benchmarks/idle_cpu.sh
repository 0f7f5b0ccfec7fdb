#!/usr/bin/env bash
# What the plug-in and the program cost while nothing happens: the CPU time
# of each process over SECONDS (default 30) under Xvfb with openbox, as a
# share of one core, each beside ZamDelay (zam-plugins' VST 2 build) held by
# the same host in the same run, at the same time.
#
#   benchmarks/idle_cpu.sh [BUILD_DIR] [SECONDS] [DISPLAY_NUMBER]
#
# BUILD_DIR defaults to build/amd64 (with bench_idle_host, EcholithVST and
# the program built); DISPLAY_NUMBER to 160. Every run has a fresh HOME, so
# the program opens with its defaults and no audio device stored.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/amd64}
seconds=${2:-30}
number=${3:-160}
host=$build/benchmarks/bench_idle_host
plugin=$build/plugin/EcholithVST.so
program=$build/standalone/Echolith
peer=/usr/lib/vst/ZamDelay-vst.so
for file in "$host" "$plugin" "$program" "$peer"; do
    [[ -e $file ]] || { echo "missing $file" >&2; exit 1; }
done

. benchmarks/own_display.sh
start_display "$number"
HOME=$work openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

fresh_home() { local home; home=$(mktemp -d "$work/home.XXXX"); echo "$home"; }

# CPU seconds of a process so far, from /proc (user + system clock ticks).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Holds the two plug-ins at once, with or without their editors.
plugins() {
    local editor=$1
    HOME=$(fresh_home) "$host" "$peer" "$seconds" $editor >"$work/peer.out" &
    local a=$!
    HOME=$(fresh_home) "$host" "$plugin" "$seconds" $editor >"$work/ours.out" &
    local b=$!
    wait $a $b
    cat "$work/peer.out" "$work/ours.out"
}

# The program with its window shown (and then minimised), beside ZamDelay
# held closed by the host.
program() {
    local minimise=$1
    HOME=$(fresh_home) "$program" >"$work/program.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    for _ in $(seq 200); do
        xwininfo -root -tree 2>/dev/null | grep -q '"Echolith"' && break
        sleep 0.1
    done
    sleep 3
    if [[ $minimise == yes ]]; then
        "$host" --iconify Echolith
        sleep 2
    fi
    HOME=$(fresh_home) "$host" "$peer" "$seconds" >"$work/peer.out" &
    local peer_pid=$!
    local ticks=$(getconf CLK_TCK) before after
    before=$(cpu_ticks $pid)
    sleep "$seconds"
    after=$(cpu_ticks $pid)
    wait $peer_pid
    cat "$work/peer.out"
    awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" -v what="$2" \
        'BEGIN { printf "Echolith (%s): %.3f %% of a core over %d s\n", what, 100 * t / hz / s, s }'
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo "== plug-in loaded, editor closed"
plugins ""
echo "== plug-in loaded, editor open"
plugins --editor
echo "== program, window shown"
program no "window shown"
echo "== program, window minimised"
program yes "window minimised"
