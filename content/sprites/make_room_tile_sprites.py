#!/usr/bin/env python3
"""Writes the pictures of the dungeon's room tiles (our own, drawn by this script; 100 pixels a
unit): tileable floors (dungeon/floor_stone.png, dungeon/floor_moss.png, 2 x 2 units of
flagstones), a tileable wall (dungeon/wall.png), the floor pieces that dress a room
(dungeon/mosaic.png in the middle, dungeon/flagging.png at the sides, dungeon/ledge.png along an
edge), the exit portal (dungeon/portal.png), spike traps (dungeon/spikes.png), a wall lamp
(dungeon/lamp.png) and four props (dungeon/crate.png, barrel.png, bones.png, urn.png).
Run from this folder."""
import math

from make_demo_sprites import png


def noise(x, y, seed):
    """A repeatable value in [0, 1) for a pixel."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n ^ (n >> 16)) / 4294967296.0


def flagstones(base, seed):
    """Irregular flagstones in a 200 x 200 tileable square, mortar between them."""
    def pixel(x, y):
        row = y // 50
        shift = 25 * (row % 2)
        col = ((x + shift) % 200) // 50
        in_x = (x + shift) % 50
        in_y = y % 50
        if in_x < 3 or in_y < 3:
            return (38, 34, 32, 255)
        stone = noise(col, row, seed)
        grain = noise(x, y, seed + 1)
        k = 0.8 + 0.25 * stone + 0.08 * grain
        edge = 0.85 if in_x < 6 or in_y < 6 else 1.0
        return tuple(min(255, int(c * k * edge)) for c in base) + (255,)
    return pixel


def wall(x, y):
    row = y // 25
    in_x = (x + 25 * (row % 2)) % 50
    if y % 25 < 3 or in_x < 3:
        return (30, 28, 30, 255)
    k = 0.85 + 0.2 * noise((x + 25 * (row % 2)) // 50, row, 7) + 0.06 * noise(x, y, 8)
    return (int(92 * k), int(86 * k), int(96 * k), 255)


def mosaic(x, y):
    """A round mosaic, 6 units across, in red and gold rings."""
    dx, dy = x - 299.5, y - 299.5
    r = math.hypot(dx, dy)
    if r > 299:
        return (0, 0, 0, 0)
    ring = int(r // 30)
    a = math.atan2(dy, dx)
    spoke = int((a + math.pi) / (2 * math.pi) * 16)
    if r % 30 < 3:
        return (50, 35, 25, 255)
    if ring % 2 == 0:
        c = (150, 50, 40) if spoke % 2 else (170, 70, 45)
    else:
        c = (190, 150, 60) if spoke % 2 else (160, 120, 50)
    k = 0.9 + 0.1 * noise(x, y, 3)
    return (int(c[0] * k), int(c[1] * k), int(c[2] * k), 235)


def flagging(x, y):
    """A strip of pale worn paving, 2 x 4 units."""
    if x % 100 < 3 or y % 100 < 3:
        return (60, 55, 50, 255)
    k = 0.85 + 0.15 * noise(x // 100, y // 100, 11) + 0.05 * noise(x, y, 12)
    return (int(150 * k), int(140 * k), int(120 * k), 255)


def ledge(x, y):
    """Broken floor edge falling into darkness: stone above, a ragged rim, then black."""
    rim = 60 + 12 * math.sin(x / 9.0) + 8 * noise(x // 6, 0, 5) * 3
    if y < rim:
        k = 0.8 + 0.2 * noise(x, y, 4)
        return (int(110 * k), int(100 * k), int(90 * k), 255)
    if y < rim + 6:
        return (40, 36, 34, 255)
    return (8, 8, 12, 255 - min(200, int((y - rim) * 3)))


def portal(x, y):
    dx, dy = x - 149.5, y - 149.5
    r = math.hypot(dx, dy)
    if r > 149:
        return (0, 0, 0, 0)
    a = math.atan2(dy, dx)
    swirl = 0.5 + 0.5 * math.sin(a * 3 + r / 12.0)
    if r > 135:
        return (230, 220, 255, 255)
    glow = 1 - r / 150
    return (int(80 + 120 * swirl * glow + 40), int(40 + 160 * glow), int(180 + 70 * glow), 255)


def spikes(x, y):
    """A square plate with four rows of four spikes (seen from above: small bright pyramids)."""
    if x < 4 or y < 4 or x > 95 or y > 95:
        return (50, 45, 45, 255)
    cx, cy = (x - 4) % 23 - 11, (y - 4) % 23 - 11
    d = abs(cx) + abs(cy)
    if d < 8:
        shade = 230 - d * 18
        return (shade, shade, min(255, shade + 10), 255)
    return (85, 80, 78, 255)


def lamp(x, y):
    """A wall lamp seen from above: a bright flame in a bronze cup and its glow, 1.2 units."""
    r = math.hypot(x - 59.5, y - 59.5)
    if r > 59:
        return (0, 0, 0, 0)
    if r < 10:
        return (255, 245, 200, 255)
    if r < 16:
        return (150, 105, 50, 255)
    return (255, 190, 90, int(200 * (1 - r / 60) ** 1.5))


def crate(x, y):
    if x < 6 or y < 6 or x > 93 or y > 93 or abs(x - y) < 5 or abs(x + y - 99) < 5:
        return (90, 60, 30, 255)
    k = 0.9 + 0.1 * noise(x // 4, y, 9)
    return (int(160 * k), int(115 * k), int(60 * k), 255)


def barrel(x, y):
    r = math.hypot(x - 49.5, y - 49.5)
    if r > 48:
        return (0, 0, 0, 0)
    if r > 42 or 24 < r < 28:
        return (70, 70, 75, 255)
    k = 0.9 + 0.1 * noise(x, y // 6, 10)
    return (int(130 * k), int(85 * k), int(45 * k), 255)


def bones(x, y):
    def bone(px, py, ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0, min(1, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - ax - t * vx, py - ay - t * vy)
    d = min(bone(x, y, 15, 20, 85, 75), bone(x, y, 20, 80, 80, 25))
    knob = min(math.hypot(x - p, y - q) for p, q in ((15, 20), (85, 75), (20, 80), (80, 25)))
    if d < 5 or knob < 9:
        return (225, 220, 200, 255)
    skull = math.hypot(x - 50, y - 50)
    if skull < 14:
        return (30, 30, 30, 255) if (abs(x - 45) < 3 or abs(x - 55) < 3) and abs(y - 47) < 3 \
            else (235, 230, 210, 255)
    return (0, 0, 0, 0)


def urn(x, y):
    r = math.hypot(x - 49.5, y - 49.5)
    if r > 40:
        return (0, 0, 0, 0)
    if r < 14:
        return (20, 20, 25, 255)
    if r > 35:
        return (60, 90, 110, 255)
    return (70 + int(40 * noise(x, y, 2)), 120, 140, 255)


if __name__ == "__main__":
    png("dungeon/floor_stone.png", 200, 200, flagstones((120, 112, 104), 1))
    png("dungeon/floor_moss.png", 200, 200, flagstones((92, 118, 88), 2))
    png("dungeon/wall.png", 100, 100, wall)
    png("dungeon/mosaic.png", 600, 600, mosaic)
    png("dungeon/flagging.png", 200, 400, flagging)
    png("dungeon/ledge.png", 400, 200, ledge)
    png("dungeon/portal.png", 300, 300, portal)
    png("dungeon/spikes.png", 100, 100, spikes)
    png("dungeon/lamp.png", 120, 120, lamp)
    png("dungeon/crate.png", 100, 100, crate)
    png("dungeon/barrel.png", 100, 100, barrel)
    png("dungeon/bones.png", 100, 100, bones)
    png("dungeon/urn.png", 100, 100, urn)
