#!/usr/bin/env python3
"""Synthesises the tape-hiss sample "tapenoise.wav".

Mono, 16-bit PCM, 48 kHz, 87,092 frames. The player loops frames 0 to
79,997 and reads a few frames past the loop end for its interpolation, so
the file is the loop followed by a copy of the loop's start, and the loop's
first frames are cross-faded from a continuation of its last ones: the
wrap is seamless in level and in waveform.

The sound: Gaussian noise shaped like the hiss of a worn reel (gentle low
cut, a broad lift around 5 kHz where tape hiss sits, a roll-off above
14 kHz, a little low rumble), with the slow level movement of tape passing
the head: a few slowly drifting gain components, plus faint wow at the
capstan rate. The seed is fixed, so every build makes the same bytes.
"""

import math
import random
import struct
import sys

RATE = 48000
FRAMES = 87092
LOOP = 79998
FADE = 4800
WARM = 4800
SEED = 0x7A9E
PEAK = 0.89


class Biquad:
    """RBJ cookbook filters, direct form I."""

    def __init__(self, kind, freq, q, gain_db=0.0):
        w = 2 * math.pi * freq / RATE
        alpha = math.sin(w) / (2 * q)
        cw = math.cos(w)
        a = 10 ** (gain_db / 40)
        if kind == "lowpass":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
            den = [1 + alpha, -2 * cw, 1 - alpha]
        elif kind == "highpass":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
            den = [1 + alpha, -2 * cw, 1 - alpha]
        else:
            b = [1 + alpha * a, -2 * cw, 1 - alpha * a]
            den = [1 + alpha / a, -2 * cw, 1 - alpha / a]
        self.b = [v / den[0] for v in b]
        self.a = [den[1] / den[0], den[2] / den[0]]

    def run(self, xs):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        x1 = x2 = y1 = y2 = 0.0
        out = []
        for x in xs:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        return out


def hiss(rng, n):
    white = [rng.gauss(0.0, 1.0) for _ in range(n)]
    shaped = Biquad("highpass", 180.0, 0.6).run(white)
    shaped = Biquad("peak", 5200.0, 0.5, 5.0).run(shaped)
    shaped = Biquad("lowpass", 14000.0, 0.65).run(shaped)
    shaped = Biquad("lowpass", 16500.0, 0.55).run(shaped)
    rumble = Biquad("lowpass", 60.0, 0.7).run([rng.gauss(0.0, 1.0) for _ in range(n)])
    return [h + 0.6 * r for h, r in zip(shaped, rumble)]


def level_movement(rng, n):
    """Slow gain drift of about +-1.5 dB, built from a few random sines."""
    parts = [(rng.uniform(0.15, 0.9), rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 0.7))
             for _ in range(4)]
    wow_rate, wow_phase = 5.3, rng.uniform(0, 2 * math.pi)
    norm = sum(depth for _, _, depth in parts)
    gains = []
    for i in range(n):
        t = i / RATE
        drift = sum(depth * math.sin(2 * math.pi * f * t + p) for f, p, depth in parts) / norm
        wow = 0.08 * math.sin(2 * math.pi * wow_rate * t + wow_phase)
        gains.append(10 ** ((1.5 * drift + wow) / 20))
    return gains


def seamless_loop(signal):
    """The loop's first FADE frames fade from the continuation of its end."""
    loop = signal[:LOOP]
    for i in range(FADE):
        t = (i + 0.5) / FADE
        fade_in, fade_out = math.sin(0.5 * math.pi * t), math.cos(0.5 * math.pi * t)
        loop[i] = fade_in * signal[i] + fade_out * signal[LOOP + i]
    return loop + loop[:FRAMES - LOOP]


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32768, min(32767, round(s * 32767)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as out:
        out.write(header + data)


def main(path):
    rng = random.Random(SEED)
    n = LOOP + FADE
    # The filters start from rest; the warm-up is dropped.
    raw = hiss(rng, n + WARM)[WARM:]
    moved = [s * g for s, g in zip(raw, level_movement(rng, n))]
    samples = seamless_loop(moved)
    peak = max(abs(s) for s in samples)
    write_wav(path, [s * PEAK / peak for s in samples])


if __name__ == "__main__":
    main(sys.argv[1])
