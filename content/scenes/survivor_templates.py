"""The survivor mode's templates, as the first survivor scene holds them: the hub's general
templates (floating numbers, ground tile, hidden level unit, health bar, ring, pick-up and miss
effects, crystal stand-ins), the characters, the monsters of every tier, the spells and areas,
and the summons and altar bodies. Every template is drawn by the window with the pictures of
content/sprites/make_survivor_sprites.py."""

# Physics layers of the survivor mode. Ground tiles stay off the ground layer 9: the path grid
# blocks every node that touches a collider on it.
DEFAULT, VIEW, BOUNCE, GROUND, CARRIER = 0, 5, 7, 11, 10
PLAYER, MONSTER, PLAYER_WEAPON, MONSTER_WEAPON, MARKER = 12, 13, 14, 15, 17
PICKUP, COLLECTOR, ALTAR_TRIGGER = 18, 19, 20

# Layer pairs that meet; every other pair of layers 0 to 31 is ignored.
MEETING = {
    (GROUND, CARRIER),                 # the tile carrier enters ground tiles
    (PLAYER_WEAPON, MONSTER),          # the player's spells hit monsters
    (MONSTER_WEAPON, PLAYER),          # monster spells and contact weapons hit the player
    (PLAYER_WEAPON, BOUNCE), (MONSTER_WEAPON, BOUNCE),
    (PICKUP, COLLECTOR),               # crystals and the player's magnet and collector
    (PLAYER_WEAPON, ALTAR_TRIGGER),    # altar triggers enlarge passing spells
}


def layer_ignores():
    pairs = []
    for a in range(32):
        for b in range(a, 32):
            if (a, b) not in MEETING and (b, a) not in MEETING:
                pairs.append([a, b])
    return pairs


# Unit rows (content/tables/survivor_tables.py).
CHARACTER_ROWS = list(range(9, 17))
MONSTER_TIERS = list(range(1, 9)) + list(range(11, 18))
# Monster tint by tier: greens to reds, elites purple to gold.
TIER_COLOURS = {t: [0.45 + 0.07 * t, 0.9 - 0.08 * t, 0.35, 1] for t in range(1, 9)}
TIER_COLOURS.update({t: [0.75, 0.35 + 0.07 * (t - 11), 0.95 - 0.1 * (t - 11), 1]
                     for t in range(11, 18)})
# The altar types' bodies: yongbing index -> unit row.
ALTAR_BODIES = {3: 280, 4: 281, 5: 282, 6: 283}
SPELL_TEMPLATES = 6
AREA_TEMPLATES = 5
# Ground tile: its trigger lies 70 right of and 4 below its position (tiles 26 x 52).
TILE_SIZE = [26, 52]
TILE_OFFSET = [70, -4]

CLIPS = {k: f"clips/survivor_{k}.json" for k in ("idle", "run", "attack", "die")}


def sprite(path, colour=None, order=0, scale=None, position=None, name="Body", oid=None):
    fields = {"sprite": path, "sorting_order": order}
    if colour is not None:
        fields["color"] = colour
    child = {"name": name, "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if oid:
        child["id"] = oid
    if scale is not None:
        child["scale"] = scale
    if position is not None:
        child["position"] = position
    return child


def number(i, colour, size=34):
    return {"id": f"general{i}", "name": f"Number{i}",
            "components": [{"type": "FloatingNumber", "fields": {"lifetime": 0.8}},
                           {"type": "Label",
                            "fields": {"text": "0", "font_size": size, "color": colour}}]}


def effect(i, name, size, lifetime, loop=False, rate=12, speed=0.5):
    return {"id": f"general{i}", "name": name,
            "components": [{"type": "ParticleSystem",
                            "fields": {"main": {"start_size": size, "start_lifetime": lifetime,
                                                "start_speed": speed, "loop": loop,
                                                "max_particles": 50},
                                       "emission": {"rate_over_time": rate}}}]}


def general_template(i):
    """General template i of the hub's `yibanyuzhiti`; 0, 3 and 9 are unused placeholders."""
    if i in (1, 2):  # critical numbers
        return number(i, [1, 0.85, 0.2, 1], 46)
    if i in (4, 5):  # normal numbers
        return number(i, [1, 1, 1, 1])
    if i in (6, 7):  # heal numbers
        return number(i, [0.35, 1, 0.45, 1])
    if i == 13:  # the altar countdown
        return number(i, [0.5, 0.9, 1, 1], 64)
    if i == 8:
        return {"id": "general8", "name": "GroundTile", "layer": GROUND,
                "components": [{"type": "BoxCollider2D",
                                "fields": {"size": TILE_SIZE, "offset": TILE_OFFSET,
                                           "is_trigger": True}}],
                "children": [{"name": "Grass", "position": TILE_OFFSET + [0],
                              "components": [{"type": "SpriteRenderer",
                                              "fields": {"sprite": "survivor/ground",
                                                         "tiled": True, "size": TILE_SIZE,
                                                         "sorting_order": -1000000}}]}]}
    if i == 10:
        return effect(10, "PickUpEffect", 0.4, 0.5)
    if i in (11, 17):  # crystal stand-ins: the pick-up behaviour comes with the crystals
        return {"id": f"general{i}", "name": "Crystal" if i == 11 else "EliteCrystal",
                "tag": "shuijing", "layer": PICKUP,
                "components": [{"type": "CircleCollider2D",
                                "fields": {"radius": 0.3, "is_trigger": True}}],
                "children": [sprite("survivor/crystal",
                                    [0.6, 0.9, 1, 1] if i == 11 else [1, 0.8, 0.3, 1], 5,
                                    [0.6, 0.6, 1])]}
    if i == 12:
        return {"id": "general12", "name": "LevelUnit",
                "components": [{"type": "SpriteRenderer", "fields": {"sprite": ""}},
                               {"type": "diren_shuxing", "fields": {"guai_npc_shuxing": 6}}]}
    if i == 14:
        return effect(14, "MissMarker", 0.3, 0.4)
    if i == 15:  # the player's health bar: a world canvas of 120 x 14 whose slider shows the health
        return {"id": "general15", "name": "HealthBar", "scale": [0.01, 0.01, 1],
                "components": [{"type": "Canvas", "fields": {"render_mode": 2}},
                               {"type": "RectTransform", "fields": {"size_delta": [120, 14]}},
                               {"type": "xuetiao_shuxing"}],
                "children": [{"name": "Bar",
                              "components": [
                                  {"type": "RectTransform",
                                   "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1],
                                              "size_delta": [0, 0]}},
                                  {"type": "Image", "fields": {"color": [0.15, 0.1, 0.1, 0.8]}},
                                  {"type": "Slider", "fields": {"value": 1}}]}]}
    if i == 16:
        # The aura ring: one short, fading pulse of its size every two seconds.
        return effect(16, "Ring", 1.0, 0.4, loop=True, rate=0.5, speed=0)
    return {"id": f"general{i}", "name": f"Unused{i}"}


def body_parts(radius, kinematic=True):
    parts = []
    if kinematic:
        parts.append({"type": "Rigidbody2D", "fields": {"body_type": 1, "fixed_rotation": True}})
    parts.append({"type": "CircleCollider2D", "fields": {"radius": radius}})
    # The capsule only sizes the path agent and the contact weapon; it takes no contacts.
    parts.append({"type": "CapsuleCollider2D", "enabled": False,
                  "fields": {"size": [radius * 2, radius * 2.5]}})
    parts.append({"type": "ClipPlayer"})
    return parts


def unit_fields(row, kind):
    return {"guai_leixing": row, "guai_npc_shuxing": kind,
            "idle": [{"clip": CLIPS["idle"]}], "run": [{"clip": CLIPS["run"]}],
            "attack": [{"clip": CLIPS["attack"]}], "die": [{"clip": CLIPS["die"]}]}


def character(row):
    """A character of unit row `row`: the unit, its picture and the tile carrier that makes
    the ground follow it."""
    return {"id": f"character{row}", "name": f"Character{row}", "tag": "Player", "layer": PLAYER,
            "components": body_parts(0.4) + [
                {"type": "diren_shuxing", "fields": unit_fields(row, 1)}],
            "children": [
                sprite("survivor/hero", None, 0, [1.3, 1.3, 1]),
                {"name": "TileCarrier", "layer": CARRIER,
                 "components": [{"type": "Rigidbody2D",
                                 "fields": {"body_type": 1, "fixed_rotation": True}},
                                {"type": "CircleCollider2D",
                                 "fields": {"radius": 0.25, "is_trigger": True}},
                                {"type": "chuangjian_tile"}]}]}


def monster(tier):
    row = 100 + tier
    scale = 1.6 if tier >= 11 else 1.1 + 0.04 * tier
    return {"id": f"monster{tier}", "name": f"Monster{tier}", "layer": MONSTER,
            "components": body_parts(0.4 * scale) + [
                {"type": "PathAgent"},
                {"type": "diren_shuxing", "fields": unit_fields(row, 0)}],
            "children": [sprite("survivor/monster", TIER_COLOURS[tier], 0, [scale, scale, 1])]}


def spell(k):
    """Spell template k of `zidanyuzhiti`: a trigger and a picture; the spell maker sets the
    layer and the record."""
    look = [("survivor/bolt", [1, 0.9, 0.6, 1], [1.4, 0.7, 1]),
            ("survivor/orb", [1, 0.5, 0.2, 1], [0.7, 0.7, 1]),
            ("survivor/orb", [0.5, 0.8, 1, 1], [0.6, 0.6, 1]),
            ("survivor/bolt", [0.7, 1, 0.5, 1], [0.8, 0.4, 1]),
            ("survivor/orb", [0.9, 0.5, 1, 1], [0.5, 0.5, 1]),
            ("survivor/orb", [1, 1, 0.5, 1], [0.6, 0.6, 1])][k]
    return {"id": f"spell{k}", "name": f"Spell{k}", "layer": PLAYER_WEAPON,
            "components": [{"type": "Rigidbody2D", "fields": {"body_type": 1,
                                                              "fixed_rotation": True}},
                           {"type": "CircleCollider2D", "fields": {"radius": 0.3,
                                                                   "is_trigger": True}},
                           {"type": "mofa_shuxing"}],
            "children": [sprite(look[0], look[1], 20, look[2])]}


def area(k):
    """Area template k of `fanwei_yuzhiti`; entry 4 is the effect of every area hit."""
    return {"id": f"area{k}", "name": f"Area{k}", "layer": PLAYER_WEAPON,
            "components": [{"type": "Rigidbody2D", "fields": {"body_type": 1,
                                                              "fixed_rotation": True}},
                           {"type": "CircleCollider2D", "fields": {"radius": 0.5,
                                                                   "is_trigger": True}},
                           {"type": "mofa_shuxing"}],
            "children": [sprite("survivor/area", [1, 0.6, 0.3, 0.8], 15)]}


def summon(k, row, kind, name):
    """Summon or altar body k of `yongbing`."""
    look = sprite("survivor/altar", None, 0) if kind >= 4 else \
        sprite("survivor/orb", [0.7, 0.9, 1, 1], 0, [0.6, 0.6, 1], oid=f"summon{k}_picture")
    fields = unit_fields(row, kind)
    if kind < 4:
        fields["xiaojian"] = f"summon{k}_picture"
    t = {"id": f"summon{k}", "name": name, "layer": PLAYER,
         "components": body_parts(0.35) + [{"type": "diren_shuxing", "fields": fields}],
         "children": [look]}
    if kind >= 4:
        # The body itself is hidden at start; this picture stays to show where the altar stands.
        t["children"].append(sprite("survivor/altar", None, 0, name="Stone"))
    return t


def templates():
    """(templates, hub template fields)."""
    general = [general_template(i) for i in range(18)]
    characters = [character(r) for r in CHARACTER_ROWS]
    monsters = [monster(t) for t in MONSTER_TIERS]
    spells = [spell(k) for k in range(SPELL_TEMPLATES)]
    areas = [area(k) for k in range(AREA_TEMPLATES)]
    yongbing = [{"id": "summon0", "name": "NoSummon"},
                summon(1, 140, 2, "SwordSpirit"), summon(2, 141, 3, "Ghost")]
    for k, row in ALTAR_BODIES.items():
        kind = {280: 4, 281: 4, 282: 5, 283: 6}[row]
        yongbing.append(summon(k, row, kind, f"Altar{row}"))
    fields = {"yibanyuzhiti": [t["id"] for t in general],
              "guaiyuzhiti": [t["id"] for t in monsters],
              "playeryuzhiti": [t["id"] for t in characters],
              "zidanyuzhiti": [t["id"] for t in spells],
              "fanwei_yuzhiti": [t["id"] for t in areas],
              "yongbing": [t["id"] for t in yongbing]}
    return general + characters + monsters + spells + areas + yongbing, fields
