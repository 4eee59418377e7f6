#!/usr/bin/env python3
"""Writes the dungeon test room's pictures (our own, drawn by this script), white so that each
sprite's colour tints them: dungeon/unit.png, a 100 x 100 disc with a darker rim and a notch that
shows where the unit faces (+y of the picture); dungeon/marker.png, a 48 x 48 ring; and
dungeon/sector.png, a 100 x 100 quarter-circle wedge. Run from this folder."""
import math

from make_demo_sprites import png


def unit(x, y):
    dx, dy = x - 49.5, y - 49.5
    r = math.hypot(dx, dy)
    if r > 49:
        return (0, 0, 0, 0)
    if dy < -30 and abs(dx) < 6:  # the facing notch (picture rows grow downwards)
        return (40, 40, 40, 255)
    if r > 43:
        return (150, 150, 150, 255)
    shade = 255 - int(r)
    return (shade, shade, shade, 255)


def marker(x, y):
    r = math.hypot(x - 23.5, y - 23.5)
    return (255, 255, 255, 255) if 16 <= r <= 23 else (0, 0, 0, 0)


def sector(x, y):
    dx, dy = x - 49.5, 99 - y
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dx, dy))
    return (255, 255, 255, 160) if r <= 99 and abs(angle) <= 45 else (0, 0, 0, 0)


if __name__ == "__main__":
    png("dungeon/unit.png", 100, 100, unit)
    png("dungeon/marker.png", 48, 48, marker)
    png("dungeon/sector.png", 100, 100, sector)
