# Sourced by the benchmark scripts that run programs on a display of their
# own, after they changed to the top of the tree. It makes $work, a scratch
# folder, and $pids, the processes to end when the script exits however it
# exits; start_display N then starts Xvfb as display :N, points DISPLAY at
# it and returns once the server answers.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_display() {
    Xvfb ":$1" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    export DISPLAY=":$1"
    for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
}
