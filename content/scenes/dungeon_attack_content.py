"""The dungeon's attack and combat-effect content for scene generators: the attack templates of
the hub list `zidan_yuzhiti` (bullets of every kind the designer tables name), the general
effect templates that the combat effects copy (death burst, staggered hit, area ring, rebound
marker, cast marker, damage numbers) and the positional clip bank with our synthesised sounds.

Attack templates by index (`zidan_yuzhiti`):
  0 no shot (carries no attack component: a launch plays only its sound)
  1 arrow, 2 homing orb, 3 splitting fireball, 4 bouncing ball,
  5 slash (the player's short melee shot), 6 bolt (the player's ranged shot),
  7 spit (the monsters' ranged shot), 8 blast shell (its records blast where it lands),
  9 claw (the monsters' short melee shot), 10 burst and follow-up ball, 11 spinning shot,
  12 to 15 arrows for further table rows.
What a shot does (speed, life, homing, splits, piercing, wall rebounds) comes from the type row
that launches it; the templates give its look, size and hit effect, and 4 its bounce."""

# Colours (RGB) of the shots and effects.
ARROW = [0.95, 0.85, 0.55]
VIOLET = [0.75, 0.45, 1.0]
ORANGE = [1.0, 0.55, 0.15]
GREEN = [0.45, 1.0, 0.45]
WHITE = [1.0, 1.0, 1.0]
CYAN = [0.35, 0.9, 1.0]
SPIT = [0.75, 0.95, 0.2]
RED = [1.0, 0.3, 0.2]

# Sprite pictures are 100 pixels a unit: the ring (128 px) spans 1.28 units at scale 1.
RING_TO_UNIT_DIAMETER = 1 / 1.28

# (name, sprite, colour, radius, picture scale, bounce)
SHOTS = [
    ("NoShot", None, None, 0, 0, False),
    ("Arrow", "dungeon/arrow", ARROW, 0.2, 2.0, False),
    ("HomingOrb", "dungeon/orb", VIOLET, 0.3, 2.6, False),
    ("SplitFireball", "dungeon/orb", ORANGE, 0.35, 3.0, False),
    ("BouncingBall", "dungeon/orb", GREEN, 0.3, 2.6, True),
    ("Slash", "dungeon/spark", WHITE, 0.6, 4.0, False),
    ("Bolt", "dungeon/orb", CYAN, 0.25, 2.2, False),
    ("Spit", "dungeon/orb", SPIT, 0.3, 2.4, False),
    ("BlastShell", "dungeon/orb", RED, 0.35, 3.0, False),
    ("Claw", "dungeon/spark", RED, 0.5, 3.5, False),
    ("Burst", "dungeon/orb", WHITE, 0.3, 2.6, False),
    ("SpinningShot", "dungeon/spark", ORANGE, 0.3, 2.8, False),
] + [(f"Arrow{k}", "dungeon/arrow", ARROW, 0.2, 2.0, False) for k in range(12, 16)]


def sprite(oid, picture, colour, scale, order=4, alpha=1.0):
    """A child lying flat on the ground (the picture's +y along the parent's forward)."""
    return {"id": oid, "name": "Look", "rotation": [90, 0, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": picture, "color": colour + [alpha],
                                       "sorting_order": order}}]}


def particles(duration, lifetime, size, speed=0.0, loop=False, rate=None, awake=True):
    main = {"duration": duration, "loop": loop, "start_lifetime": lifetime, "start_size": size,
            "start_speed": speed, "play_on_awake": awake}
    fields = {"main": main}
    if rate is not None:
        fields["emission"] = {"rate_over_time": rate}
    return {"type": "ParticleSystem", "fields": fields}


def shot_template(index):
    name, picture, colour, radius, scale, bounce = SHOTS[index]
    oid = f"shot{index}"
    if picture is None:
        return {"id": oid, "name": name}
    return {"id": oid, "name": name, "components": [
        {"type": "Rigidbody2D", "fields": {"body_type": 1, "gravity_scale": 0,
                                           "fixed_rotation": True}},
        {"type": "CircleCollider2D", "fields": {"radius": radius, "is_trigger": True, "depth": 1}},
        {"type": "SphereCollider", "fields": {"radius": radius, "is_trigger": True}},
        {"type": "Rigidbody3D", "fields": {"is_kinematic": True, "use_gravity": False,
                                           "freeze_rotation": True}},
        # The fade-out: the death stops the loop and lets this run out three times faster.
        particles(0.6, 0.2, 0.06 * scale, loop=True, rate=20),
        {"type": "zidan_shuxing", "fields": {"hitPrefab": "hit_spark", "bounce": bounce}}],
        "children": [sprite(f"{oid}_look", picture, colour, scale)]}


def hit_spark():
    """The hit effect every shot spawns where it hits."""
    return {"id": "hit_spark", "name": "HitSpark",
            "components": [particles(0.3, 0.3, 0.35, speed=3, rate=40)],
            "children": [sprite("hit_spark_look", "dungeon/spark", [1, 0.95, 0.7], 1.2, 6)]}


def attack_templates():
    """Every attack template and the hit effect they share."""
    return [shot_template(i) for i in range(len(SHOTS))] + [hit_spark()]


def attack_template_ids():
    """The hub list `zidan_yuzhiti`."""
    return [f"shot{i}" for i in range(len(SHOTS))]


def number(i, colour, size):
    """A damage number: it floats up and fades after 0.9 s; its label shows the amount."""
    return {"name": f"Number{i}", "components": [
        {"type": "FloatingNumber", "fields": {"lifetime": 0.9, "group_limit": 4}},
        {"type": "Label", "fields": {"text": "0", "font_size": size, "color": colour + [1]}}]}


def ring_effect(i, name, colour, duration, alpha=0.9):
    """A ring on the ground whose diameter is twice the object's scale, with a particle burst
    that sets its lifetime."""
    return {"name": name, "components": [particles(duration, duration * 0.5, 0.08, speed=3,
                                                    rate=24)],
            "children": [sprite(f"general{i}_look", "dungeon/ring", colour,
                                2 * RING_TO_UNIT_DIAMETER, 2, alpha)]}


# General templates that the combat effects copy, by index of `yibanyuzhiti`.
EFFECTS = {
    # The pooled death burst: particles only, so that a finished effect shows nothing.
    2: {"name": "DeathBurst", "components": [
        particles(0.8, 0.6, 0.6, speed=4, rate=60, awake=False),
        {"type": "wangge_lizi"}]},
    6: {"name": "StaggeredHit", "components": [particles(0.5, 0.4, 0.4, speed=2, rate=30)],
        "children": [sprite("general6_look", "dungeon/spark", [1, 0.85, 0.3], 1.6, 6)]},
    20: ring_effect(20, "AreaBlast", [1, 0.45, 0.15], 0.6),
    25: ring_effect(25, "Ring", [1, 1, 1], 1.0, 0.6),
    26: {"name": "PickupBurst", "components": [particles(0.6, 0.5, 0.3, speed=3, rate=40)]},
    52: ring_effect(52, "CastMarker", [0.6, 0.8, 1], 0.8, 0.7),
    55: {"name": "ReboundMarker",
         "children": [sprite("general55_look", "dungeon/ring", [0.4, 0.8, 1],
                             2 * RING_TO_UNIT_DIAMETER, 2, 0.8)]},
    61: ring_effect(61, "SharedDamageArea", [0.8, 0.4, 1], 0.5, 0.6),
    # Numbers: on monsters plain white (code 5 and above) or pale (0 to 4), crits orange, heals
    # green; on the player or a pet plain red, crits deep red.
    1: number(1, [1, 1, 1], 30),
    22: number(22, [1, 0.6, 0.1], 40),
    23: number(23, [0.4, 1, 0.45], 30),
    67: number(67, [0.85, 0.85, 0.85], 26),
    68: number(68, [1, 0.6, 0.1], 36),
    69: number(69, [0.4, 1, 0.45], 26),
    70: number(70, [1, 0.3, 0.25], 30),
    71: number(71, [0.9, 0.1, 0.1], 40),
}


def effect_template(i, template):
    """General template i with the combat effect content where there is one; `template` (the
    generator's own entry for i) otherwise."""
    if i not in EFFECTS:
        return template
    return dict(EFFECTS[i], id=f"general{i}")


# Positional clips (`hit_kaishi`) by number: a shot sound everywhere, and the hits, the monster
# attack start, the death, the area blast, the second launch sound, the roll and the coins.
SOUND_COUNT = 80
SOUNDS = {2: "dungeon_attack_start", 3: "dungeon_hit", 4: "dungeon_hit", 5: "coin",
          53: "dungeon_second_shot", 57: "dungeon_hit", 72: "roll", 73: "dungeon_death",
          75: "dungeon_blast"}


def clip_bank():
    """The clip bank object: positional clips 0 to 79, interface clips 0 to 26."""
    hits = [f"sounds/{SOUNDS.get(k, 'dungeon_shot')}.json" for k in range(SOUND_COUNT)]
    return {"id": "soundbank", "name": "SoundBank",
            "components": [{"type": "jianzao_shuxing",
                            "fields": {"hit_kaishi": hits,
                                       "ui_kongzhi_shengyin": ["sounds/click.json"] * 27}}]}
