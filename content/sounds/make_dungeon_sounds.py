#!/usr/bin/env python3
"""Synthesises the dungeon's combat sounds as short 16-bit mono WAV recordings and writes their
descriptions beside them: a shot (a quick rising chirp), a bullet hit (a dry crack), a unit's
death (a low falling growl), a monster's attack start (a short snarl), an area blast (a noise
burst over a deep boom) and the second launch sound (a bright double ping). Standard library
only: python3 content/sounds/make_dungeon_sounds.py"""
import math
import random

from make_survivor_sounds import RATE, envelope, write


def shot(n):
    out = []
    phase = 0.0
    for i in range(n):
        f = 500 + 1400 * (i / n)
        phase += 2 * math.pi * f / RATE
        out.append(0.55 * math.sin(phase) * envelope(i, n, 0.002))
    return out


def hit(n):
    rng = random.Random(7)
    out = []
    for i in range(n):
        t = i / RATE
        crack = (rng.random() * 2 - 1) * (1 - i / n) ** 8
        body = math.sin(2 * math.pi * 160 * t) * (1 - i / n) ** 3
        out.append(0.6 * crack + 0.5 * body)
    return out


def death(n):
    rng = random.Random(11)
    out = []
    phase = 0.0
    for i in range(n):
        f = 180 * (1 - 0.6 * i / n)
        phase += 2 * math.pi * f / RATE
        rasp = 0.15 * (rng.random() * 2 - 1)
        out.append((0.55 * math.sin(phase) + 0.2 * math.sin(3 * phase) + rasp) * envelope(i, n))
    return out


def attack_start(n):
    rng = random.Random(23)
    out = []
    phase = 0.0
    for i in range(n):
        f = 260 + 120 * math.sin(2 * math.pi * 18 * i / RATE)
        phase += 2 * math.pi * f / RATE
        out.append((0.45 * math.sin(phase) + 0.2 * (rng.random() * 2 - 1)) * envelope(i, n, 0.01))
    return out


def blast(n):
    rng = random.Random(31)
    out = []
    low = 0.0
    for i in range(n):
        t = i / RATE
        low = 0.92 * low + 0.08 * (rng.random() * 2 - 1)  # filtered noise: a rumble
        boom = math.sin(2 * math.pi * (70 - 30 * i / n) * t)
        out.append((0.6 * boom + 2.5 * low) * envelope(i, n, 0.003))
    return out


def second_shot(n):
    out = []
    half = n // 2
    for i in range(n):
        j, m = (i, half) if i < half else (i - half, n - half)
        f = 1500 if i < half else 1900
        out.append(0.4 * math.sin(2 * math.pi * f * j / RATE) * envelope(j, m, 0.002))
    return out


if __name__ == "__main__":
    write("dungeon_shot", 0.18, shot)
    write("dungeon_hit", 0.16, hit)
    write("dungeon_death", 0.6, death)
    write("dungeon_attack_start", 0.25, attack_start)
    write("dungeon_blast", 0.5, blast)
    write("dungeon_second_shot", 0.2, second_shot)
