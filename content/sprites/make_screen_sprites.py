#!/usr/bin/env python3
"""Writes the pictures of the dungeon screens (our own, drawn by this script): the reward card
faces dungeon/ui_card0.png to ui_card7.png (a framed card whose emblem at the top tells the
reward's kind: sword, shield, star, drop, bolt, ring, wing and gem), the level cells
ui_cell_open.png, ui_cell_cleared.png and ui_cell_locked.png, and the small ui_star.png,
ui_lock.png and ui_frame.png. Run from this folder."""
import math

from make_demo_sprites import png

CARD_W, CARD_H = 92, 128
# Card tints by icon index: the frame colour and the emblem colour.
CARD_TINTS = [((200, 90, 70), (255, 215, 140)), ((80, 120, 200), (200, 225, 255)),
              ((210, 170, 60), (255, 240, 160)), ((70, 170, 110), (190, 255, 200)),
              ((150, 90, 200), (235, 200, 255)), ((60, 160, 180), (190, 245, 255)),
              ((190, 120, 60), (255, 220, 170)), ((200, 70, 140), (255, 190, 230))]


def inside_emblem(kind, u, v):
    """Whether (u, v), both in -1..1 around the emblem's centre, lies on emblem `kind`."""
    r = math.hypot(u, v)
    a = math.atan2(v, u)
    if kind == 0:  # sword: blade and guard
        return (abs(u) < 0.12 and -0.9 < v < 0.5) or (abs(v - 0.45) < 0.1 and abs(u) < 0.5)
    if kind == 1:  # shield
        return abs(u) < 0.7 * (1 - max(v, 0) ** 2) and -0.8 < v < 0.9
    if kind == 2:  # five-pointed star
        return r < 0.35 + 0.5 * abs(math.cos(2.5 * (a + math.pi / 2)))
    if kind == 3:  # drop
        return (r < 0.55 and v > -0.2) or (abs(u) < 0.55 * (v + 0.9) / 0.7 and -0.9 < v <= -0.2)
    if kind == 4:  # bolt
        return abs(u + 0.6 * v) < 0.18 and abs(v) < 0.9
    if kind == 5:  # ring
        return 0.5 < r < 0.8
    if kind == 6:  # wing: crescent
        return r < 0.85 and math.hypot(u - 0.35, v - 0.2) > 0.6
    return abs(u) + abs(v) < 0.85  # gem


def card(kind):
    frame, emblem = CARD_TINTS[kind]

    def pixel(x, y):
        edge = min(x, y, CARD_W - 1 - x, CARD_H - 1 - y)
        if edge < 3:
            return frame + (255,)
        if edge < 5:
            return (20, 20, 30, 255)
        u, v = (x - CARD_W / 2) / 20, -(y - 22) / 14  # the emblem sits 22 px from the top
        if inside_emblem(kind, u, v):
            return emblem + (255,)
        shade = 28 + y // 8
        return (shade, shade, shade + 14, 242)
    png(f"dungeon/ui_card{kind}.png", CARD_W, CARD_H, pixel)


def cell(name, face, rim):
    def pixel(x, y):
        edge = min(x, y, 109 - x, 74 - y)
        if edge < 3:
            return rim + (255,)
        return face + (235,)
    png(f"dungeon/ui_cell_{name}.png", 110, 75, pixel)


def star(x, y):
    u, v = (x - 15.5) / 15, (15.5 - y) / 15
    r, a = math.hypot(u, v), math.atan2(v, u)
    return (255, 255, 255, 255) if r < 0.4 + 0.55 * abs(math.cos(2.5 * (a - math.pi / 2))) else (0, 0, 0, 0)


def lock(x, y):
    u, v = x - 15.5, y - 15.5
    body = abs(u) < 11 and 1 < v < 14
    shackle = 5 < math.hypot(u, v - 1) < 9 and v < 1
    return (255, 255, 255, 255) if body or shackle else (0, 0, 0, 0)


def frame(x, y):
    edge = min(x, y, 109 - x, 74 - y)
    return (255, 215, 120, 255) if edge < 4 else (0, 0, 0, 0)


if __name__ == "__main__":
    for k in range(8):
        card(k)
    cell("open", (40, 60, 100), (120, 160, 230))
    cell("cleared", (60, 90, 60), (240, 210, 110))
    cell("locked", (40, 40, 48), (80, 80, 90))
    png("dungeon/ui_star.png", 32, 32, star)
    png("dungeon/ui_lock.png", 32, 32, lock)
    png("dungeon/ui_frame.png", 110, 75, frame)
