#!/usr/bin/env python3
"""Writes the factory bank "default.xml" from the program list below.

Programs are written the way a sound designer reads the panel (milliseconds,
percent, decibels, hertz, note names) and converted here to the normalised
0..1 values that presets store, each printed as the single-precision value
the parameter model will hold, so that a program reads back bit for bit.
Program 18 is the start-up program and holds exactly the parameters'
defaults.
"""

import math
import struct
import sys
from xml.sax.saxutils import quoteattr

from factory_programs import PROGRAMS

AUTHOR = "Brinmoor"
SYNC_RATES = ["1/64", "1/32t", "1/64.", "1/32", "1/16t", "1/32.", "1/16", "1/8t", "1/16.", "1/8",
              "1/4t", "1/8.", "1/4", "1/2t", "1/4.", "1/2", "1/2.", "1/1", "2/1"]

# The defaults, in normalised form: Feedback's is the single-precision
# value three units below 0.6, Volume's sits at about 0 dB.
DEFAULTS = {
    "Noise": 0.0, "Delay": 0.248, "TempoSync": 0.0, "SyncRate": 0.5,
    "Feedback": struct.unpack("<f", struct.pack("<I", 0x3F199997))[0],
    "Highpass": 0.0, "Reverse": 0.0, "Mix": 0.5, "Volume": 0.8695, "Flutter": 0.0,
}
ORDER = ["Noise", "Delay", "TempoSync", "SyncRate", "Feedback", "Highpass", "Reverse", "Mix",
         "Volume", "Flutter"]


def clamp01(v):
    return min(1.0, max(0.0, v))


def highpass_from_hz(hz):
    x = (math.log2(hz / 440.0) + 0.4166666666666667) / 5.333333333333333
    return clamp01((x + 0.606639419) / 0.829024507)


CONVERT = {
    "noise": ("Noise", lambda pct: pct / 100.0),
    "flutter": ("Flutter", lambda pct: pct / 100.0),
    "delay": ("Delay", lambda ms: (ms - 5.0) / 1995.0),
    "sync": ("SyncRate", lambda name: SYNC_RATES.index(name) / 18.0),
    "feedback": ("Feedback", lambda pct: pct / 125.0),
    "highpass": ("Highpass", highpass_from_hz),
    "mix": ("Mix", lambda pct: pct / 100.0),
    "volume": ("Volume", lambda db: (db + 40.0) / 46.0),
    "reverse": ("Reverse", lambda on: 1.0 if on else 0.0),
}


def normalised(settings):
    values = dict(DEFAULTS)
    for key, value in settings.items():
        if key == "tempo_sync":
            values["TempoSync"] = 1.0 if value else 0.0
            continue
        name, convert = CONVERT[key]
        values[name] = clamp01(convert(value))
    return values


def as_stored(v):
    """The value as a float, printed so that it reads back to that float."""
    f = struct.unpack("<f", struct.pack("<f", v))[0]
    return f"{f:.1f}" if f == int(f) else repr(f)


def program_xml(program):
    values = normalised(program["settings"])
    attributes = [("Version", "3"), ("Application", "Echolith"), ("Name", program["name"]),
                  ("Author", AUTHOR), ("Notes", program["notes"]),
                  ("Tags", ",".join(program["tags"])), ("AppVersion", "1.8.1")]
    head = " ".join(f"{k}={quoteattr(v)}" for k, v in attributes)
    params = ("\n" + " " * 16).join(f"{name}=\"{as_stored(values[name])}\"" for name in ORDER)
    return (f"  <Program {head}>\n"
            f"    <Parameters {params}/>\n"
            "  </Program>\n")


def main(path):
    if len(PROGRAMS) != 28 or PROGRAMS[17]["settings"]:
        raise SystemExit("the bank holds 28 programs, and program 18 is the defaults")
    text = '<?xml version="1.0" encoding="UTF-8"?>\n\n<Bank Version="1" Application="Echolith">\n'
    text += "".join(program_xml(p) for p in PROGRAMS)
    text += "</Bank>\n"
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main(sys.argv[1])
