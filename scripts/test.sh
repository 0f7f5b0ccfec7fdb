#!/usr/bin/env bash
# Installs, builds and runs the whole test suite: the amd64 build, the same
# build under AddressSanitizer and UndefinedBehaviorSanitizer, the 32-bit x86
# build, and the concurrency tests under ThreadSanitizer. Run as root on
# Debian 12 from the repository's root.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) == 0 ]]; then
    bash scripts/install-deps.sh --i386
fi

jobs=$(nproc)
export CCACHE_BASEDIR="$PWD"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# JUCE's keyboard focus traversal (Tab) sorts with std::stable_sort, whose
# temporary buffer GCC 12 at -O3 takes with the nothrow operator new and
# gives back with free: ASan reports that pair as a mismatch, though the
# memory is handled correctly. The UI tests press Tab, so that check is off.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:alloc_dealloc_mismatch=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
# UI tests that need a window fail instead of skipping when no display opens.
export ECHOLITH_REQUIRE_DISPLAY=1

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$dir" -j"$jobs"
    # Tests that open windows need a display; the rest ignore it.
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

# Fuzzes the resource package reader with libFuzzer for a bounded number of
# runs, seeded with the packages the amd64 build packed; a crash fails.
fuzz_resource_packages() {
    local dir=build/fuzz
    rm -rf "$dir" && mkdir -p "$dir/corpus" "$dir/seeds"
    cp build/amd64/resources/*.bpk "$dir/seeds/"
    clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
        framework/core/ResourcePackage.cpp tests/fuzz/ResourcePackageFuzzer.cpp \
        -o "$dir/resource_package_fuzzer"
    "$dir/resource_package_fuzzer" -runs=100000 -max_len=131072 -artifact_prefix="$dir/" \
        "$dir/corpus" "$dir/seeds"
}

# Fuzzes the preset readers (the "VC2!" block, .fxp and .fxb chunks, and the
# checks of the "Program", "Bank" and "Partset" elements they hold) for a
# bounded number of runs, seeded with blocks of the factory bank's programs.
fuzz_preset_readers() {
    local dir=build/fuzz-presets
    local flags=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                 -I. -I/usr/share/juce/modules -DNDEBUG -DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
                 -DJUCE_STANDALONE_APPLICATION=1 -DJUCE_USE_CURL=0 -DJUCE_MODULE_AVAILABLE_juce_core=1)
    rm -rf "$dir" && mkdir -p "$dir/corpus" "$dir/seeds"
    clang++ "${flags[@]}" -w -c /usr/share/juce/modules/juce_core/juce_core.cpp -o "$dir/juce_core.o"
    clang++ "${flags[@]}" -fsanitize=fuzzer "$dir/juce_core.o" \
        framework/presets/StateBlock.cpp framework/presets/VstChunk.cpp framework/presets/PresetFileParser.cpp \
        framework/presets/PresetChecks.cpp framework/presets/VersionAttribute.cpp framework/presets/ScopedCLocale.cpp \
        framework/presets/ParameterValue.cpp product/PresetUpgrade.cpp tests/fuzz/PresetReadersFuzzer.cpp \
        -o "$dir/preset_readers_fuzzer" -lz -lpthread -ldl -lrt
    python3 tests/fuzz/preset_seeds.py build/amd64/generated-resources/plugin/default.xml "$dir/seeds"
    "$dir/preset_readers_fuzzer" -runs=100000 -max_len=8192 -artifact_prefix="$dir/" "$dir/corpus" "$dir/seeds"
}

run_suite build/amd64
fuzz_resource_packages
fuzz_preset_readers
run_suite build/sanitize -DECHOLITH_SANITIZE=ON -DECHOLITH_BENCHMARKS=OFF
run_suite build/i386 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake

# The product's platform is 32-bit x86: the deliverables of that tree must be.
# The standalone program joins the check once its window is built.
for deliverable in build/i386/plugin/EcholithVST.so; do
    file "$deliverable" | grep -q "Intel 80386" || { echo "$deliverable is not a 32-bit x86 binary"; exit 1; }
done

# ThreadSanitizer checks the lock-free queue, the processor's parameter path
# and the program-change loader, so it builds only the framework's tests.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Release -DECHOLITH_TSAN=ON -DECHOLITH_BENCHMARKS=OFF
cmake --build build/tsan -j"$jobs" --target echolith_framework_tests
# Without address randomisation: GCC 12's ThreadSanitizer aborts on kernels
# that randomise mappings with more bits than it expects.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" setarch "$(uname -m)" -R \
    build/tsan/tests/echolith_framework_tests --gtest_filter='*Concurrency*:MidiProgramChange*:PresetSearch*'
