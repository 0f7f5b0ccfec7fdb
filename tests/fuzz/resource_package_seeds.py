#!/usr/bin/env python3
"""Seeds for the resource package reader's fuzzer: the packages the build
packed, in the layout it packs them, made small. The reader never looks
inside a file, and each byte of an input costs every run of the fuzzer: each
file keeps its first 16 bytes, and each folder its first 32 files (the knob
frames' folders hold 256 alike), with all its sub-folders.

    resource_package_seeds.py OUTPUT-FOLDER PACKAGE.bpk...
"""
import os
import struct
import sys

KEPT_BYTES = 16
KEPT_FILES = 32


def word(data, at):
    return struct.unpack_from("<I", data, at)[0]


def read_entries(data, at, words):
    """The entries of one list of a record, up to its 0: each a name and
    that many words after it; and where the list ends."""
    entries = []
    while word(data, at) != 0:
        length = word(data, at)
        name = data[at + 4:at + 4 + length]
        at += 4 + length
        entries.append((name, [word(data, at + 4 * i) for i in range(words)]))
        at += 4 * words
    return entries, at + 4


def read_folder(data, at):
    """The folder whose record starts at the offset: (sub-folders, files),
    each a list of (name, content) in the package's order."""
    folders, at = read_entries(data, at, 1)
    files, _ = read_entries(data, at, 2)
    return ([(name, read_folder(data, offset)) for name, (offset,) in folders],
            [(name, data[offset:offset + size]) for name, (size, offset) in files])


def cut(folder):
    folders, files = folder
    return ([(name, cut(sub)) for name, sub in folders],
            [(name, content[:KEPT_BYTES]) for name, content in files[:KEPT_FILES]])


def in_record_order(folder, order):
    """Each folder's record before those of its sub-folders, depth first."""
    order.append(folder)
    for _, sub in folder[0]:
        in_record_order(sub, order)
    return order


def pack(root):
    order = in_record_order(root, [])
    offsets, end = {}, 8
    for folder in order:
        offsets[id(folder)] = end
        end += 8 + sum(8 + len(name) for name, _ in folder[0]) + sum(12 + len(name) for name, _ in folder[1])
    data_offsets = []
    for folder in order:
        for _, content in folder[1]:
            start = (end + 15) // 16 * 16
            data_offsets.append(start)
            end = start + len(content)

    out = bytearray(b"kPrB" + struct.pack("<I", 1))
    placed = iter(data_offsets)
    for folder in order:
        for name, sub in folder[0]:
            out += struct.pack("<I", len(name)) + name + struct.pack("<I", offsets[id(sub)])
        out += struct.pack("<I", 0)
        for name, content in folder[1]:
            out += struct.pack("<I", len(name)) + name + struct.pack("<II", len(content), next(placed))
        out += struct.pack("<I", 0)
    for folder in order:
        for _, content in folder[1]:
            out += bytes((len(out) + 15) // 16 * 16 - len(out)) + content
    return bytes(out)


def main():
    out = sys.argv[1]
    for path in sys.argv[2:]:
        with open(path, "rb") as package:
            data = package.read()
        if data[:4] != b"kPrB" or word(data, 4) != 1:
            sys.exit(path + " is no package")
        with open(os.path.join(out, os.path.basename(path)), "wb") as seed:
            seed.write(pack(cut(read_folder(data, 8))))


if __name__ == "__main__":
    main()
