#!/usr/bin/env bash
# Installs, builds and starts the standalone program. Run as root on Debian 12
# from the repository's root (a plain user skips the package installation).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) == 0 ]]; then
    bash scripts/install-deps.sh
fi

cmake -S . -B build/amd64 -DCMAKE_BUILD_TYPE=Release
cmake --build build/amd64 -j"$(nproc)"

if [[ -x build/amd64/standalone/Echolith ]]; then
    exec build/amd64/standalone/Echolith
fi
echo "Built the engine, the framework, the VST 2 plug-in (build/amd64/plugin/EcholithVST.so) and the tests; the standalone window is not part of this build yet."
