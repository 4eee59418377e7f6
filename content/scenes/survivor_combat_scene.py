"""The survivor combat pieces of the survivor scenes, imported by generate_survivor.py:
- the crystals (general templates 11 and 17) carry their crystal component with the elite
  pictures of types 10 to 17;
- every character carries the pick-up magnet (a 3-unit trigger) and the collector (its pick-up
  circle, radius 0.5 for a pick-up factor of 1);
- every monster carries its contact weapon, a trigger child put on the monster-weapon layer by
  the monster's start;
- spell templates 6 to 10 of the hub's `zidanyuzhiti`: the beam (capsule, line and two end
  markers), the screen strip (a tiled band and its box), the orbit blade, the seeker and the
  nova area, for the spell rows of content/tables/survivor_combat_rows.py;
- each level scene holds an altar stone whose trigger enlarges passing spells once by 1.2.
Everything is drawn with the pictures of content/sprites/make_survivor_sprites.py."""

import survivor_templates as st

ELITE_PICTURES = ["survivor/crystal"] * 8
NEW_SPELLS = ["spell6", "spell7", "spell8", "spell9", "spell10"]


def _by_id(templates):
    return {t.get("id"): t for t in templates}


def _body(sprite, colour, order, scale=None, name="Body"):
    return st.sprite(sprite, colour, order, scale, name=name)


def _spell_parts(collider):
    return [{"type": "Rigidbody2D", "fields": {"body_type": 1, "fixed_rotation": True}},
            collider, {"type": "mofa_shuxing"}]


def beam():
    """Beam: the capsule the spell maker stretches from origin to aim, the drawn line and its
    two end markers."""
    return {"id": "spell6", "name": "Beam", "layer": st.PLAYER_WEAPON,
            "components": _spell_parts({"type": "CapsuleCollider2D",
                                        "fields": {"size": [1, 1], "is_trigger": True}})[:2] + [
                {"type": "mofa_shuxing", "fields": {"jiguang_yuzhiti": ["beam_start",
                                                                        "beam_end"]}}],
            "children": [
                {"name": "Line", "components": [
                    {"type": "LineRenderer",
                     "fields": {"positions": [[0, 0, 0], [1, 0, 0]], "start_width": 0.35,
                                "end_width": 0.2, "start_color": [0.6, 0.9, 1, 0.95],
                                "end_color": [0.3, 0.6, 1, 0.6], "sorting_order": 25}}]},
                dict(_body("survivor/orb", [0.6, 0.9, 1, 1], 26, [0.5, 0.5, 1], "Start"),
                     id="beam_start"),
                dict(_body("survivor/orb", [0.4, 0.7, 1, 1], 26, [0.7, 0.7, 1], "End"),
                     id="beam_end")]}


def strip():
    """Screen strip: a tiled band along the bottom of the view; the maker widens it."""
    return {"id": "spell7", "name": "Sweep", "layer": st.PLAYER_WEAPON,
            "components": _spell_parts({"type": "BoxCollider2D",
                                        "fields": {"size": [1, 1], "is_trigger": True}})[:2] + [
                {"type": "SpriteRenderer",
                 "fields": {"sprite": "survivor/area", "tiled": True, "size": [1, 1],
                            "color": [0.9, 0.95, 0.4, 0.55], "sorting_order": 18}},
                {"type": "mofa_shuxing"}]}


def small_spell(oid, name, picture, colour, scale, radius):
    return {"id": oid, "name": name, "layer": st.PLAYER_WEAPON,
            "components": _spell_parts({"type": "CircleCollider2D",
                                        "fields": {"radius": radius, "is_trigger": True}}),
            "children": [_body(picture, colour, 20, scale)]}


def spells():
    return [beam(), strip(),
            small_spell("spell8", "OrbitBlade", "survivor/bolt", [0.85, 0.95, 1, 1],
                        [0.9, 0.45, 1], 0.35),
            small_spell("spell9", "Seeker", "survivor/orb", [0.6, 1, 0.6, 1], [0.5, 0.5, 1], 0.3),
            small_spell("spell10", "Nova", "survivor/area", [1, 0.45, 0.9, 0.7], [1, 1, 1], 0.5)]


def arm(templates):
    by_id = _by_id(templates)
    for i in (11, 17):
        crystal = by_id[f"general{i}"]
        # A kinematic body of its own, so that the player's magnet and collector meet it.
        crystal["components"] = [{"type": "Rigidbody2D",
                                  "fields": {"body_type": 1, "fixed_rotation": True}}] + \
            crystal["components"] + [{"type": "jinbi_shuxing",
                                      "fields": {"sprites": ELITE_PICTURES}}]
    for row in st.CHARACTER_ROWS:
        c = by_id[f"character{row}"]
        collector_circle = f"character{row}_pickup"
        c["children"] += [
            {"name": "Magnet", "layer": st.COLLECTOR,
             "components": [{"type": "CircleCollider2D",
                             "fields": {"radius": 3, "is_trigger": True}},
                            {"type": "jinbi_huoqu"}]},
            {"name": "Collector", "layer": st.COLLECTOR,
             "components": [{"type": "CircleCollider2D", "id": collector_circle,
                             "fields": {"radius": 0.5, "is_trigger": True}},
                            {"type": "jinbi_shouhuo"}]}]
        for comp in c["components"]:
            if comp["type"] == "diren_shuxing":
                comp["fields"]["shiqufanwei_"] = collector_circle
    for tier in st.MONSTER_TIERS:
        m = by_id[f"monster{tier}"]
        weapon = f"monster{tier}_weapon"
        m["children"].append(
            {"name": "Weapon", "layer": st.MONSTER_WEAPON,
             "components": [{"type": "CapsuleCollider2D",
                             "fields": {"size": [0.8, 1], "is_trigger": True}},
                            {"type": "diren_wuqi", "id": weapon}]})
        for comp in m["components"]:
            if comp["type"] == "diren_shuxing":
                comp["fields"]["wuqi"] = weapon


def first_scene(scene):
    arm(scene["templates"])
    scene["templates"] += spells()
    for o in scene["objects"]:
        for comp in o.get("components", []):
            if comp["type"] == "zhuizong":
                comp["fields"]["zidanyuzhiti"] = comp["fields"]["zidanyuzhiti"] + NEW_SPELLS


def level_scene(scene, level):
    scene["objects"].append(
        {"id": "altarstone", "name": "AltarStone", "layer": st.ALTAR_TRIGGER,
         "position": [4, 3, 0],
         "components": [{"type": "CircleCollider2D", "fields": {"radius": 1.2, "is_trigger": True}},
                        {"type": "jitan_shuxing"}],
         "children": [_body("survivor/altar", [0.8, 0.9, 1, 1], -2, [1.4, 1.4, 1])]})
