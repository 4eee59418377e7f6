#!/usr/bin/env python3
"""Writes the survivor mode's scenes:
- survivor.json, the first scene that decides the mode: the kept hub (sixteen table slots, its
  camera, the six view boxes, every template list), the kept path-graph manager with its follow
  camera (impulse source and confiner), the kept input object, the kept sound object and a kept
  holder for the screens; the templates of survivor_templates.py;
- kong_changjing.json, the empty menu scene;
- guanka0.json ... guanka5.json, the level scenes: the level controller with its camera bounds,
  spawn-edge box and player spawn point, the first ground tile under the spawn point, and the
  on-screen controls (a joystick bound to the controller's move direction).
Other survivor generator modules named in EXTENSIONS may define first_scene(scene) and
level_scene(scene, level) to add their objects. Run it after changing the layout; `--check`
exits with status 1 when a file is out of date."""
import importlib
import os
import sys

sys.dont_write_bytecode = True  # keep content/scenes free of caches

from scene_file import write_or_check_all  # noqa: E402
import survivor_templates as st  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = ["00_units", "01_stub", "02_stub", "03_stub", "04_unused", "05_skills", "06_stub",
          "07_lang0_en", "08_order1", "09_order2", "10_order3", "11_order4", "12_unused",
          "13_lang1_zh-Hans", "14_unused", "15_lang2_en"]
LEVELS = 6
# Half-extents of the level boxes: the camera may go anywhere on the endless ground, and the
# spawn offsets (tested against the spawn-edge box) reach about 23 x 16 from the view centre.
CAMERA_BOUNDS = [100000, 100000]
SPAWN_EDGE = [60, 40]
EXTENSIONS = ["survivor_combat_scene", "survivor_screens"]


def _extend(hook, *args):
    for name in EXTENSIONS:
        fn = getattr(importlib.import_module(name), hook, None)
        if fn is not None:
            fn(*args)


def hub(template_fields):
    colours = [[1, 1, 1], [0.4, 1, 0.4], [0.4, 0.7, 1], [0.8, 0.4, 1], [1, 0.6, 0.2],
               [1, 0.3, 0.3], [1, 0.9, 0.2]]
    boxes = [{"id": f"view{i}", "name": f"View{i}", "layer": st.VIEW,
              "components": [{"type": "BoxCollider2D", "id": f"viewbox{i}",
                              "fields": {"is_trigger": True}}]} for i in range(6)]
    fields = {"donghua_peibiao": [f"tables/survivor/{t}.tsv" for t in TABLES],
              "colors": colours, "zhucam": "hubcam",
              "jingtouquyu": [f"viewbox{i}" for i in range(6)], "shouji_pc": 0}
    fields.update(template_fields)
    return {"id": "hub", "name": "Hub", "kept": True, "tag": "MainCamera",
            "position": [0, 0, -10],
            "components": [{"type": "zhuizong", "fields": fields},
                           {"type": "Camera", "id": "hubcam",
                            "fields": {"orthographic": True, "orthographic_size": 8}},
                           {"type": "guanggao"}],
            "children": boxes}


def paths():
    return {"id": "paths", "name": "Paths", "kept": True,
            "components": [{"type": "xunlu", "fields": {"cine": "cine"}}],
            "children": [
                {"id": "cineobj", "name": "FollowCamera",
                 "components": [
                     {"type": "VirtualCamera", "id": "cine",
                      "fields": {"priority": 10, "follow_offset": [0, 0, -10],
                                 "orthographic_size": 8}},
                     {"type": "ImpulseSource"},
                     {"type": "CameraConfiner"}]}]}


def sound():
    return {"id": "sound", "name": "Sound", "kept": True,
            "components": [{"type": "AudioSource", "id": "sound_source"},
                           {"type": "shengyin_kongzhi",
                            "fields": {"source": "sound_source",
                                       "clipList": ["sounds/survivor_hit.json",
                                                    "sounds/survivor_death.json",
                                                    "sounds/survivor_coins.json"]}}]}


def first_scene():
    templates, template_fields = st.templates()
    scene = {
        "format": 1,
        "comment": "Survivor first scene: the kept hub, path-graph manager, input, sound and screens "
                   "holder, and the survivor templates. Written by generate_survivor.py.",
        "layers": {"ignore": st.layer_ignores()},
        "templates": templates,
        "objects": [
            {"id": "physics", "name": "Physics",
             "components": [{"type": "Physics2DSettings",
                             "fields": {"plane": "xy", "gravity": [0, 0]}}]},
            hub(template_fields), paths(),
            {"id": "input", "name": "Input", "kept": True,
             "components": [{"type": "input_shuxing"}]},
            sound(),
            {"id": "screens", "name": "Screens", "kept": True},
        ],
    }
    _extend("first_scene", scene)
    return scene


def controls():
    """The level's on-screen controls: a joystick at the lower left that drives the player."""
    return {"id": "controls", "name": "Controls",
            "components": [{"type": "Canvas", "fields": {"render_mode": 0, "sort_order": 5}},
                           {"type": "RectTransform"},
                           {"type": "CanvasGroup", "id": "controls_group"}],
            "children": [
                {"id": "stick", "name": "Joystick",
                 "components": [
                     {"type": "RectTransform",
                      "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0],
                                 "anchored_position": [230, 230], "size_delta": [260, 260]}},
                     {"type": "OnScreenJoystick",
                      "fields": {"radius": 130, "knob": "knob", "target": "level",
                                 "operation": "fangxiang"}}],
                 "children": [
                     {"id": "knob", "name": "Knob",
                      "components": [{"type": "RectTransform", "fields": {"size_delta": [100, 100]}},
                                     {"type": "Image", "fields": {"color": [1, 1, 1, 0.45],
                                                                  "raycast_target": False}}]}]}]}


def level_scene(level):
    scene = {
        "format": 1,
        "comment": f"Survivor level {level}: the level controller, its boxes, the player's spawn "
                   "point, the first ground tile and the joystick. Written by "
                   "generate_survivor.py.",
        "objects": [
            {"id": "level", "name": "Level",
             "components": [{"type": "guanka_kaishi",
                             "fields": {"jingtoufanwei": "camerabox", "chuguaibianyuan": "edgebox",
                                        "chusheng_dian": "spawn"}}],
             "children": [
                 {"id": "camerabounds", "name": "CameraBounds", "layer": st.VIEW,
                  "components": [{"type": "BoxCollider2D", "id": "camerabox",
                                  "fields": {"size": [2 * v for v in CAMERA_BOUNDS],
                                             "is_trigger": True}}]},
                 {"id": "spawnedge", "name": "SpawnEdge", "layer": st.VIEW,
                  "components": [{"type": "BoxCollider2D", "id": "edgebox",
                                  "fields": {"size": [2 * v for v in SPAWN_EDGE],
                                             "is_trigger": True}}]},
                 {"id": "spawn", "name": "PlayerSpawn"}]},
            # The first ground tile: its trigger is centred on the spawn point.
            {"id": "firsttile", "name": "GroundTile", "layer": st.GROUND,
             "position": [-st.TILE_OFFSET[0], -st.TILE_OFFSET[1], 0],
             "components": [{"type": "BoxCollider2D",
                             "fields": {"size": st.TILE_SIZE, "offset": st.TILE_OFFSET,
                                        "is_trigger": True}}],
             "children": [{"name": "Grass", "position": st.TILE_OFFSET + [0],
                           "components": [{"type": "SpriteRenderer",
                                           "fields": {"sprite": "survivor/ground", "tiled": True,
                                                      "size": st.TILE_SIZE,
                                                      "sorting_order": -1000000}}]}]},
            controls(),
        ],
    }
    _extend("level_scene", scene, level)
    return scene


def main():
    files = [(first_scene(), os.path.join(HERE, "survivor.json")),
             ({"format": 1, "comment": "The survivor menu scene: empty; the menu pages stay on "
               "screen from the kept screens. Written by generate_survivor.py.", "objects": []},
              os.path.join(HERE, "kong_changjing.json"))]
    files += [(level_scene(n), os.path.join(HERE, f"guanka{n}.json")) for n in range(LEVELS)]
    write_or_check_all(files)


if __name__ == "__main__":
    main()
