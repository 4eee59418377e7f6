#!/usr/bin/env python3
"""Writes content/scenes/dungeon_attacks.json, the dungeon attacks scene: the test room (see
generate_dungeon_test_room.py) with the attack showcase `DungeonAttackShow`, which launches a
round of shots through the hub's attack dispatch (arrows, homing orbs, splitting fireballs,
bouncing balls, blast shells, piercing bolts, scattered spit, hopping arrows and the player's
bolts) and area hits, so that bullets, hit sparks, area rings, damage numbers, the camera shake
and hurt flashes can be watched and photographed. `--check` exits with status 1 when the file
is out of date."""
import os

import generate_dungeon_test_room as room
from scene_file import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))

# (side, template, type row, buff row): side 0 a monster shoots the player, 1 the player shoots.
VOLLEYS = [
    (0, 1, 30, 0),   # arrow
    (1, 6, 36, 0),   # the player's piercing bolt
    (0, 2, 31, 0),   # homing orb
    (0, 3, 32, 0),   # splitting fireball
    (1, 6, 39, 0),   # the player's bolt with its echo
    (0, 4, 33, 0),   # bouncing ball
    (0, 8, 34, 35),  # blast shell: its record blasts where it lands
    (0, 7, 37, 0),   # scattered spit
    (1, 1, 38, 0),   # the player's hopping arrow
]


def scene():
    s = room.scene()
    s["comment"] = ("Dungeon attacks: the test room with the attack showcase. Written by "
                    "generate_dungeon_attacks.py.")
    s["objects"].append({"id": "attackshow", "name": "AttackShow",
                         "components": [{"type": "DungeonAttackShow",
                                         "fields": {"player": "player",
                                                    "shooters": ["monster0", "monster1", "boss"],
                                                    "volleys": [v for q in VOLLEYS for v in q],
                                                    "first_frame": 30, "interval": 0.45}}]})
    for o in s["objects"]:
        if o.get("id") == "hudobj":
            title = o["children"][0]["components"][1]["fields"]
            title["text"] = ("<color=#ffcc33>Dungeon attacks</color> <size=60%>shots, blasts, "
                             "numbers and hurt flashes</size>")
    return s


def main():
    write_or_check(scene(), os.path.join(HERE, "dungeon_attacks.json"))


if __name__ == "__main__":
    main()
