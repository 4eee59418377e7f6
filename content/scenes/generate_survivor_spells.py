#!/usr/bin/env python3
"""Writes survivor_spells.json, the spell showcase: the survivor first scene and level 0 in one
scene, and the showcase driver that rings the player with standing monsters and casts the sample
spells in turn (src/survivor/SpellShowcase.h). Run it after changing generate_survivor.py or its
modules; `--check` exits with status 1 when the file is out of date."""
import os
import sys

sys.dont_write_bytecode = True  # keep content/scenes free of caches

import generate_survivor as gs  # noqa: E402
from scene_file import write_or_check_all  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def showcase():
    scene = gs.first_scene()
    level = gs.level_scene(0)
    scene["comment"] = ("Survivor spell showcase: the first scene and level 0 together, with the "
                        "driver that casts the sample spells at a ring of monsters. Written by "
                        "generate_survivor_spells.py.")
    scene["objects"] += level["objects"] + [
        {"id": "showcase", "name": "SpellShowcase",
         "components": [{"type": "SpellShowcase"}]}]
    return scene


if __name__ == "__main__":
    write_or_check_all([(showcase(), os.path.join(HERE, "survivor_spells.json"))])
