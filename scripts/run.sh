#!/usr/bin/env bash
# Installs, builds and starts the standalone program. Run as root on Debian 12
# from the repository's root (a plain user skips the package installation).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) == 0 ]]; then
    bash scripts/install-deps.sh
fi

# A tree configured here for the first time, as in a fresh clone, builds in
# batches, which from scratch takes about half the time. A tree that is
# already there keeps how it was configured, so a developer's tree, set up
# by hand, still rebuilds one file at a time.
options=()
[[ -f build/amd64/CMakeCache.txt ]] || options=(-DECHOLITH_UNITY_BUILD=ON)
cmake -S . -B build/amd64 -DCMAKE_BUILD_TYPE=Release "${options[@]}"
# The program alone: it loads nothing of the tree's at run time, and the
# test suites and benchmarks are scripts/test.sh's to build.
cmake --build build/amd64 -j"$(nproc)" --target Echolith

if [[ -z ${DISPLAY:-} ]]; then
    echo "Built build/amd64/standalone/Echolith, but DISPLAY is not set: it needs an X display to open its window." >&2
    echo "Start it from a desktop session, or under Xvfb: xvfb-run build/amd64/standalone/Echolith" >&2
    exit 1
fi
exec build/amd64/standalone/Echolith
