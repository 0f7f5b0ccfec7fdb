#!/usr/bin/env bash
# Starts the program on a private dummy JACK server, kills the server under it
# and checks that the program keeps running, logs that the server went away
# and is left without a device, then quits it with SIGTERM; N times.
#
#   bash scripts/jack-server-end.sh [runs] [TERM|KILL] [program]
#
# runs defaults to 10, the signal to KILL, the program to
# build/amd64/standalone/Echolith. Each run has a home of its own and a
# server name of its own; it needs Xvfb, jackd and jack_wait.
set -uo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${ECHOLITH_SERVER_END_DISPLAY:-} ]]; then
    ECHOLITH_SERVER_END_DISPLAY=1 exec tests/support/run-with-display.sh bash "$0" "$@"
fi

runs=${1:-10}
signal=${2:-KILL}
program=$(realpath "${3:-build/amd64/standalone/Echolith}")
work=$(mktemp -d)
jackd_pid=
program_pid=
cleanup() {
    [[ -z $program_pid ]] || kill -KILL "$program_pid" 2>/dev/null
    [[ -z $jackd_pid ]] || kill -KILL "$jackd_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# One JACK server at a time runs across the machine's test processes (a
# starting server wipes the metadata store under the clients of any other):
# each run holds the tests' lock (tests/standalone/JackServer.cpp) from its
# server's start to its end, and lets others in between runs.
exec {lock}>> "/tmp/echolith-jack-tests-$(id -u).lock"
take_lock() {
    flock -w 300 "$lock" || { echo "another JACK server held the lock for over 300 s" >&2; return 1; }
    echo $$ > "/tmp/echolith-jack-tests-$(id -u).lock"
}

start_server() {
    jackd --no-realtime -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
    jackd_pid=$!
    jack_wait -w -t 10 > /dev/null 2>&1
}

stop_server() {
    kill -TERM "$jackd_pid" 2>/dev/null
    wait "$jackd_pid" 2>/dev/null
    jackd_pid=
}

# Waits up to 30 s for a command to succeed (the machine may be loaded).
await() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Whether the log, after the server's end, tells of a setup with no device
# (an "AUDIO" line with no output or input).
no_device_since_server_end() {
    sed -n '/AUDIO stopped: JACK server went away/,$p' "$1" | tr -d '\r' \
        | grep -qx ".*AUDIO sample-rate: [0-9.]*Hz buffer-size: [0-9]*"
}

survived=0
logged=0
no_device=0
quit_cleanly=0
unclean_server_ends=0
for run in $(seq "$runs"); do
    home="$work/home-$run"
    mkdir -p "$home"
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
    export JACK_DEFAULT_SERVER="echolith-end-$$-$run"
    log="$XDG_CONFIG_HOME/.logs/Brinmoor/Echolith.log"

    take_lock || exit 1
    if ! start_server; then
        echo "run $run: jackd did not start" >&2
        flock -u "$lock"
        continue
    fi
    "$program" > "$work/program.log" 2>&1 &
    program_pid=$!
    if ! await grep -q "AUDIO out: system" "$log" 2> /dev/null; then
        echo "run $run: the program did not open JACK" >&2
        kill -KILL "$program_pid"; wait "$program_pid" 2>/dev/null; program_pid=
        stop_server
        flock -u "$lock"
        continue
    fi

    kill -"$signal" "$jackd_pid"
    wait "$jackd_pid" 2>/dev/null
    server_status=$?
    jackd_pid=
    await grep -q "AUDIO stopped: JACK server went away" "$log" && logged=$((logged + 1))
    await no_device_since_server_end "$log" && no_device=$((no_device + 1))
    sleep 1
    if kill -0 "$program_pid" 2>/dev/null; then
        survived=$((survived + 1))
        kill -TERM "$program_pid"
        timeout 20 tail --pid="$program_pid" -f /dev/null
        wait "$program_pid"
        status=$?
        if ((status == 0)); then
            quit_cleanly=$((quit_cleanly + 1))
        else
            echo "run $run: quit with status $status" >&2
        fi
    else
        wait "$program_pid"
        echo "run $run: the program ended with status $? when the server went away:" >&2
        tail -3 "$work/program.log" >&2
    fi
    program_pid=

    # A server that did not end cleanly (killed outright, and at times one
    # stopped with SIGTERM that crashed on its way out) keeps its place in
    # the user's registry of eight servers, which every JACK user of the
    # machine shares; started again under its name and stopped, it frees it.
    if ((server_status != 0)); then
        unclean_server_ends=$((unclean_server_ends + 1))
        start_server && stop_server
    fi
    flock -u "$lock"
done

echo "jack-server-end: SIG$signal, $runs runs: survived $survived, logged the server's end $logged," \
    "left without a device $no_device, quit cleanly $quit_cleanly; the server ended uncleanly $unclean_server_ends times"
((survived == runs && logged == runs && no_device == runs && quit_cleanly == runs))
