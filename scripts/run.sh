#!/usr/bin/env bash
# Installs, builds and starts the standalone program. Run as root on Debian 12
# from the repository's root (a plain user skips the package installation).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) == 0 ]]; then
    bash scripts/install-deps.sh
fi

cmake -S . -B build/amd64 -DCMAKE_BUILD_TYPE=Release
# The program alone: it loads nothing of the tree's at run time, and the
# test suites and benchmarks are scripts/test.sh's to build.
cmake --build build/amd64 -j"$(nproc)" --target Echolith

if [[ -z ${DISPLAY:-} ]]; then
    echo "Built build/amd64/standalone/Echolith, but DISPLAY is not set: it needs an X display to open its window." >&2
    echo "Start it from a desktop session, or under Xvfb: xvfb-run build/amd64/standalone/Echolith" >&2
    exit 1
fi
exec build/amd64/standalone/Echolith
