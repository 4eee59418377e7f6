#!/usr/bin/env python3
"""Writes the dungeon screen previews, content/scenes/dungeon_rewards.json and
content/scenes/dungeon_victory.json: the kept objects of the dungeon's first scene (with the
screens' widgets) and a DungeonScreenPreview that opens the reward choice or the victory panel
once the start-up has run. Their screenshots are docs/dungeon_rewards.png and
docs/dungeon_victory.png. Run it after changing the widgets; `--check` exits with status 1 when
a file is out of date."""
import os

from generate_dungeon import LAYERS, kept_objects
from scene_file import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))


def preview(view):
    objects, templates = kept_objects()
    driver = {"id": "preview", "name": "Preview",
              "components": [{"type": "DungeonScreenPreview", "fields": {"view": view}}]}
    return {"format": 1,
            "comment": f"The dungeon's {view} screen over the battle screen, for its picture. "
                       "Written by generate_dungeon_screens.py.",
            "layers": LAYERS, "templates": templates, "objects": objects + [driver]}


def main():
    for view in ("rewards", "victory"):
        write_or_check(preview(view), os.path.join(HERE, f"dungeon_{view}.json"))


if __name__ == "__main__":
    main()
