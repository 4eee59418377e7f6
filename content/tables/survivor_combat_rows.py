"""Survivor spell rows that look and play differently, one for each character's own spell
(unit column 26 of characters 9 to 16), imported by survivor_tables.py.

Each row sets only the attributes of its kind of play and keeps the offer attributes (28, 30, 36)
of the base rows:
- 1 Firebolt: a straight projectile at a random monster in range (targeting mode 0 without a
  tracking window), from the caster's centre;
- 2 Seeker: a homing projectile (mode 0 with a 3 s tracking window) that halves the speed of
  what it hits for 2 s;
- 5 Ricochet: homing, and bouncing on to three further monsters;
- 6 Orbit blades: three blades on slot ring 1 that turn with the player's orbit angle (mode 4),
  hitting again every 0.4 s;
- 7 Beam: a beam from the player to its slot circle point, redrawn every frame (kind 5);
- 8 Nova: a persistent area that stays on a random monster (origin mode 5, aim = origin) and
  burns what it hits for 2 a second over 3 s;
- 9 Ghost call: summons a ghost for 12 s (kind 2, altar and summon template 2);
- 10 Sweep: a screen-wide strip along the bottom of the view (mode 5).
Spell templates (attribute 59): 0 bolt, 1 orb (from survivor_templates.py), 6 beam, 7 strip,
8 orbit blade, 9 seeker, 10 nova (survivor_combat_scene.py).
"""

# Attribute indices.
DAMAGE, REHIT, AREA, SPEED, LIFE, COPIES = 3, 4, 5, 6, 7, 8
PERSISTENT, WINDOW, MODE, SLOT, AIM, ORIGIN = 10, 11, 12, 14, 15, 16
PIERCE, BOUNCE, RATIO = 21, 22, 25
SUMMON, PERIOD, KIND, TEMPLATE = 33, 34, 35, 59
# Buff attributes: what a hit leaves on the monster it hits.
DURATION, TICK, SPEED_FACTOR = 40, 51, 43

SPELLS = {
    1: ("Firebolt", {DAMAGE: 14, REHIT: 0.5, AREA: 1, SPEED: 11, LIFE: 2, COPIES: 1, WINDOW: 0,
                     MODE: 0, SLOT: 0, AIM: 0, ORIGIN: 6, PERIOD: 1.1, KIND: 3, TEMPLATE: 0}),
    2: ("Seeker", {DAMAGE: 12, REHIT: 0.5, AREA: 0.9, SPEED: 7, LIFE: 3, COPIES: 1, WINDOW: 3,
                   MODE: 0, SLOT: 0, AIM: 0, ORIGIN: 6, PERIOD: 1.4, KIND: 3, TEMPLATE: 9,
                   DURATION: 2, SPEED_FACTOR: -0.5}),
    5: ("Ricochet", {DAMAGE: 10, REHIT: 0.5, AREA: 1, SPEED: 9, LIFE: 3, COPIES: 1, WINDOW: 5,
                     MODE: 0, SLOT: 0, AIM: 0, ORIGIN: 6, BOUNCE: 3, PERIOD: 2, KIND: 3,
                     TEMPLATE: 1}),
    6: ("Orbit blades", {DAMAGE: 8, REHIT: 0.4, AREA: 1, SPEED: 0, LIFE: 6, COPIES: 3,
                         PERSISTENT: 1, WINDOW: 99999, MODE: 4, SLOT: 1, AIM: 3, ORIGIN: 6,
                         PERIOD: 7, KIND: 3, TEMPLATE: 8}),
    7: ("Beam", {DAMAGE: 6, REHIT: 0.25, AREA: 1, SPEED: 0, LIFE: 1.5, COPIES: 1, PERSISTENT: 1,
                 WINDOW: 0, MODE: 6, SLOT: 0, AIM: 4, ORIGIN: 6, PERIOD: 2.5, KIND: 5,
                 TEMPLATE: 6}),
    8: ("Nova", {DAMAGE: 9, REHIT: 0.5, AREA: 2.5, SPEED: 0, LIFE: 1.2, COPIES: 1, PERSISTENT: 1,
                 WINDOW: 0, MODE: 6, SLOT: 0, AIM: 3, ORIGIN: 5, PERIOD: 3, KIND: 3,
                 TEMPLATE: 10, DURATION: 3, TICK: 2}),
    9: ("Ghost call", {SUMMON: 2, PERIOD: 12, KIND: 2, TEMPLATE: 0}),
    10: ("Sweep", {DAMAGE: 7, REHIT: 0.6, AREA: 1, SPEED: 0, LIFE: 1.5, COPIES: 1,
                   PERSISTENT: 1, WINDOW: 0, MODE: 5, SLOT: 0, AIM: 3, ORIGIN: 6, PERIOD: 5,
                   KIND: 3, TEMPLATE: 7}),
}


def skills(rows):
    for i, (name, attrs) in SPELLS.items():
        r = rows[i]
        r[2] = name
        for c in (DAMAGE, REHIT, AREA, SPEED, LIFE, COPIES, PERSISTENT, WINDOW, MODE, SLOT, AIM,
                  ORIGIN, PIERCE, BOUNCE, SUMMON, DURATION, TICK, SPEED_FACTOR):
            r[c] = 0
        r[RATIO] = 0 if attrs.get(KIND) == 2 else 1
        for c, v in attrs.items():
            r[c] = v
