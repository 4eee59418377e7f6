#!/usr/bin/env python3
"""Writes content/scenes/dungeon_fight.json, the dungeon fight: the test room's hub, path-graph
manager, screens and walled room, a player armed for its combo and seven monsters of four
attack kinds (melee swingers, archers, pouncing raiders and a jumping, smashing brute), each with
the clips of its kind and a weapon (archers and the player with a muzzle); the attack and
effect templates are the test room's. The driver
`DungeonFight` runs the start-up, feeds the bot's input script to the engine's input when there
is no window, and prints the fight until one side is dead.
`--check` exits with status 1 when the file is out of date."""
import copy
import os

import dungeon_unit_clips as clips
import generate_dungeon_test_room as room
from scene_file import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYER_WEAPONS, MONSTER_WEAPONS = 14, 15

# The bot: walk east toward the monsters, strafe north and south while the auto-attack swings,
# then hold still.
INPUT_SCRIPT = [
    "70 key down D", "160 key up D",
    "400 key down D", "460 key up D",
    "700 key down S", "760 key up S",
    "1000 key down W", "1120 key up W",
    "1400 key down D", "1460 key up D",
    "1900 key down A", "1950 key up A",
    "1950 key down S", "1985 key up S",
]

# (id, name, kind, position, attack kind, colour)
MONSTERS = [
    ("slime0", "BogSlimeA", 50, [2, 1, -4], "melee", room.MONSTER_RED),
    ("slime1", "BogSlimeB", 50, [3, 1, 4], "melee", room.MONSTER_RED),
    ("archer0", "BoneArcherA", 52, [10, 1, -7], "ranged", [0.95, 0.75, 0.3]),
    ("archer1", "BoneArcherB", 52, [10, 1, 7], "ranged", [0.95, 0.75, 0.3]),
    ("raider0", "GoblinRaiderA", 51, [6, 1, 0], "pounce", [0.95, 0.45, 0.2]),
    ("raider1", "GoblinRaiderB", 51, [-2, 1, 8], "pounce", [0.95, 0.45, 0.2]),
    ("brute", "StoneBrute", 54, [8, 1, 0], "brute", room.BOSS_PURPLE),
]


def weapon(oid, layer, muzzle):
    """A main-hand weapon half a unit ahead of its unit: a hit capsule, and a muzzle a unit
    further ahead when the unit shoots."""
    w = {"id": oid, "name": "Weapon", "layer": layer, "position": [0, 0, 0.6],
         "components": [{"type": "CapsuleCollider",
                         "fields": {"radius": 0.6, "height": 1.6, "is_trigger": True}},
                        {"type": "guai_gongji_wuqi", "fields": {"zhushou_fushou": 0}}]}
    if muzzle:
        w["children"] = [{"id": f"{oid}_muzzle", "name": "Muzzle", "position": [0, 0, 0.8]}]
        w["components"][1]["fields"]["yuancheng_weizhi"] = f"{oid}_muzzle"
    return w


def fighter(oid, name, kind, position, colour, attacks, player=False, scale=1.0):
    u = room.unit(oid, name, kind, position, colour, "Player" if player else "Untagged", scale)
    if not player:
        # The path agent walks a monster; a push from a contact dies out instead of carrying the
        # body along (bodies have no friction on the ground plane).
        u["components"][0]["fields"]["linear_damping"] = 8
    fields = u["components"][-1]["fields"]
    fields.update(clips.ATTACK_LISTS[attacks])
    u["children"].append(weapon(f"{oid}_weapon", PLAYER_WEAPONS if player else MONSTER_WEAPONS,
                                player or attacks == "ranged"))
    return u


def hud():
    h = room.hud()
    title = h["children"][0]["components"][1]["fields"]
    title["text"] = ("<color=#ffcc33>Dungeon fight</color> <size=60%>arrows or W A S D move, "
                     "the player attacks its target by itself, Space attacks</size>")
    h["children"][1]["components"][1]["fields"]["font_size"] = 20
    return h


def scene():
    base = room.scene()
    templates = base["templates"]  # the test room's, attack and effect templates included
    player = fighter("player", "Player", 9, [-10, 1, 0], room.PLAYER_BLUE, "player", player=True)
    monsters = [fighter(oid, name, kind, pos, colour, attacks, scale=1.3 if oid == "brute" else 1)
                for oid, name, kind, pos, attacks, colour in MONSTERS]
    objects = [o for o in base["objects"]
               if o.get("id") not in ("testroom", "hudobj", "roomobj")
               and not o.get("id", "").startswith(("player", "pet", "monster", "boss"))]
    # The test room's room controller, with the fight's monsters as its live list.
    room_obj = copy.deepcopy(next(o for o in base["objects"] if o.get("id") == "roomobj"))
    room_obj["components"][0]["fields"]["guaizong"] = [m[0] for m in MONSTERS]
    driver = {"id": "fight", "name": "Fight",
              "components": [{"type": "DungeonFight",
                              "fields": {"room": "room", "player": "player", "hud": "hud_info",
                                         "input_script": INPUT_SCRIPT}}]}
    layers = base["layers"]["ignore"] + [
        [PLAYER_WEAPONS, room.PLAYER], [MONSTER_WEAPONS, room.MONSTER],
        [PLAYER_WEAPONS, PLAYER_WEAPONS], [MONSTER_WEAPONS, MONSTER_WEAPONS],
        [PLAYER_WEAPONS, MONSTER_WEAPONS], [PLAYER_WEAPONS, room.MARKER],
        [MONSTER_WEAPONS, room.MARKER]]
    return {
        "format": 1,
        "comment": "Dungeon fight: a player and seven monsters of four attack kinds fight until "
                   "one side is dead. Written by generate_dungeon_fight.py.",
        "layers": {"ignore": layers},
        "templates": templates,
        "objects": objects + [room_obj, driver, hud(), player] + monsters,
    }


def main():
    write_or_check(scene(), os.path.join(HERE, "dungeon_fight.json"))


if __name__ == "__main__":
    main()
