#!/usr/bin/env python3
"""Writes the pictures of the dungeon's attacks and combat effects (our own, drawn by this
script), white so that each sprite's colour tints them: dungeon/orb.png, a 32 x 32 glowing ball;
dungeon/arrow.png, a 16 x 48 dart pointing up the picture (+y, the shot's course);
dungeon/ring.png, a 128 x 128 ring for area blasts and death bursts; dungeon/spark.png, a
32 x 32 four-pointed star for hit effects. Run from this folder."""
import math

from make_demo_sprites import png


def orb(x, y):
    r = math.hypot(x - 15.5, y - 15.5)
    if r > 15.5:
        return (0, 0, 0, 0)
    glow = max(0.0, 1 - r / 15.5)
    core = 255 if r < 6 else int(140 + 115 * glow)
    return (core, core, core, int(255 * min(1.0, 0.35 + glow * 1.2)))


def arrow(x, y):
    dx = abs(x - 7.5)
    if y < 14:  # the head: a triangle at the top of the picture
        return (255, 255, 255, 255) if dx <= y / 2 else (0, 0, 0, 0)
    if y > 40:  # the fletching
        return (200, 200, 200, 255) if dx <= 3 + (y - 40) / 2 else (0, 0, 0, 0)
    return (235, 235, 235, 255) if dx <= 1.5 else (0, 0, 0, 0)


def ring(x, y):
    r = math.hypot(x - 63.5, y - 63.5)
    if r > 63.5:
        return (0, 0, 0, 0)
    if r > 56:
        return (255, 255, 255, 255)
    return (255, 255, 255, int(90 * (r / 56) ** 2))


def spark(x, y):
    dx, dy = abs(x - 15.5), abs(y - 15.5)
    d = min(dx * 4 + dy, dy * 4 + dx)
    return (255, 255, 255, max(0, 255 - int(d * 4))) if d < 64 else (0, 0, 0, 0)


if __name__ == "__main__":
    png("dungeon/orb.png", 32, 32, orb)
    png("dungeon/arrow.png", 16, 48, arrow)
    png("dungeon/ring.png", 128, 128, ring)
    png("dungeon/spark.png", 32, 32, spark)
