#!/usr/bin/env python3
"""Writes the survivor characters' sprite sheets (our own, drawn by this script) into
Characters/<name>/: spritesheet.png, a row of four 32 x 32 frames of a small caped figure seen
from above facing up, left, down and right (spritesheet_0 to spritesheet_3), spritesheet.json
naming them, and each frame as its own picture (spritesheet_<k>.png) for the window, which
draws a sprite path as a picture. chara_01 wears blue with a gold trim, chara_02 red with a
white trim. Run from this folder."""
import json
import math
import os

from make_demo_sprites import png

FRAME = 32
# Facing per frame: (dx, dy) in picture rows (y grows downwards): up, left, down, right.
FACINGS = [(0, -1), (-1, 0), (0, 1), (1, 0)]
CHARACTERS = {
    "chara_01": {"cape": (50, 90, 200), "trim": (240, 200, 60), "skin": (240, 205, 170)},
    "chara_02": {"cape": (190, 50, 50), "trim": (245, 245, 245), "skin": (200, 150, 110)},
}


def figure(colours, facing):
    fx, fy = facing

    def pixel(x, y):
        cx, cy = x - 15.5, y - 15.5
        # The head sits towards the facing side, the cape trails behind it.
        hx, hy = cx - fx * 5, cy - fy * 5
        bx, by = cx + fx * 3, cy + fy * 3
        head = math.hypot(hx, hy)
        body = math.hypot(bx * 1.1, by * 1.1)
        if head < 5.5:
            eye_x, eye_y = hx - fx * 2.5, hy - fy * 2.5
            if fx == 0 and fy < 0:  # seen from behind: hair only
                return (90, 60, 40, 255)
            if abs(eye_y) < 1.2 and 1 < abs(eye_x) < 3 and fy != 0:
                return (20, 20, 30, 255)
            if abs(eye_x) < 1.2 and 1 < abs(eye_y) < 3 and fx != 0:
                return (20, 20, 30, 255)
            return colours["skin"] + (255,)
        if head < 6.5:
            return (40, 30, 30, 255)
        if body < 11:
            shade = 1.0 - body / 22
            return tuple(int(c * shade) for c in colours["cape"]) + (255,)
        if body < 12.5:
            return colours["trim"] + (255,)
        return (0, 0, 0, 0)

    return pixel


def sheet(name, colours):
    folder = os.path.join("Characters", name)
    os.makedirs(folder, exist_ok=True)
    frames = [figure(colours, f) for f in FACINGS]

    def whole(x, y):
        return frames[x // FRAME](x % FRAME, y)

    png(os.path.join(folder, "spritesheet.png"), FRAME * len(frames), FRAME, whole)
    for k, f in enumerate(frames):
        png(os.path.join(folder, f"spritesheet_{k}.png"), FRAME, FRAME, f)
    entries = [{"name": f"spritesheet_{k}", "rect": [k * FRAME, 0, FRAME, FRAME]}
               for k in range(len(frames))]
    with open(os.path.join(folder, "spritesheet.json"), "w") as out:
        out.write('{\n  "image": "spritesheet.png",\n  "sprites": [\n')
        out.write(",\n".join("    " + json.dumps(e) for e in entries))
        out.write("\n  ]\n}\n")


if __name__ == "__main__":
    for character, look in CHARACTERS.items():
        sheet(character, look)
