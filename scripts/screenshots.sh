#!/usr/bin/env bash
# Renders every screenshot the tests know into OUT_DIR as <name>.png, for a
# person to look at. The shots are tests (skipped unless
# ECHOLITH_SCREENSHOT_DIR is set), so each draws the real component in its
# real fixture. An optional GoogleTest filter picks some, for example
# 'PanelScreenshots.*'; --list names the shot tests without rendering.
#
#   scripts/screenshots.sh OUT_DIR [FILTER]
#   scripts/screenshots.sh --list
set -euo pipefail
cd "$(dirname "$0")/.."

filter='*Screenshot*:*VstEditorWindow.*:*ProgramTest.*:*DialogPlacementTest.*'
suites=(ui editor product standalone)

cmake -S . -B build/amd64 -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/amd64 -j"$(nproc)" --target $(printf 'echolith_%s_tests ' "${suites[@]}") > /dev/null

if [[ ${1:-} == --list ]]; then
    for suite in "${suites[@]}"; do
        build/amd64/tests/echolith_${suite}_tests --gtest_list_tests --gtest_filter="$filter"
    done
    exit 0
fi

out=${1:?usage: scripts/screenshots.sh OUT_DIR [FILTER] | --list}
filter=${2:-$filter}
mkdir -p "$out"
out=$(cd "$out" && pwd)
for suite in "${suites[@]}"; do
    ECHOLITH_SCREENSHOT_DIR=$out tests/support/run-with-display.sh \
        build/amd64/tests/echolith_${suite}_tests --gtest_filter="$filter" --gtest_brief=1
done
ls "$out"
