#!/usr/bin/env python3
"""Seeds for the preset readers' fuzzer: "VC2!" blocks and VST 2 program and
bank files holding programs of the factory bank, the whole bank, and an
older-version program."""
import os
import re
import struct
import sys


def block(text):
    data = text.encode("utf-8")
    return b"VC2!" + struct.pack("<I", len(data)) + data + b"\0"


def fxp(chunk):
    header = struct.pack(">4sI4sIIII", b"CcnK", 0, b"FPCh", 1, 0, 1, 10) + b"Program".ljust(28, b"\0")
    return header + struct.pack(">I", len(chunk)) + chunk


def fxb(chunk):
    header = struct.pack(">4sI4sIIIII", b"CcnK", 0, b"FBCh", 1, 0, 1, 2, 0) + bytes(124)
    return header + struct.pack(">I", len(chunk)) + chunk


def main():
    bank_path, out = sys.argv[1], sys.argv[2]
    with open(bank_path, encoding="utf-8") as f:
        bank = f.read()
    programs = re.findall(r"<Program .*?</Program>", bank, re.S)[:3]
    old = '<Program Version="1" Application="Echolith" Name="Old"><Parameters Noise="0.5"/></Program>'
    partset = '<Partsets><Partset Version="3" Application="Echolith" Name="P"><Parameters Mix="0.5"/></Partset></Partsets>'
    # Texts that crash or hang JUCE's own parser: a reference cut off at the
    # end, a processing instruction inside an element, nesting past the
    # reader's limit (300 levels: the 30,000 that overflow JUCE's stack are a
    # unit test, and a seed that large would slow every run ten times).
    hostile = ["<a>&#x", "<m><??>>",
               '<Program Version="3" Application="Echolith" Name="Hang"><Parameters Mix="0.5"/><??>></Program>',
               "<a>" * 300 + "</a>" * 300]
    texts = programs + [old, partset, bank[bank.index("<Bank"):]] + hostile
    for i, text in enumerate(texts):
        for name, data in (("block", block(text)), ("fxp", fxp(block(text))), ("fxb", fxb(block(text))),
                           ("text", text.encode("utf-8"))):
            with open(os.path.join(out, "%s-%d" % (name, i)), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
