#!/usr/bin/env python3
"""Writes the survivor mode's level pictures (our own, drawn by this script) into survivor/:
hero.png (a hooded wanderer seen from above, 100 x 100), monster.png (a horned blob, white so
that each tier's colour tints it), bolt.png (a glowing bolt pointing along +x, 100 x 50),
orb.png (a soft orb), area.png (a faint filled ring for areas and auras), ground.png (a 200 x 200
patch of grass that tiles seamlessly), altar.png (a stone altar with a rune) and crystal.png (a
faceted gem). Run from this folder."""
import math

from make_demo_sprites import png


def clamp(v):
    return max(0, min(255, int(v)))


def hero(x, y):
    dx, dy = x - 49.5, y - 52
    r = math.hypot(dx, dy)
    head = math.hypot(x - 49.5, y - 30)
    if head < 15:  # hood
        return (70, 120, 220, 255) if head < 13 else (30, 50, 110, 255)
    if r < 34 and dy > -14:  # cloak
        shade = 200 - r * 2
        return (clamp(shade * 0.35), clamp(shade * 0.6), clamp(shade), 255)
    if r < 37 and dy > -14:
        return (20, 30, 70, 255)
    return (0, 0, 0, 0)


def monster(x, y):
    dx, dy = x - 49.5, y - 55
    r = math.hypot(dx * 0.9, dy)
    for hx in (30, 69):  # horns
        if abs(x - hx) < 5 - (30 - y) * 0.15 and 8 < y < 32:
            return (230, 230, 230, 255)
    for ex in (38, 61):  # eyes
        if math.hypot(x - ex, y - 48) < 5:
            return (20, 20, 20, 255)
    if r < 38:
        shade = 255 - r * 2.2
        return (clamp(shade), clamp(shade), clamp(shade), 255)
    if r < 41:
        return (60, 60, 60, 255)
    return (0, 0, 0, 0)


def bolt(x, y):
    dx, dy = (x - 65) / 34, (y - 24.5) / 20
    core = dx * dx + dy * dy
    if core < 1:
        glow = 1 - core
        return (clamp(255), clamp(200 + 55 * glow), clamp(120 + 135 * glow), clamp(120 + 135 * glow))
    tail = (x < 65) and abs(y - 24.5) < (x / 65) * 12
    if tail:
        return (255, 160, 60, clamp(40 + x * 2))
    return (0, 0, 0, 0)


def orb(x, y):
    r = math.hypot(x - 49.5, y - 49.5) / 49.5
    if r > 1:
        return (0, 0, 0, 0)
    return (255, 255, 255, clamp(255 * (1 - r * r)))


def area(x, y):
    r = math.hypot(x - 49.5, y - 49.5) / 49.5
    if r > 1:
        return (0, 0, 0, 0)
    if r > 0.9:
        return (255, 255, 255, 200)
    return (255, 255, 255, 60)


def ground(x, y):
    # Two sine waves with whole periods over the picture, so neighbouring copies meet cleanly.
    a = math.sin(x * 2 * math.pi / 50) * math.sin(y * 2 * math.pi / 40)
    b = math.sin((x + y) * 2 * math.pi / 100)
    tuft = (x * 7 + y * 13) % 29 == 0
    g = 95 + 18 * a + 10 * b + (30 if tuft else 0)
    return (clamp(g * 0.45), clamp(g), clamp(g * 0.4), 255)


def altar(x, y):
    if 15 <= x <= 84 and 35 <= y <= 85:
        edge = x < 19 or x > 80 or y < 39 or y > 81
        rune = math.hypot(x - 49.5, y - 60) < 12 and math.hypot(x - 49.5, y - 60) > 8
        if rune:
            return (120, 230, 255, 255)
        return (90, 90, 100, 255) if edge else (150, 150, 160, 255)
    if 28 <= x <= 71 and 20 <= y < 35:
        return (130, 130, 140, 255)
    return (0, 0, 0, 0)


def crystal(x, y):
    dx, dy = abs(x - 24.5), y - 24.5
    if dx / 14 + abs(dy) / 22 > 1:
        return (0, 0, 0, 0)
    light = 200 if x < 24.5 else 140
    if dy < -8:
        light += 40
    return (clamp(light * 0.5), clamp(light), 255, 255)


if __name__ == "__main__":
    png("survivor/hero.png", 100, 100, hero)
    png("survivor/monster.png", 100, 100, monster)
    png("survivor/bolt.png", 100, 50, bolt)
    png("survivor/orb.png", 100, 100, orb)
    png("survivor/area.png", 100, 100, area)
    png("survivor/ground.png", 200, 200, ground)
    png("survivor/altar.png", 100, 100, altar)
    png("survivor/crystal.png", 50, 50, crystal)
