#!/usr/bin/env bash
# Installs, builds and runs the whole test suite: the amd64 build, the same
# build under AddressSanitizer and UndefinedBehaviorSanitizer, the 32-bit x86
# build, and the concurrency tests under ThreadSanitizer. Run as root on
# Debian 12 from the repository's root.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export CCACHE_BASEDIR="$PWD"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
# UI tests that need a window fail instead of skipping when no display opens.
export ECHOLITH_REQUIRE_DISPLAY=1

# ---------------------------------------------------------------------------
# Stage timing. CI has a fixed time limit: every stage prints how long it took
# (wall clock, and the CPU time of the processes it ran, which shows the cost
# even on a busy machine), and a summary of all stages closes the run, also
# when a stage fails.

stage_dir=$(mktemp -d)
stage_started=$SECONDS
current_stage=""

# Sets REPLY to the CPU seconds this shell's finished child processes used.
children_cpu_seconds() {
    local file=$stage_dir/times.$BASHPID
    times > "$file"
    REPLY=$(awk 'NR == 2 { split($0, f, /[ms ]+/); print int(f[1] * 60 + f[2] + f[3] * 60 + f[4]) }' "$file")
}

minutes() {
    printf '%d:%02d' $(($1 / 60)) $(($1 % 60))
}

# stage NAME COMMAND...: runs COMMAND as the stage NAME and records its times.
stage() {
    local name=$1; shift
    local start=$SECONDS cpu_start
    children_cpu_seconds; cpu_start=$REPLY
    current_stage=$name
    echo "=== stage $name: $*"
    "$@"
    children_cpu_seconds
    local wall=$((SECONDS - start)) cpu=$((REPLY - cpu_start))
    current_stage=""
    printf '%-22s %8s %8s\n' "$name" "$(minutes $wall)" "$(minutes $cpu)" >> "$stage_dir/summary"
    echo "=== stage $name took $(minutes $wall) (CPU $(minutes $cpu))"
}

print_stage_summary() {
    echo
    echo "Stage times (wall clock, CPU of the stage's processes), $jobs jobs:"
    printf '%-22s %8s %8s\n' stage wall cpu
    cat "$stage_dir/summary" 2>/dev/null || true
    [[ -n $current_stage ]] && echo "FAILED in stage $current_stage"
    echo "total $(minutes $((SECONDS - stage_started)))"
    rm -rf "$stage_dir"
}
trap print_stage_summary EXIT

# stages_together NAME FUNCTION [NAME FUNCTION...]: runs each function as a
# stage of its own, all at once, with its output in build/NAME.log; prints the
# logs once all are done and fails if one failed. For single-threaded work,
# which would leave the other cores idle.
stages_together() {
    local names=() pids=() status=0 i
    mkdir -p build
    while (($#)); do
        ( stage "$1" "$2" ) > "build/$1.log" 2>&1 &
        names+=("$1"); pids+=($!); shift 2
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || status=$?
        cat "build/${names[$i]}.log"
    done
    return "$status"
}

# ---------------------------------------------------------------------------

install_deps() {
    if [[ $(id -u) == 0 ]]; then
        bash scripts/install-deps.sh --i386
    fi
}

# Each test executable runs as one shard per core, so that ctest -j keeps
# every core busy to the end of the tests.
configure_and_build() {
    local dir=$1 targets=$2; shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DECHOLITH_WERROR=ON -DECHOLITH_TEST_SHARDS="$jobs" "$@"
    # shellcheck disable=SC2086 # a list of targets
    cmake --build "$dir" -j"$jobs" --target $targets
}

run_tests() {
    local dir=$1
    # Tests that open windows need a display; the rest ignore it. Without
    # -noreset the server resets whenever its last client leaves, and a test
    # process connecting at that moment dies of a broken pipe.
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

# Builds a tree and runs its tests as two stages: NAME TARGETS CMAKE-OPTIONS...
run_suite() {
    local name=$1 targets=$2; shift 2
    stage "$name-build" configure_and_build "build/$name" "$targets" "$@"
    stage "$name-tests" run_tests "build/$name"
}

# The fuzzers are built with clang for libFuzzer, outside the CMake trees,
# and seeded with what the amd64 tree generated.

# Fuzzes the resource package reader with libFuzzer for a bounded number of
# runs, seeded with the packages the amd64 build packed, made small; a crash
# fails. Every byte of an input is paid for on each run, and the fuzzer
# grows its inputs to the largest allowed: 16 KB holds the seeds several
# times over, and a folder of more entries than the build puts in one.
build_resource_package_fuzzer() {
    local dir=build/fuzz
    rm -rf "$dir" && mkdir -p "$dir"
    clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
        framework/core/resources/ResourcePackage.cpp tests/fuzz/ResourcePackageFuzzer.cpp \
        -o "$dir/resource_package_fuzzer"
}

fuzz_resource_packages() {
    local dir=build/fuzz
    rm -rf "$dir/corpus" "$dir/seeds" && mkdir -p "$dir/corpus" "$dir/seeds"
    python3 tests/fuzz/resource_package_seeds.py "$dir/seeds" build/amd64/resources/*.bpk
    "$dir/resource_package_fuzzer" -runs=100000 -max_len=16384 -artifact_prefix="$dir/" \
        "$dir/corpus" "$dir/seeds"
}

# Builds the fuzzers; the preset readers' checks run with the product's
# upgrade routine, as the processor hands it to them. JUCE's core, compiled
# with the same instrumentation, takes as long as all the rest of the
# preset and package fuzzers: it compiles beside them, and the preferences
# fuzzer links with it afterwards.
build_fuzzers() {
    local dir=build/fuzz-presets root=$PWD juce_core
    local flags=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                 -I"$root" -I/usr/share/juce/modules -DNDEBUG -DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
                 -DJUCE_STANDALONE_APPLICATION=1 -DJUCE_USE_CURL=0 -DJUCE_MODULE_AVAILABLE_juce_core=1)
    local sources=(framework/presets/StateBlock.cpp framework/presets/VstChunk.cpp framework/presets/PresetFileParser.cpp
                   framework/presets/PresetChecks.cpp framework/presets/VersionAttribute.cpp framework/presets/ScopedCLocale.cpp
                   framework/presets/ParameterValue.cpp framework/presets/PresetMessages.cpp framework/core/platform/RegularFile.cpp
                   framework/core/util/LeadingNumber.cpp
                   framework/presets/XmlReader.cpp product/PresetUpgrade.cpp tests/fuzz/PresetReadersFuzzer.cpp)
    rm -rf "$dir" && mkdir -p "$dir/objects"
    clang++ "${flags[@]}" -w -c /usr/share/juce/modules/juce_core/juce_core.cpp -o "$dir/juce_core.o" &
    juce_core=$!
    build_resource_package_fuzzer
    (cd "$dir/objects" && clang++ "${flags[@]}" -c "${sources[@]/#/$root/}")
    wait "$juce_core"
    clang++ "${flags[@]}" -fsanitize=fuzzer "$dir/juce_core.o" "$dir"/objects/*.o \
        -o "$dir/preset_readers_fuzzer" -lpugixml -lz -lpthread -ldl -lrt
    build_preferences_fuzzer
}

# Fuzzes the preset readers (the XML reader, the "VC2!" block, .fxp and .fxb
# chunks, and the checks of the "Program", "Bank" and "Partset" elements they
# hold) for a bounded number of runs, seeded with blocks of the factory bank's
# programs and with texts that crash or hang JUCE's own parser. Inputs of
# 256 KB reach nesting far deeper than the reader allows.
fuzz_preset_readers() {
    local dir=build/fuzz-presets
    rm -rf "$dir/corpus" "$dir/seeds" && mkdir -p "$dir/corpus" "$dir/seeds"
    python3 tests/fuzz/preset_seeds.py build/amd64/generated-resources/plugin/default.xml "$dir/seeds"
    "$dir/preset_readers_fuzzer" -runs=100000 -max_len=262144 -timeout=30 -artifact_prefix="$dir/" "$dir/corpus" "$dir/seeds"
}

# Fuzzes the preferences reader, built like the preset readers' fuzzer and
# linked with the JUCE core that build made, for a bounded number of runs;
# seeded with preferences files as the program and JUCE write them and with
# the files that crash or hang JUCE's own parser. Whatever reads must write
# back and read again as the same values.
build_preferences_fuzzer() {
    local dir=build/fuzz-preferences root=$PWD
    local flags=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                 -I"$root" -I/usr/share/juce/modules -DNDEBUG -DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
                 -DJUCE_STANDALONE_APPLICATION=1 -DJUCE_USE_CURL=0 -DJUCE_MODULE_AVAILABLE_juce_core=1)
    local sources=(framework/core/platform/PreferencesFormat.cpp framework/presets/XmlReader.cpp
                   tests/fuzz/PreferencesReaderFuzzer.cpp)
    rm -rf "$dir" && mkdir -p "$dir/objects"
    (cd "$dir/objects" && clang++ "${flags[@]}" -c "${sources[@]/#/$root/}")
    clang++ "${flags[@]}" -fsanitize=fuzzer build/fuzz-presets/juce_core.o "$dir"/objects/*.o \
        -o "$dir/preferences_reader_fuzzer" -lpugixml -lz -lpthread -ldl -lrt
}

fuzz_preferences_reader() {
    local dir=build/fuzz-preferences
    rm -rf "$dir/corpus" "$dir/seeds" && mkdir -p "$dir/corpus" "$dir/seeds"
    python3 tests/fuzz/preferences_seeds.py "$dir/seeds"
    "$dir/preferences_reader_fuzzer" -runs=100000 -max_len=65536 -timeout=30 -artifact_prefix="$dir/" \
        "$dir/corpus" "$dir/seeds"
}

# The product's platform is 32-bit x86: the deliverables of that tree must be.
check_i386_deliverables() {
    local deliverable
    for deliverable in build/i386/plugin/EcholithVST.so build/i386/standalone/Echolith; do
        file "$deliverable" | grep -q "Intel 80386" || { echo "$deliverable is not a 32-bit x86 binary"; return 1; }
    done
}

# ThreadSanitizer checks the lock-free queue, the processor's parameter path,
# the program-change loader and the preset search, so its tree builds only
# the framework's tests, and of them only the files that hold these.
tsan_tests='*Concurrency*:MidiProgramChange*:PresetSearch*'

# Without address randomisation: GCC 12's ThreadSanitizer aborts on kernels
# that randomise mappings with more bits than it expects.
run_tsan_tests() {
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" setarch "$(uname -m)" -R \
        build/tsan/tests/echolith_framework_tests --gtest_filter="$tsan_tests"
}

# ---------------------------------------------------------------------------

stage install install_deps
# Fails before any build when an include points up the layers.
stage layers python3 scripts/check-layers.py
# Fails before any build when a file strays from the house style.
stage format bash scripts/check-format.sh
# Fails before any build when two test files of a suite define one name,
# which would break the unity builds of the trees below.
stage unity-names bash scripts/check-unity-tests.sh

# A tree this command configures for the first time, as in a fresh clone,
# builds in batches: from scratch that takes half the time. A tree that is
# already there keeps how it was configured, so a developer's tree, set up
# by hand, still rebuilds one file at a time.
amd64_options=()
[[ -f build/amd64/CMakeCache.txt ]] || amd64_options=(-DECHOLITH_UNITY_BUILD=ON)
run_suite amd64 all "${amd64_options[@]}"
# The JACK device opened, switched away from and closed again and again on a
# dummy server: a hang or a second client of the process fails. The long run
# (500 cycles under load) is scripts/jack-soak.sh --load 500.
stage jack-soak bash scripts/jack-soak.sh 30 build/amd64

# Each fuzzer runs on one core: all run at once.
stage fuzzers-build build_fuzzers
stage fuzzers-run stages_together fuzz-resource-packages fuzz_resource_packages \
                                  fuzz-preset-readers fuzz_preset_readers \
                                  fuzz-preferences fuzz_preferences_reader

# Only what the tests run, and the deliverables checked; benchmarks are
# built in the amd64 tree alone. These trees build the layers in batches,
# which is quicker from scratch and shows names that clash between files.
# Clang builds the sanitizer tree: it instruments in about two thirds of the
# time GCC takes, and the other trees stay GCC's, so both compilers' warnings
# hold the code.
run_suite sanitize echolith_tests -DECHOLITH_SANITIZE=ON -DECHOLITH_BENCHMARKS=OFF -DECHOLITH_UNITY_BUILD=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# The 32-bit tree also runs the loops that processors without eight-lane
# registers run, which the other trees, on this machine, never reach.
run_suite i386 "echolith_tests EcholithVST Echolith" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake -DECHOLITH_BENCHMARKS=OFF \
    -DECHOLITH_UNITY_BUILD=ON -DECHOLITH_NARROW_REGISTERS=ON
stage i386-deliverables check_i386_deliverables

stage tsan-build configure_and_build build/tsan echolith_framework_tests -DECHOLITH_TSAN=ON -DECHOLITH_BENCHMARKS=OFF -DECHOLITH_UNITY_BUILD=ON \
                                     -DECHOLITH_TEST_FILTER="$tsan_tests"
stage tsan-tests run_tsan_tests
