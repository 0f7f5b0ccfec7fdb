#!/usr/bin/env bash
# Fails when two test files of one suite define the same name, which breaks
# the unity builds of the test suites (the sanitizer, i386 and
# ThreadSanitizer trees). Which files share a batch there shifts whenever a
# file is added, so such a clash may lie hidden until an unrelated change
# brings the two files together. Here every suite is one batch of all its
# files, checked for syntax only (no code is generated): a clash fails now.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build/unity-check
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DECHOLITH_WERROR=ON -DECHOLITH_BENCHMARKS=OFF \
    -DECHOLITH_UNITY_BUILD=ON -DECHOLITH_TEST_UNITY_BATCH_SIZE=0 -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null

# The compile command of each suite's batch, as "directory<TAB>command".
python3 - "$dir/compile_commands.json" > "$dir/unity-commands" <<'PY'
import json, re, sys
for entry in json.load(open(sys.argv[1])):
    if re.search(r"/tests/CMakeFiles/[^/]+/Unity/", entry["file"]):
        command = re.sub(r" -o \S+", " -fsyntax-only", entry["command"])
        print(entry["directory"] + "\t" + command)
PY

status=0
while IFS=$'\t' read -r directory command; do
    echo "cd $directory && $command"
done < "$dir/unity-commands" | xargs -d '\n' -P "$(nproc)" -I{} bash -c '{}' || status=$?
exit "$status"
