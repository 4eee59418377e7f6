#!/usr/bin/env python3
"""Writes the dungeon's tile sets and level scenes: content/scenes/dungeon_tiles.json (the room
tiles of chapters 1 and 2) and dungeon_tiles_deep.json (chapters 3 and 4: mossy floors and three
more room shapes), and rouge1.json ... rouge16.json. A level scene places no room itself: its
dungeon object names a tile set and how many rooms of each grade it wants, and the layout is
drawn from them when the level loads, so each run of a level differs. Later levels ask for
more and harder rooms; the last sub-level of each chapter (4, 8, 12, 16) has a grade-2 room, and
levels from 3 on a mutation room. Run it after changing the tiles; `--check` exits with status 1
when a file is out of date."""
import os

from dungeon_tiles import tile_set
from scene_file import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = 16


def rooms(level):
    """Combat rooms of grades 0, 1 and 2 and the mutation room of level 1 to 16."""
    chapter, sub = (level - 1) // 4, (level - 1) % 4
    grade0 = 2 + (1 if chapter >= 2 else 0)
    grade1 = min(sub, 2) + (1 if chapter >= 1 else 0)
    grade2 = (1 if sub == 3 else 0) + (1 if chapter == 3 and sub >= 2 else 0)
    return grade0, grade1, grade2, level >= 3


def tile_set_name(level):
    return "dungeon_tiles" if level <= 8 else "dungeon_tiles_deep"


def level_scene(level):
    g0, g1, g2, mutation = rooms(level)
    return {"format": 1,
            "comment": f"Dungeon level {level}: the layout is drawn from the tile set when the "
                       "level loads. Written by generate_dungeon_levels.py.",
            "objects": [{"id": "dungeon", "name": "Dungeon", "components": [
                {"type": "DungeonLayout",
                 "fields": {"tile_set": tile_set_name(level), "grade0_rooms": g0,
                            "grade1_rooms": g1, "grade2_rooms": g2, "mutation_room": mutation}}]}]}


def tile_file(deep):
    return {"format": 1,
            "comment": "Dungeon room tiles (templates). Written by generate_dungeon_levels.py.",
            "templates": tile_set(deep)}


def main():
    write_or_check(tile_file(False), os.path.join(HERE, "dungeon_tiles.json"))
    write_or_check(tile_file(True), os.path.join(HERE, "dungeon_tiles_deep.json"))
    for level in range(1, LEVELS + 1):
        write_or_check(level_scene(level), os.path.join(HERE, f"rouge{level}.json"))


if __name__ == "__main__":
    main()
