"""The survivor table set's unit rows (slot 0) and skill rows (slot 5), imported by generate.py.

Other survivor generator modules add their own rows: each module named in EXTENSIONS may define
units(rows) and skills(rows), which change the rows in place after the rows below are made.

What a first playable level reads:
- unit rows: characters 9 to 16 (kind 1), the base character 99, monsters of tiers 1 to 8 (rows
  101 to 108) and their elites 11 to 17 (rows 111 to 117), all spawned on the band just outside
  the view (spawn kind 1) and chasing the player (attack mode 0); the follower weapon 140 and the
  ghost 141 summoned by spells 12 and 13; the altar bodies 280 to 283 of altar types 304, 305,
  307 and 308; the no-drop kind 289;
- skill rows: the spell pool 1, 2, 5 to 21 and spell 4, death spells 80 to 82, passives 189 to
  193, altar types 304, 305, 307, 308 and the altar bodies' own spells 14 to 17, relics 310 to 318
  and 711 to 739, top tier 470 to 492, talents 851 to 875 and the level monster buffs 890 to 895.
"""

import importlib

import texts

S_UNIT_COLS = 44
S_SKILL_COLS = 120
# Generator modules of other parts of the survivor mode, imported by name.
EXTENSIONS = ["survivor_combat_rows", "survivor_talent_rows"]


def _extend(hook, rows):
    for name in EXTENSIONS:
        fn = getattr(importlib.import_module(name), hook, None)
        if fn is not None:
            fn(rows)
    return rows


def grid(count, width, fill=0):
    return [[fill] * width for _ in range(count)]


def survivor_units():
    rows = grid(290, S_UNIT_COLS)
    rows[0] = ["name"] + [f"c{c}" for c in range(1, S_UNIT_COLS)]
    for k in range(1, 290):
        rows[k][0] = f"unused{k}"

    def unit(k, name, kind, **cols):
        r = rows[k]
        r[0] = name
        base = {1: 10, 2: 100, 3: 1, 4: 4, 5: 0.05, 6: 1, 7: 1, 8: 1, 9: 1, 10: 1, 11: 0,
                12: kind, 13: 1, 14: 0.05, 15: 1.5, 16: 1, 17: 1, 18: 0, 19: 1, 20: 1, 21: 0,
                22: 1, 23: 9, 24: 5, 25: 5, 26: 20, 28: 0, 29: 1, 30: 0, 31: 2, 33: 0, 34: 1,
                35: 1, 36: 1, 37: 0, 38: 1, 39: 0.3, 40: 0, 41: 0, 43: 0}
        for c, v in base.items():
            r[c] = v
        for key, v in cols.items():
            r[int(key[1:])] = v

    for i, name in enumerate(["Wanderer", "Archer", "Witch", "Knight", "Monk", "Alchemist",
                              "Hunter", "Oracle"]):
        unit(9 + i, name, 1, c1=10 + 2 * i, c2=400 + 20 * i, c4=4 + 0.2 * i, c11=1,
             c26=[1, 2, 5, 6, 7, 8, 9, 10][i], c40=1, c41=1)
    unit(99, "Base", 1, c26=1)
    # Monsters come from the band outside the view and chase the player; later tiers are
    # faster and tougher, elites three times as tough.
    for tier in list(range(1, 9)) + list(range(11, 18)):
        elite = tier >= 11
        unit(100 + tier, f"Monster tier {tier}", 0, c1=5 + tier, c2=20 * tier * (3 if elite else 1),
             c4=2 + 0.1 * tier, c23=30, c26=80 if tier % 4 == 0 else 0, c28=tier, c29=1,
             c38=3, c39=0.3, c43=1)
    unit(140, "Sword spirit", 2, c1=8, c26=12, c43=0)
    unit(141, "Ghost", 3, c1=6, c26=13, c43=0)
    # Altar bodies: they shoot their own spell at monsters within 8 every 1.2 s.
    for k, (kind, spell) in zip((280, 281, 282, 283), ((4, 14), (5, 15), (6, 16), (4, 17))):
        unit(k, f"Altar body {k}", kind, c3=1.2, c23=8, c26=spell, c43=0)
    unit(289, "Husk", 0, c28=1, c43=1)
    return _extend("units", rows)


def survivor_skills():
    rows = grid(896, S_SKILL_COLS)
    for i in range(896):
        rows[i][0] = i
        rows[i][1] = 0
        rows[i][2] = "-"

    def spell(i, name, **attrs):
        r = rows[i]
        r[2] = name
        for key, v in attrs.items():
            r[int(key[1:])] = v

    names = texts.S_SPELLS
    for n, i in enumerate([1, 2, 4] + list(range(5, 22))):
        spell(i, names[n % len(names)], a3=10 + n, a4=0.5, a5=1, a6=8, a7=2, a8=1, a12=n % 3,
              a25=1, a28=1, a29=0, a30=189 + n % 5, a34=1.5, a35=3, a36=n % 12, a59=n % 6)
    # Spells 12 and 13 summon a follower weapon and a ghost (unit rows 140 and 141 name them).
    rows[12][35], rows[12][33] = 1, 1
    rows[13][35], rows[13][33] = 2, 2
    # The altar bodies' own spells: homing bolts from the altar towards a random monster in
    # range, bouncing once.
    # They are also offered as cards: names of their own, none shared with another offer.
    for i in (14, 15, 16, 17):
        spell(i, names[(i - 2) % len(names)], a3=12, a4=0.5, a5=0.8, a6=10, a7=2, a8=1, a11=5, a12=0,
              a14=0, a15=0, a16=6, a22=1, a25=1, a28=1, a30=189, a34=1.5, a35=3, a36=i % 12,
              a59=0)
    for i in (80, 81, 82):
        spell(i, f"Death burst {i - 79}", a3=15, a5=2, a7=0.5, a25=1, a34=1, a35=3, a59=1)
    for n, i in enumerate(range(189, 194)):
        spell(i, texts.S_PASSIVES[n], a28=1, a35=0, a36=12 + n, a40=0, a55=1, **{f"a{43 + n}": 0.1})
    # Altar types: the body is template 3 to 6 of the hub's `yongbing` list (1 and 2 are the
    # follower weapon and the ghost).
    for i in (304, 305, 307, 308):
        spell(i, f"Altar {i}", a33={304: 3, 305: 4, 307: 5, 308: 6}[i], a35=4 if i != 307 else 5,
              a34=3)
    for i in list(range(310, 319)) + list(range(711, 740)):
        spell(i, f"Relic {i}", a28=0, a35=0, a55=1, a46=0.05, a36=i % 12)
    for i in range(470, 493):
        spell(i, f"Ascended {i}", a28=1, a35=3, a59=2, a84=1, a85=2, a86=5)
    for n, i in enumerate(range(890, 896)):
        spell(i, f"Monster buff level {n}", a40=600, a55=1, a46=0.1 * n)
    return _extend("skills", rows)
