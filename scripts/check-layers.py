#!/usr/bin/env python3
"""Fails when a file includes a header of a layer above its own.

The layers, lowest first: engine < framework (core, presets) < ui < editor
< product < standalone. A file may include its own layer and those below.
Tests under tests/<layer>/ are held to their layer and may also include
tests/support/; benchmarks and tools may include anything. Includes are
resolved as the compiler does: beside the including file, then from tests/
(the test suites' own include folder), then from the repository's root.

Usage: scripts/check-layers.py [repository root]; prints one line per
offending include and exits with 1 if there is any.
"""
import os
import re
import sys

LAYERS = [
    ("engine", ["engine/"]),
    ("framework", ["framework/core/", "framework/presets/", "framework/resources/"]),
    ("ui", ["framework/ui/"]),
    ("editor", ["framework/editor/"]),
    ("product", ["product/"]),
    ("standalone", ["standalone/"]),
]
CHECKED = ("engine", "framework", "product", "standalone", "tests")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """Rank of the layer a repository path belongs to, or None."""
    for rank, (_, prefixes) in enumerate(LAYERS):
        if any(path.startswith(prefix) for prefix in prefixes):
            return rank
    return None


def rank_of_file(path):
    """The layer a source file is held to; None for files left unchecked."""
    if path.startswith("tests/"):
        return layer_of(path[len("tests/"):])
    return layer_of(path)


def rank_of_target(path):
    """The layer of an included file; tests/support/ belongs to none."""
    if path.startswith("tests/support/"):
        return None
    return rank_of_file(path)


def resolve(root, includer, name):
    for base in (os.path.dirname(includer), "tests", ""):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    for top in CHECKED:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    offences = []
    for path in sorted(sources(root)):
        own = rank_of_file(path)
        if own is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1))
                rank = rank_of_target(target) if target else None
                if rank is not None and rank > own:
                    offences.append("%s:%d: the %s layer includes %s of the %s layer"
                                    % (path, number, LAYERS[own][0], target, LAYERS[rank][0]))
    for offence in offences:
        print(offence)
    if offences:
        print("%d include(s) point up the layers (engine < framework < ui < editor < product < standalone)"
              % len(offences), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
