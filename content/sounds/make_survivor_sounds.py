#!/usr/bin/env python3
"""Synthesises the survivor mode's three sounds (a unit hit, a death, coins gained) as short
16-bit mono WAV recordings and writes their descriptions beside them. Standard library only:
python3 content/sounds/make_survivor_sounds.py"""
import json
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def envelope(i, n, attack=0.01):
    t = i / RATE
    a = min(1.0, t / attack)
    return a * (1.0 - i / n) ** 2


def hit(n):
    # A short thump: a falling sine under a burst of noise.
    rng = random.Random(19)
    out = []
    for i in range(n):
        t = i / RATE
        f = 220 * (1 - 0.6 * i / n)
        s = 0.7 * math.sin(2 * math.pi * f * t) + 0.3 * (rng.random() * 2 - 1) * (1 - i / n) ** 6
        out.append(s * envelope(i, n, 0.002))
    return out


def death(n):
    # A falling, wobbling tone.
    out = []
    phase = 0.0
    for i in range(n):
        f = 420 * (1 - 0.75 * i / n) * (1 + 0.05 * math.sin(2 * math.pi * 9 * i / RATE))
        phase += 2 * math.pi * f / RATE
        s = 0.6 * math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(s * envelope(i, n))
    return out


def coins(n):
    # Two bright rising notes.
    out = []
    half = n // 3
    for i in range(n):
        f = 1320 if i < half else 1760
        j = i if i < half else i - half
        m = half if i < half else n - half
        t = j / RATE
        s = 0.5 * math.sin(2 * math.pi * f * t) + 0.2 * math.sin(2 * math.pi * 2 * f * t)
        out.append(s * envelope(j, m, 0.003))
    return out


def write(name, seconds, make):
    n = int(RATE * seconds)
    samples = make(n)
    path = os.path.join(HERE, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump({"name": name, "length": seconds, "file": name + ".wav"}, f)
        f.write("\n")


if __name__ == "__main__":
    write("survivor_hit", 0.15, hit)
    write("survivor_death", 0.5, death)
    write("survivor_coins", 0.3, coins)
