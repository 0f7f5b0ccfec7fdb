#!/usr/bin/env bash
# Installs, builds and runs the whole test suite: the amd64 build, the same
# build under AddressSanitizer and UndefinedBehaviorSanitizer, and the 32-bit
# x86 build. Run as root on Debian 12 from the repository's root.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) == 0 ]]; then
    bash scripts/install-deps.sh --i386
fi

jobs=$(nproc)
export CCACHE_BASEDIR="$PWD"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"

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
    "$dir/resource_package_fuzzer" -runs=200000 -max_len=16384 -artifact_prefix="$dir/" \
        "$dir/corpus" "$dir/seeds"
}

run_suite build/amd64
fuzz_resource_packages
run_suite build/sanitize -DECHOLITH_SANITIZE=ON -DECHOLITH_BENCHMARKS=OFF
run_suite build/i386 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake
