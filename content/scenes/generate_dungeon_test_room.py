#!/usr/bin/env python3
"""Writes content/scenes/dungeon_test_room.json, the dungeon test room: the kept dungeon hub
(sixteen table slots, general templates 0 to 82, monster and character templates, camera,
post-process volume, audio sources, run controller), the kept path-graph manager with its two
follow cameras, the kept screen controller with the widget and text slots the start-up writes,
one walled room tile with two doorways and a walled pen, and a player, three monsters and a pet
set up from the unit table. The scene's driver runs the dungeon start-up and a scripted fight.
Run it after changing the layout; `--check` exits with status 1 when the file is out of date."""
import os

import dungeon_attack_content as attacks
import dungeon_unit_clips
from scene_file import write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = ["00_units", "01_clips", "02_items", "03_levels", "04_unused", "05_skills", "06_sets",
          "07_lang1_zh-Hans", "08_order1", "09_order2", "10_order3", "11_order4", "12_lang5_en",
          "13_lang2-3_en", "14_lang4_en", "15_lang0_en"]
TEXT_SLOTS = 74
GENERAL_TEMPLATES = 83
WALL, GROUND, DECORATION, PLAYER, MONSTER, MARKER = 6, 9, 11, 12, 13, 17
PLAYER_SHOTS, MONSTER_SHOTS = 14, 15
# Room tile: 30 x 4 x 20 around the origin.
TILE = (30, 4, 20)

# Colours of the footprints: each side told apart at a glance.
GREY = [0.45, 0.45, 0.5]
FLOOR = [0.16, 0.17, 0.2]
PLAYER_BLUE = [0.25, 0.55, 1.0]
PET_GREEN = [0.3, 0.9, 0.4]
MONSTER_RED = [0.95, 0.3, 0.25]
BOSS_PURPLE = [0.7, 0.25, 0.85]


def tinted_box(oid, name, layer, position, size, colour, solid_2d=True):
    """A box seen from above: 3D box (navigation mesh input), 2D box (bodies) and a tinted
    footprint."""
    components = [{"type": "BoxCollider"},
                  {"type": "MeshRenderer"},
                  {"type": "MeshTint", "fields": {"color": colour}}]
    if solid_2d:
        components.insert(1, {"type": "BoxCollider2D"})
    return {"id": oid, "name": name, "layer": layer, "position": position, "scale": size,
            "components": components}


def general_template(i):
    """General template i: the markers and rings a unit copies, the status visuals and the
    damage numbers, each a real object; the rest are empty placeholders."""
    t = {"id": f"general{i}", "name": f"General{i}"}
    if i in (63, 64, 81):  # map markers: monster, player, pet
        colour = {63: MONSTER_RED, 64: PLAYER_BLUE, 81: PET_GREEN}[i]
        t.update(name=["MonsterMarker", "PlayerMarker", "PetMarker"][[63, 64, 81].index(i)],
                 layer=MARKER, components=[{"type": "SpriteRenderer",
                                            "fields": {"sprite": "dungeon/marker",
                                                       "color": colour + [1],
                                                       "sorting_order": 5}}])
    elif i in (3, 25, 42, 82):  # rings: unit ring, spare ring, player range ring, target ring
        t.update(name=f"Ring{i}", components=[
            {"type": "ParticleSystem",
             "fields": {"main": {"start_size": 1.0, "start_lifetime": 1.0, "start_speed": 0,
                                 "loop": True}}}])
    elif i == 39:  # sector marker, scaled by reach
        t.update(name="SectorMarker", components=[
            {"type": "SpriteRenderer", "fields": {"sprite": "dungeon/sector",
                                                  "color": [1, 1, 1, 0.35]}}])
    elif i in (17, 18, 19, 21, 33, 60):  # heal, dodge, stun, lifesteal, shared, shield visuals
        t.update(name=f"Visual{i}", components=[
            {"type": "ParticleSystem",
             "fields": {"main": {"start_size": 0.5, "start_lifetime": 0.6, "loop": False}}}])
    elif i in (1, 22, 23, 67, 68, 69, 70, 71):  # damage numbers
        t.update(name=f"Number{i}", components=[{"type": "Label", "fields": {"text": "0"}}])
    return t


def unit(oid, name, kind, position, colour, tag="Untagged", scale=1.0):
    """A unit as the scene data makes one: 2D body and collider, 3D capsule, path agent,
    seeker, avoidance agent, clip player, the unit, and a tinted footprint below it."""
    return {"id": oid, "name": name, "tag": tag, "position": position,
            "components": [
                {"type": "Rigidbody2D", "fields": {"gravity_scale": 0, "fixed_rotation": True}},
                {"type": "CircleCollider2D", "fields": {"radius": 0.5, "depth": 2}},
                {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2}},
                {"type": "PathAgent"},
                {"type": "Seeker"},
                {"type": "AvoidanceAgent"},
                {"type": "ClipPlayer", "fields": {"clips": [{"clip": "clips/goblin_idle.json"}]}},
                {"type": "guaishuxing",
                 "fields": {"guai_leixing": kind,
                            **dungeon_unit_clips.move_lists(tag == "Player")}}],
            "children": [{"id": f"{oid}_look", "name": "Body", "rotation": [90, 0, 0],
                          "scale": [scale, scale, 1],
                          "components": [{"type": "SpriteRenderer",
                                          "fields": {"sprite": "dungeon/unit",
                                                     "color": colour + [1],
                                                     "sorting_order": 3}},
                                         # The body's material: the hurt flash tints the sprite.
                                         {"type": "SkinnedMeshRenderer"}]}]}


def room_objects():
    w, _, d = TILE
    hx, hz = w / 2, d / 2
    gap = 1.5  # half width of a doorway
    objects = [
        {"id": "dungeon", "name": "Dungeon", "children": [
            {"id": "tile0", "name": "Tile0",
             "components": [{"type": "BoxCollider", "enabled": False,
                             "fields": {"size": list(TILE), "center": [0, 1, 0]}}]}]},
        tinted_box("ground", "Ground", GROUND, [0, -0.1, 0], [w, 0.2, d], FLOOR, solid_2d=False),
    ]
    walls = [
        ("WallNorth", [0, 1, hz], [w + 1, 2, 1]),
        ("WallSouth", [0, 1, -hz], [w + 1, 2, 1]),
        # West and east walls, each with a doorway at z = 0.
        ("WallWestA", [-hx, 1, (hz + gap) / 2], [1, 2, hz - gap]),
        ("WallWestB", [-hx, 1, -(hz + gap) / 2], [1, 2, hz - gap]),
        ("WallEastA", [hx, 1, (hz + gap) / 2], [1, 2, hz - gap]),
        ("WallEastB", [hx, 1, -(hz + gap) / 2], [1, 2, hz - gap]),
        # A walled pen around (8, 0, 0), open to the west.
        ("PenNorth", [8, 1, 3], [6, 2, 0.6]),
        ("PenSouth", [8, 1, -3], [6, 2, 0.6]),
        ("PenEast", [11, 1, 0], [0.6, 2, 6.6]),
    ]
    for k, (name, pos, size) in enumerate(walls):
        objects.append(tinted_box(f"wall{k}", name, WALL, pos, size, GREY))
    objects.append(tinted_box("crate", "Crate", DECORATION, [-4, 0.5, 5], [1.5, 1, 1.5],
                              [0.55, 0.4, 0.25]))
    for k, x in enumerate([-hx, hx]):
        objects.append({"id": f"door{k}", "name": f"Doorway{k}", "position": [x, 1, 0],
                        "components": [
                            {"type": "BoxCollider",
                             "fields": {"size": [1.2, 2, 2 * gap], "is_trigger": True}},
                            {"type": "kaimen_shuxing", "fields": {"shengcheng": "room"}}]})
    # The room's object list: bounds box (4), spawn areas (9), floors (10), walls (11) and the
    # marker anchor (12); the test room has no doors or blockers.
    fangmen = [None] * 13
    fangmen[4], fangmen[9], fangmen[10], fangmen[11], fangmen[12] = (
        "roombounds", "spawnareas", "roomfloors", "roomwalls", "roomanchor")
    objects.append({"id": "roomobj", "name": "Room0",
                    "components": [{"type": "shengcheng_guai", "id": "room",
                                    "fields": {"fangmen": fangmen,
                                               "fangjian_int": 0, "fangjian_leixing": 1,
                                               "dun": "dungeon", "chushihua": True,
                                               "wancheng_bool": 1,
                                               "guaizong": ["monster0", "monster1", "boss"]}}],
                    "children": [
                        {"id": "roombounds", "name": "Bounds",
                         "components": [{"type": "BoxCollider", "enabled": False,
                                         "fields": {"size": list(TILE), "center": [0, 1, 0]}}]},
                        {"id": "spawnareas", "name": "SpawnAreas", "children": [
                            {"id": "spawnbox", "name": "SpawnBox", "position": [-4, 0.5, 0],
                             "components": [{"type": "BoxCollider", "enabled": False,
                                             "fields": {"size": [18, 1, 16]}}]}]},
                        {"id": "roomfloors", "name": "Floors"},
                        {"id": "roomwalls", "name": "Walls"},
                        {"id": "roomanchor", "name": "MarkerAnchor", "position": [0, 0, 0]}]})
    return objects


def hub():
    return {"id": "hub", "name": "Hub", "kept": True, "tag": "MainCamera",
            "position": [0, 25, 0], "rotation": [90, 0, 0],
            "components": [
                {"type": "jingtougenzong",
                 "fields": {"donghua_peibiao": [f"tables/dungeon/{t}.tsv" for t in TABLES],
                            "changjing": "run", "kong_game": "kong",
                            "yibanyuzhiti": [f"general{i}" for i in range(GENERAL_TEMPLATES)],
                            "guaiyuzhiti": ["monster_template"],
                            "npcyuzhiti": ["hero_template"],
                            "zidan_yuzhiti": attacks.attack_template_ids(),
                            "AudioSource_1": "music_source", "shouji_pc": 0,
                            "avatars": dungeon_unit_clips.AVATARS,
                            "yanse": [[1, 1, 1]] * 7 + [[1, 0.4, 0.4], [0.4, 1, 0.5]]}},
                {"type": "Camera", "fields": {"orthographic": True, "orthographic_size": 12}},
                {"type": "PostProcessVolume"},
                {"type": "AudioSource"}],
            "children": [
                {"id": "runobj", "name": "Run",
                 "components": [{"type": "changjing_kaishi", "id": "run",
                                 "fields": {"dangqian_shengcheng": "room",
                                            "shengcheng_guai": ["room"]}}]},
                {"id": "music", "name": "Music",
                 "components": [{"type": "AudioSource", "id": "music_source"}]}]}


def paths():
    return {"id": "paths", "name": "Paths", "kept": True,
            "components": [{"type": "xunlu", "fields": {"cine": "cine", "cine_fu": "cine_fu"}}],
            "children": [
                {"id": "cineobj", "name": "FollowCamera", "rotation": [90, 0, 0],
                 "components": [
                     {"type": "VirtualCamera", "id": "cine",
                      "fields": {"priority": 10, "follow": "player", "follow_offset": [0, 25, 0],
                                 "orthographic_size": 12}},
                     {"type": "ImpulseSource"},
                     {"type": "CameraConfiner"}]},
                {"id": "cinefuobj", "name": "MapCamera", "position": [0, 25, 0],
                 "rotation": [90, 0, 0],
                 "components": [{"type": "VirtualCamera", "id": "cine_fu",
                                 "fields": {"priority": 1, "orthographic_size": 12}}]}]}


def screens():
    """The screen controller with the slots the start-up uses; its widgets are bare objects and
    its labels sit under an inactive holder (the test room shows no menu)."""
    gezi = [None] * 73
    children = []

    def slot(k, obj):
        gezi[k] = obj["id"]
        children.append(obj)

    slot(0, {"id": "tabs", "name": "Tabs",
             "children": [{"id": f"tab{i}", "name": f"Tab{i}"} for i in range(9)]})
    slot(1, {"id": "herohidden", "name": "HeroHidden"})
    slot(8, {"id": "screenroot", "name": "ScreenRoot",
             "children": [{"id": f"screen{i}", "name": f"Screen{i}", "active": i == 0}
                          for i in range(9)] + [{"id": "screenlast", "name": "ScreenLast"}]})
    slot(42, {"id": "autooff", "name": "AutoOff"})
    slot(43, {"id": "autoon", "name": "AutoOn"})
    for k, name in ((44, "MusicBar"), (45, "EffectBar")):
        slot(k, {"id": f"bar{k}", "name": name,
                 "components": [{"type": "xuetiao_shuxing"}],
                 "children": [{"id": f"slider{k}", "name": "Slider",
                               "components": [{"type": "Slider"}]}]})
    slot(68, {"id": "build2hidden", "name": "HiddenInBuild2"})
    slot(72, {"id": "hint", "name": "FirstRunHint", "active": False})
    texts = {"id": "texts", "name": "Texts", "active": False,
             "children": [{"id": f"text{k}", "name": f"Text{k}", "components": [{"type": "Label"}]}
                          for k in range(TEXT_SLOTS)]}
    return {"id": "screens", "name": "Screens", "kept": True,
            # Disabled: the test room's driver runs the start-up itself, so the controller's own
            # start does not run; it still registers when created.
            "components": [{"type": "jiemian_kongzhi", "enabled": False,
                            "fields": {"gezi": gezi,
                                       "text_ui": [f"text{k}" for k in range(TEXT_SLOTS)]}}],
            "children": children + [texts]}


TEST_ROOM_TITLE = ("<color=#ffcc33>Dungeon test room</color> <size=60%>"
                   "arrows or W A S D move the blue player</size>")


def hud(title=TEST_ROOM_TITLE):
    """A title at the top of the window and the driver's info line at the bottom."""
    return {"id": "hudobj", "name": "Hud",
            "components": [{"type": "Canvas", "fields": {"render_mode": 0}},
                           {"type": "RectTransform"}],
            "children": [
                {"id": "hudtitle", "name": "Title",
                 "components": [
                     {"type": "RectTransform",
                      "fields": {"anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1],
                                 "size_delta": [0, 90]}},
                     {"type": "Label",
                      "fields": {"text": title, "font_size": 44, "color": [1, 1, 1, 1]}}]},
                {"id": "hudinfo", "name": "Info",
                 "components": [
                     {"type": "RectTransform",
                      "fields": {"anchor_min": [0, 0], "anchor_max": [1, 0], "pivot": [0.5, 0],
                                 "size_delta": [0, 70]}},
                     {"type": "Label", "id": "hud_info",
                      "fields": {"text": "", "font_size": 30, "color": [0.9, 0.9, 0.9, 1]}}]}]}


def scene():
    templates = [{"id": "kong", "name": "Kong"}]
    templates += [attacks.effect_template(i, general_template(i)) for i in range(GENERAL_TEMPLATES)]
    templates += attacks.attack_templates()
    templates.append(unit("monster_template", "MonsterTemplate", 50, [0, 1, 0], MONSTER_RED))
    templates.append(unit("hero_template", "HeroTemplate", 9, [0, 1, 0], PLAYER_BLUE, "Player"))
    units = [
        unit("player", "Player", 9, [-12, 1, 0], PLAYER_BLUE, "Player"),
        unit("pet", "TamedRaider", 51, [-12, 1, 3], PET_GREEN, scale=0.8),
        unit("monster0", "BogSlime", 50, [6, 1, -7], MONSTER_RED),
        unit("monster1", "FireImp", 55, [2, 1, 7], MONSTER_RED),
        unit("boss", "CinderKing", 146, [8, 1, 0], BOSS_PURPLE, scale=1.6),
    ]
    return {
        "format": 1,
        "comment": "Dungeon test room: the dungeon start-up, a room's navigation mesh, and a scripted "
                   "fight of a player, a pet and three monsters. Written by "
                   "generate_dungeon_test_room.py.",
        "layers": {"ignore": [[8, 13], [8, 15], [7, 12], [PLAYER, MARKER], [MONSTER, MARKER],
                              # Shots never touch their own side or each other.
                              [PLAYER, PLAYER_SHOTS], [MONSTER, MONSTER_SHOTS],
                              [PLAYER_SHOTS, PLAYER_SHOTS], [MONSTER_SHOTS, MONSTER_SHOTS],
                              [PLAYER_SHOTS, MONSTER_SHOTS]]},
        "templates": templates,
        "objects": [
            {"id": "physics", "name": "Physics",
             "components": [{"type": "Physics2DSettings",
                             "fields": {"plane": "xz", "gravity": [0, 0]}}]},
            hub(), paths(), screens(),
            {"id": "input", "name": "Input", "kept": True,
             "components": [{"type": "input_shuxing"}]},
            {"id": "testroom", "name": "TestRoom",
             "components": [{"type": "DungeonTestRoom",
                             "fields": {"room": "room", "player": "player", "pet": "pet",
                                        "hud": "hud_info",
                                        "target": "monster0", "report_frame": 600}}]},
            hud(), attacks.clip_bank(),
        ] + room_objects() + units,
    }


def main():
    write_or_check(scene(), os.path.join(HERE, "dungeon_test_room.json"))


if __name__ == "__main__":
    main()
