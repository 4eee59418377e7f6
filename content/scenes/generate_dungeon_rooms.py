#!/usr/bin/env python3
"""Writes content/scenes/dungeon_rooms.json, the dungeon rooms scene: the kept objects of the
dungeon's first scene (hub with its store stub, clip bank, templates and dressing lists, run
controller, path-graph manager with its follow cameras and confiner, input) with the start-up
screen controller, and a level laid out by the dungeon-layout facility from the tile set
"dungeon_tiles": a start room, a grade-0 and a grade-1 combat room and the exit room with its
portal, drawn anew from the engine's random source on each run (the same seed gives the same
layout). Each combat room seals when the player walks in, sends three waves from its spawn grid
and opens when cleared. The scene's driver walks the player through the layout (a bot in a
headless run) and stands in for its attack. Run it after changing the scene; `--check` exits
with status 1 when the file is out of date."""
import os

import generate_dungeon as first_scene
import generate_dungeon_test_room as room_scene
from scene_file import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
TITLE = ("<color=#ffcc33>Dungeon rooms</color> <size=60%>arrows or W A S D: walk into the "
         "rooms, clear them, reach the portal</size>")


def scene():
    objects, templates = first_scene.kept_objects()
    # The start-up's bare screen slots: this scene shows no menus or choice panels.
    objects = [room_scene.screens() if o.get("id") == "screens" else o for o in objects]
    dungeon = {"id": "dungeon", "name": "Dungeon", "components": [
        {"type": "DungeonLayout",
         "fields": {"tile_set": "dungeon_tiles", "grade0_rooms": 1, "grade1_rooms": 1,
                    "grade2_rooms": 0, "mutation_room": False}}]}
    driver = {"id": "driver", "name": "Driver",
              "components": [{"type": "DungeonRooms", "fields": {"hud": "hud_info"}}]}
    return {"format": 1,
            "comment": "Dungeon rooms: a generated level whose combat rooms seal when the player "
                       "walks in, send three waves from their spawn grids and open when cleared. "
                       "Written by generate_dungeon_rooms.py.",
            "layers": first_scene.LAYERS, "templates": templates,
            "objects": objects + [driver, room_scene.hud(TITLE), dungeon]}


def main():
    write_or_check(scene(), os.path.join(HERE, "dungeon_rooms.json"))


if __name__ == "__main__":
    main()
