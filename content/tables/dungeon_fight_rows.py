"""Rows of the dungeon's fighting units and their attacks, laid over the sample tables by
generate.py: the reach of the named monsters (the distance bands their attack choice reads),
the Warden's combo steps and the monsters' shots, with the skill rows of those attacks."""

# Skill rows of the fight's attacks: name, speed, life s, damage attribute, area radius,
# extra attributes (35 extra shots, 48 piercing, 68 size, 69 warning time).
ATTACKS = {
    20: ("warden cleave", 24, 0.35, 1.0, 0, {}),
    21: ("warden thrust", 30, 0.45, 1.1, 0, {48: 1}),
    22: ("warden sweep", 20, 0.5, 1.2, 1.5, {35: 2}),
    23: ("warden whirl", 18, 0.6, 1.3, 2, {68: 0.5}),
    24: ("warden finisher", 26, 0.6, 1.6, 2.5, {35: 4}),
    25: ("bone arrow", 16, 1.4, 1.0, 0, {}),
    26: ("imp fire spit", 11, 1.6, 1.0, 1, {69: 0.4}),
    27: ("cinder bolt", 14, 2.0, 1.2, 2, {35: 2, 69: 0.6}),
}


def extend(units, skills):
    """Writes the fight rows into the unit rows and skill rows; returns both."""
    for i, (name, speed, life, damage, radius, extra) in ATTACKS.items():
        r = skills[i]
        r[1] = name
        r[2], r[3], r[6], r[9] = speed, life, damage, radius
        r[7] = 1  # straight flight
        for c, v in extra.items():
            r[c] = v
    # Warden (9): one attack row per combo step (template, type row, buff row).
    for col, (tpl, typ) in zip((69, 57, 60, 63, 66), ((5, 20), (5, 21), (6, 22), (7, 23),
                                                      (10, 24))):
        units[9][col], units[9][col + 1], units[9][col + 2] = tpl, typ, 0
    # Goblin raider (51): pounces from 3 to 7 units away, strikes closer in.
    units[51][7], units[51][8] = 3, 7
    # Stone brute (54): jumps from 2 to 6 units away.
    units[54][7], units[54][8] = 2, 6
    # Bone archer (52), fire imp (55) and the cinder king (146) shoot their own rows.
    for k, typ in ((52, 25), (55, 26), (146, 27)):
        units[k][50], units[k][51], units[k][52] = 7, typ, 0
    return units, skills
