#!/usr/bin/env python3
"""Writes content/scenes/dungeon_rooms.json, the dungeon rooms scene: the kept dungeon hub (with
the store stub on its object and monster templates for the level-1 pool), the kept path-graph
manager with its follow cameras and confiner, the kept screen controller of the start-up, and a
start room, a grade-0 combat room and a grade-1 combat room in a row, joined by corridors.
Each combat room has doors with leaves, blockers in its doorways, a bounds box, a spawn area, a
marker anchor and a trigger over its inside; the grade-1 room has a pillar that its spawn grid
leaves out. The scene's driver walks the player from room to room (a bot in a headless run) and
stands in for its attack. Run it after changing the layout; `--check` exits with status 1 when
the file is out of date."""
import os

from scene_file import write_or_check
from dungeon_attack_content import clip_bank, effect_template
from generate_dungeon_test_room import (GENERAL_TEMPLATES, MARKER, MONSTER_RED, PLAYER_BLUE,
                                        TABLES, WALL, GROUND, DECORATION, FLOOR, GREY,
                                        general_template, hud, screens, tinted_box, unit)

HERE = os.path.dirname(os.path.abspath(__file__))
DOOR_BROWN = [0.6, 0.42, 0.2]
CORRIDOR = [0.2, 0.21, 0.25]
GAP = 1.5  # half width of a doorway
# Rooms in a row along x: name, centre x, inside width (x) and depth (z), type, grade.
ROOMS = [("StartRoom", 0, 16, 14, 0, 0),
         ("RoomA", 30, 22, 16, 1, 0),
         ("RoomB", 62, 22, 16, 1, 1)]
# General templates this scene draws: the spawn warning and the room markers.
MARKERS = {62: ("SpawnWarning", [1, 0.25, 0.2], 1.3),
           74: ("GradedMarker", [1, 0.85, 0.2], 3),
           75: ("MutationMarker", [0.75, 0.35, 1], 3),
           76: ("ClearedMarker", [0.35, 0.95, 0.45], 3),
           77: ("ClearedGradeTwoMarker", [0.3, 0.9, 0.95], 3),
           78: ("CombatMarker", [1, 0.55, 0.2], 3)}
# Monster templates: the level-1 pool's ids 50 to 73, each tinted a little apart.
MONSTER_KINDS = range(50, 74)


def flat_sprite(oid, colour, scale):
    """A child lying on the ground, seen from above: the copies are made with no rotation."""
    return {"id": oid, "name": "Look", "rotation": [90, 0, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": "dungeon/marker", "color": colour + [1],
                                       "sorting_order": 2}}]}


def templates():
    out = [{"id": "kong", "name": "Kong"}]
    for i in range(GENERAL_TEMPLATES):
        if i in MARKERS:
            name, colour, scale = MARKERS[i]
            out.append({"id": f"general{i}", "name": name, "layer": MARKER,
                        "children": [flat_sprite(f"general{i}_look", colour, scale)]})
        else:
            out.append(effect_template(i, general_template(i)))
    for k in MONSTER_KINDS:
        shade = 0.75 + 0.2 * ((k - 50) % 3) / 2
        out.append(unit(f"monster{k}", f"Monster{k}", k, [0, 1, 0],
                        [MONSTER_RED[0] * shade, MONSTER_RED[1], MONSTER_RED[2]]))
    out.append(unit("hero_template", "Player", 9, [0, 1, 0], PLAYER_BLUE, "Player"))
    return out


def hub():
    return {"id": "hub", "name": "Hub", "kept": True, "tag": "MainCamera",
            "position": [0, 25, 0], "rotation": [90, 0, 0],
            "components": [
                {"type": "jingtougenzong",
                 "fields": {"donghua_peibiao": [f"tables/dungeon/{t}.tsv" for t in TABLES],
                            "changjing": "run", "kong_game": "kong",
                            "yibanyuzhiti": [f"general{i}" for i in range(GENERAL_TEMPLATES)],
                            "guaiyuzhiti": [f"monster{k}" for k in MONSTER_KINDS],
                            "npcyuzhiti": ["hero_template"],
                            "AudioSource_1": "music_source", "shouji_pc": 0,
                            "yanse": [[1, 1, 1]] * 7 + [[1, 0.4, 0.4], [0.4, 1, 0.5]]}},
                {"type": "shangdian_jiaoben"},
                {"type": "Camera", "fields": {"orthographic": True, "orthographic_size": 12}},
                {"type": "PostProcessVolume"},
                {"type": "AudioSource"}],
            "children": [
                {"id": "runobj", "name": "Run",
                 "components": [{"type": "changjing_kaishi", "id": "run",
                                 "fields": {"dungeon": "dungeon"}}]},
                {"id": "music", "name": "Music",
                 "components": [{"type": "AudioSource", "id": "music_source"}]},
                clip_bank()]}


def paths():
    return {"id": "paths", "name": "Paths", "kept": True,
            "components": [{"type": "xunlu", "fields": {"cine": "cine", "cine_fu": "cine_fu"}}],
            "children": [
                {"id": "cineobj", "name": "FollowCamera", "rotation": [90, 0, 0],
                 "components": [
                     {"type": "VirtualCamera", "id": "cine",
                      "fields": {"priority": 10, "follow_offset": [0, 25, 0],
                                 "orthographic_size": 12}},
                     {"type": "ImpulseSource"},
                     {"type": "CameraConfiner"}]},
                {"id": "cinefuobj", "name": "MapCamera", "position": [30, 25, 0],
                 "rotation": [90, 0, 0],
                 "components": [{"type": "VirtualCamera", "id": "cine_fu",
                                 "fields": {"priority": 1, "orthographic_size": 12}}]}]}


def walls_of(k, cx, w, d):
    """The walls of room k: north and south whole, west and east split by a doorway wherever a
    corridor joins."""
    hx, hz = w / 2, d / 2
    out = [(f"{k}N", [cx, 1, hz + 0.5], [w + 2, 2, 1]),
           (f"{k}S", [cx, 1, -hz - 0.5], [w + 2, 2, 1])]
    for side, joined in ((-1, k > 0), (1, k < len(ROOMS) - 1)):
        x = cx + side * (hx + 0.5)
        if not joined:
            out.append((f"{k}{'W' if side < 0 else 'E'}", [x, 1, 0], [1, 2, d]))
            continue
        length = hz - GAP
        for half in (1, -1):
            out.append((f"{k}{'W' if side < 0 else 'E'}{half}",
                        [x, 1, half * (GAP + length / 2)], [1, 2, length]))
    return out


def corridors():
    """Ground and walls of the corridor between each pair of neighbouring rooms."""
    out = []
    for k in range(len(ROOMS) - 1):
        _, ax, aw, _, _, _ = ROOMS[k]
        _, bx, bw, _, _, _ = ROOMS[k + 1]
        x0, x1 = ax + aw / 2 + 1, bx - bw / 2 - 1
        mid, length = (x0 + x1) / 2, x1 - x0
        out.append(tinted_box(f"corridor{k}", f"Corridor{k}", GROUND, [mid, -0.1, 0],
                              [length + 2, 0.2, 2 * GAP], CORRIDOR, solid_2d=False))
        for half in (1, -1):
            out.append(tinted_box(f"corridor{k}wall{half}", f"CorridorWall{k}", WALL,
                                  [mid, 1, half * (GAP + 0.5)], [length, 2, 1], GREY))
    return out


def door(rid, side, x):
    """A door in a doorway: an animator with the open and close states, and a leaf that the
    close clip shows across the doorway."""
    oid = f"{rid}door{side}"
    return {"id": oid, "name": f"Door{side}", "position": [x, 0, 0],
            "components": [
                {"type": "Animator", "fields": {"controller": {"states": [
                    {"name": "kaimen", "clip": "clips/room_door_open.json", "speed": 1},
                    {"name": "guanmen", "clip": "clips/room_door_close.json", "speed": 1}]}}},
                {"type": "DoorLeaf", "fields": {"leaf": f"{oid}leaf"}}],
            "children": [{"id": f"{oid}leaf", "name": "Leaf", "position": [0, 1, 0],
                          "scale": [0.6, 2, 2 * GAP],
                          "components": [{"type": "MeshRenderer"},
                                         {"type": "MeshTint", "fields": {"color": DOOR_BROWN}}]}]}


def blocker(rid, side, x):
    """A blocker in a doorway: solid 2D and 3D boxes while the room is sealed, and sparks."""
    return {"id": f"{rid}block{side}", "name": f"Blocker{side}", "position": [x, 1, 0],
            "layer": WALL, "scale": [1, 2, 2 * GAP],
            "components": [
                {"type": "BoxCollider2D", "fields": {"is_trigger": True}},
                {"type": "BoxCollider", "fields": {"is_trigger": True}},
                {"type": "ParticleSystem",
                 "fields": {"main": {"start_size": 0.3, "start_lifetime": 0.5,
                                     "start_speed": 1, "loop": True, "play_on_awake": False},
                            "emission": {"rate_over_time": 30}}}]}


def room(k):
    name, cx, w, d, kind, grade = ROOMS[k]
    rid = f"room{k}"
    fangmen = [None] * 13
    children = []
    if kind > 0:
        for side, x in ((0, -w / 2 - 0.5), (1, w / 2 + 0.5)):
            if (side == 0 and k == 0) or (side == 1 and k == len(ROOMS) - 1):
                continue
            children.append(door(rid, side, x))
            fangmen[side] = f"{rid}door{side}"
            children.append(blocker(rid, side, x))
            fangmen[5 + side] = f"{rid}block{side}"
    children += [
        {"id": f"{rid}bounds", "name": "Bounds",
         "components": [{"type": "BoxCollider", "enabled": False,
                         "fields": {"size": [w + 2, 4, d + 2], "center": [0, 1, 0]}}]},
        {"id": f"{rid}areas", "name": "SpawnAreas", "children": [
            {"id": f"{rid}area", "name": "SpawnArea", "position": [0, 0.5, 0],
             "components": [{"type": "BoxCollider", "enabled": False,
                             "fields": {"size": [w - 1, 1, d - 1]}}]}]},
        {"id": f"{rid}floors", "name": "Floors"},
        {"id": f"{rid}walls", "name": "Walls"},
        {"id": f"{rid}anchor", "name": "MarkerAnchor", "position": [0, 0.05, 0]},
    ]
    fangmen[4], fangmen[9], fangmen[10], fangmen[11], fangmen[12] = (
        f"{rid}bounds", f"{rid}areas", f"{rid}floors", f"{rid}walls", f"{rid}anchor")
    return {"id": f"{rid}obj", "name": name, "position": [cx, 0, 0],
            "components": [
                {"type": "BoxCollider",
                 "fields": {"size": [w - 4, 4, d - 4], "center": [0, 1, 0], "is_trigger": True}},
                {"type": "shengcheng_guai", "id": rid,
                 "fields": {"fangmen": fangmen, "fangjian_leixing": kind,
                            "fangjian_tubian_leixing": grade, "dun": "dungeon"}}],
            "children": children}


def level():
    objects = [{"id": "dungeon", "name": "Dungeon", "children": [
        {"id": f"tile{k}", "name": f"Tile{k}", "position": [cx, 0, 0],
         "components": [{"type": "BoxCollider", "enabled": False,
                         "fields": {"size": [w + 2, 4, d + 2], "center": [0, 1, 0]}}]}
        for k, (_, cx, w, d, _, _) in enumerate(ROOMS)]}]
    for k, (name, cx, w, d, _, _) in enumerate(ROOMS):
        objects.append(tinted_box(f"ground{k}", f"Ground{k}", GROUND, [cx, -0.1, 0],
                                  [w, 0.2, d], FLOOR, solid_2d=False))
        for n, (wname, pos, size) in enumerate(walls_of(k, cx, w, d)):
            objects.append(tinted_box(f"wall{wname}", f"Wall{wname}", WALL, pos, size, GREY))
    objects += corridors()
    objects.append(tinted_box("pillar", "Pillar", DECORATION, [66, 1, 3], [2, 2, 2],
                              [0.55, 0.4, 0.25]))
    return objects + [room(k) for k in range(len(ROOMS))]


def scene():
    route = []
    for k, (_, cx, w, _, _, _) in enumerate(ROOMS):
        route.append([cx, 1, 0])
        if k < len(ROOMS) - 1:
            route.append([cx + w / 2 + 2, 1, 0])
    return {
        "format": 1,
        "comment": "Dungeon rooms: a start room and two combat rooms that seal when the player "
                   "walks in, send three waves from their spawn grids and open when cleared. "
                   "Written by generate_dungeon_rooms.py.",
        "layers": {"ignore": [[8, 13], [8, 15], [7, 12], [12, MARKER], [13, MARKER]]},
        "templates": templates(),
        "objects": [
            {"id": "physics", "name": "Physics",
             "components": [{"type": "Physics2DSettings",
                             "fields": {"plane": "xz", "gravity": [0, 0]}}]},
            hub(), paths(), screens(),
            {"id": "input", "name": "Input", "kept": True,
             "components": [{"type": "input_shuxing"}]},
            {"id": "driver", "name": "Driver",
             "components": [{"type": "DungeonRooms",
                             "fields": {"rooms": [f"room{k}" for k in range(len(ROOMS))],
                                        "route": route, "hud": "hud_info"}}]},
            hud("<color=#ffcc33>Dungeon rooms</color> <size=60%>"
                "arrows or W A S D: walk east into the rooms</size>"),
        ] + level(),
    }


def main():
    write_or_check(scene(), os.path.join(HERE, "dungeon_rooms.json"))


if __name__ == "__main__":
    main()
