#!/usr/bin/env python3
"""Regenerates the sample designer tables of both mode hubs.

Run from anywhere: python3 content/tables/generate.py
With --check, writes nothing and exits with status 1 when a table file differs from what the
script would write (for a review or a CI step).
Writes content/tables/dungeon/*.tsv and content/tables/survivor/*.tsv (sixteen slots each).
Rows are separated by line feeds, cells by tabs; no file ends with a line feed (that would add a
row with one empty cell). Texts may not hold tabs, line feeds or double quotes (the two-level
reader drops double quotes). Numbers use a point as the decimal separator.

The numbers are first playable samples; the translation texts live in texts.py beside this file.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep content/tables free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts  # noqa: E402
import dungeon_attack_rows  # noqa: E402
from dungeon_rewards import reward_rows  # noqa: E402
import dungeon_fight_rows  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def fmt(v):
    """A cell text: integers without a point, reals in short decimal form."""
    if isinstance(v, str):
        return v
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, int) or float(v).is_integer():
        return str(int(v))
    return repr(float(v))


CHECK = "--check" in sys.argv[1:]
STALE = []


def write(mode, name, rows):
    path = os.path.join(HERE, mode, name)
    lines = []
    for r, row in enumerate(rows):
        cells = [fmt(c) for c in row]
        for c, cell in enumerate(cells):
            if any(ch in cell for ch in "\t\n\r\""):
                raise ValueError(f"{name} row {r} column {c}: forbidden character in {cell!r}")
        lines.append("\t".join(cells))
    text = "\n".join(lines)
    if CHECK:
        try:
            with open(path, encoding="utf-8", newline="") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(os.path.relpath(path, HERE))
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def grid(count, width, fill=0):
    return [[fill] * width for _ in range(count)]


# ---------------------------------------------------------------------------------------------
# Dungeon

D_UNIT_COLS = 73
D_SKILL_COLS = 200
D_SKILL_ROWS = 707


def dungeon_units():
    rows = grid(170, D_UNIT_COLS)
    rows[0] = ["name"] + [f"c{c}" for c in range(1, D_UNIT_COLS)]
    for k in range(1, 170):
        rows[k][0] = f"unused{k}"
    # Characters, kinds 9 to 16: damage, health, attack interval s, move speed, crit chance and
    # crit multiplier of hits taken, heal per attack start, lifesteal.
    characters = [
        ("Warden", 60, 1500, 0.55, 6.0, 0.08, 1.4, 4, 0.0),
        ("Gunner", 75, 1000, 0.40, 6.5, 0.12, 1.5, 0, 0.02),
        ("Mystic", 90, 900, 0.65, 6.0, 0.10, 1.6, 8, 0.0),
        ("Duelist", 85, 1100, 0.35, 7.0, 0.15, 1.5, 0, 0.05),
        ("Ranger", 70, 950, 0.45, 7.5, 0.10, 1.5, 2, 0.0),
        ("Brute", 110, 1800, 0.80, 5.5, 0.05, 1.3, 6, 0.03),
        ("Seer", 100, 850, 0.60, 6.2, 0.12, 1.7, 10, 0.0),
        ("Phantom", 95, 800, 0.30, 8.0, 0.20, 1.8, 0, 0.08),
    ]
    for i, (name, dmg, hp, interval, speed, crit, crit_x, heal, steal) in enumerate(characters):
        k = 9 + i
        r = rows[k]
        r[0] = name
        r[1] = dmg                    # base damage
        r[2] = hp                     # maximum health
        r[3] = interval               # attack interval s
        r[4] = speed                  # move speed
        r[5], r[6] = 0, 3             # melee range
        r[7], r[8] = 0, 12            # ranged range
        r[9] = 5                      # chase time
        r[12] = 1                     # side: player
        r[13] = 1
        r[14], r[15] = crit, crit_x   # crit chance and multiplier of hits taken
        r[16], r[17] = heal, steal    # heal per attack start, lifesteal
        r[23] = "0"                   # no meteor skills
        r[30], r[31], r[32], r[33] = 0, 0, 1, 1
        r[42] = 407 + (i % 3)         # one start skill (the character card shows it)
        r[50], r[51], r[52] = 6, 2, 0  # ranged release: template, type row, buff row
        # Step triples (template, type row, buff row): step 0 = 69-71, 1 = 57-59, ...
        for col, (tpl, typ) in zip((69, 57, 60, 63, 66), ((5, 1), (5, 1), (6, 2), (7, 3), (10, 4))):
            r[col], r[col + 1], r[col + 2] = tpl, typ, 0
        r[72] = 0
    for k in range(50, 170):  # monsters: pool bands of chapters 0 to 4 and the bosses
        r = rows[k]
        chapter = min((k - 50) // 24, 4)
        boss = 146 <= k <= 150
        r[0] = f"{'Boss' if boss else 'Monster'}{k}"
        r[1] = 20 + 8 * chapter + (30 if boss else 0)
        r[2] = (300 + 150 * chapter) * (4 if boss else 1)
        r[3] = 1.5 if boss else 2.0
        r[4] = 3 + (k % 3) * 0.5
        r[5], r[6] = 0, 2.5
        r[7], r[8] = 0, 10 if k % 2 else 0
        r[9] = 6
        r[11] = 1 if k % 8 == 7 else 0  # some fly
        r[12] = 0                        # side: monster
        r[13] = 1
        r[14], r[15] = 0.05, 1.5
        r[23] = "0"
        r[24] = 1 if boss else 0
        r[25] = 1 if boss else 0
        r[26] = 10 + chapter
        r[30], r[31], r[32], r[33] = 2, 0.5, 3, 0.8
        r[50], r[51], r[52] = (7, 8, 0) if k % 2 else (0, 0, 0)
        for col in (69, 57, 60, 63, 66):
            r[col], r[col + 1], r[col + 2] = 0, 7, 0
        r[72] = 0.5 if boss else 0
    # Named monsters of the first band and the first boss: damage, health, attack interval s,
    # move speed, melee max, ranged min and max, flying, crit chance taken, lifesteal, heal per
    # attack start, knock-back, cannot be stunned, size ratio.
    named = {
        50: ("Bog slime", 18, 260, 1.8, 2.5, 1.8, 0, 0, 0, 0.05, 0, 0, 0, 0, 0.0),
        51: ("Goblin raider", 24, 320, 1.4, 4.0, 2.2, 0, 0, 0, 0.08, 0, 0, 0, 0, 0.0),
        52: ("Bone archer", 16, 220, 2.2, 3.0, 1.5, 4, 11, 0, 0.05, 0, 0, 0, 0, 0.0),
        53: ("Cave bat", 12, 160, 1.0, 5.5, 1.5, 0, 0, 1, 0.10, 0, 0, 0, 0, -0.2),
        54: ("Stone brute", 40, 700, 2.8, 2.0, 2.8, 0, 0, 0, 0.02, 0, 0, 1, 1, 0.3),
        55: ("Fire imp", 20, 280, 1.6, 3.6, 1.6, 3, 9, 0, 0.06, 0.1, 0, 0, 0, 0.0),
        146: ("Cinder king", 65, 1900, 1.3, 3.2, 3.5, 0, 12, 0, 0.03, 0.05, 20, 1, 1, 0.8),
    }
    for k, (name, dmg, hp, interval, speed, melee, rmin, rmax, fly, crit, steal, heal, knock,
            no_stun, size) in named.items():
        r = rows[k]
        r[0] = name
        r[1], r[2], r[3], r[4] = dmg, hp, interval, speed
        r[5], r[6], r[7], r[8] = 0, melee, rmin, rmax
        r[11] = fly
        r[14], r[15] = crit, 1.5
        r[16], r[17] = heal, steal
        r[24], r[25] = knock, no_stun
        r[50], r[51], r[52] = (7, 8, 0) if rmax else (0, 0, 0)
        r[72] = size
    return rows


def dungeon_skills():
    rows = grid(D_SKILL_ROWS, D_SKILL_COLS)
    for i in range(D_SKILL_ROWS):
        rows[i][0] = i
        rows[i][1] = f"skill{i}"
        rows[i][20] = 100  # chance: a merge and an apply always take it
    rows[0][1] = "none"
    dungeon_attack_rows.add_rows(rows)

    def typ(i, name, speed, life, damage=0.0, radius=0.0, mode=1, **attrs):
        r = rows[i]
        r[1] = name
        r[2], r[3], r[6], r[9], r[7] = speed, life, damage, radius, mode
        for key, v in attrs.items():
            r[int(key[1:])] = v

    # Player combo and ranged types, monster shot types.
    typ(1, "slash", 24, 0.4, damage=1, a50=0.2)
    typ(2, "bolt", 30, 1.5, damage=1, a57=4, a58=1)
    typ(3, "wave", 18, 0.8, damage=1.2, radius=2, a48=1)
    typ(4, "burst", 22, 1.0, damage=1.5, radius=3, a35=2)
    typ(7, "claw", 20, 0.3, damage=1)
    typ(8, "spit", 12, 2.5, damage=1, a69=0.6)
    typ(6, "charge cannon", 40, 1.2, damage=3)
    typ(15, "rune sparks", 0, 1, damage=2, a50=0.25, a68=0.5, a81=1)
    typ(98, "spin shot", 16, 1.5, damage=0.8)
    typ(116, "follow-up ball", 14, 2, a23=1)
    typ(118, "roll shield", 0, 1.5)
    typ(138, "spinning shot", 16, 1.5, damage=0.5)
    typ(139, "auto aim", 0, 0, a23=0.5)
    rows[123][1] = "revenge growth"
    rows[137][1] = "pulse period"
    rows[137][82] = 2.0
    rows[283][1] = "spike trap"
    rows[283][6] = 30
    for i in (407, 408, 409, 418):
        rows[i][6] = 5
    # Mutation buffs and telegraphed casts: col 83 is both a template index and a skill row.
    for i in (61, 62, 63, 64, 65, 66, 128, 133, 134):
        rows[i][1] = f"mutation buff {i}"
        rows[i][6] = 0.1
    for i in (119, 120, 121, 124, 126, 127, 129, 132, 135, 140, 141, 142):
        r = rows[i]
        r[1] = f"cast {i}"
        r[82], r[83], r[84], r[85], r[86] = 10, 10, 8, 0, 3
    rows[10][1] = "cast buff"
    rows[10][6] = 20
    reward_rows(rows)  # reward pool 170-670 and the task-result card 706
    return rows


def dungeon_items():
    rows = grid(551, 40)
    rows[0] = ["name"] + [f"c{c}" for c in range(1, 40)]
    races = texts.D_RACES
    for i in range(1, 551):
        r = rows[i]
        r[0] = f"item{i}"
        r[2] = races[(i - 2) // 3 % len(races)] if i % 3 == 2 and i <= 71 else "0"
        r[11] = f"Item {i}"
        r[13] = 1 if i % 2 else 0
        r[18] = 100 + i
        for col in (15, 36, 35, 37, 21, 22, 23, 25, 26, 27):
            r[col] = "0"
    # Skill-book items 394-399: a start skill (list 0, column 15) and an on-hit buff (list 3,
    # column 37).
    for n, i in enumerate(range(394, 400)):
        rows[i][15] = f"{407 + n % 3}"
        rows[i][37] = f"{407 + (n + 1) % 3}#0#418"
    return rows


def dungeon_levels():
    rows = grid(41, 12)
    rows[0] = ["level"] + [f"c{c}" for c in range(1, 12)]
    # Roll runes k = 0..9 in rows 31..40: cap, step, divisor (0 = no growth).
    runes = [(6, 0.5, 2), (3, 0.25, 2), (2, 0.2, 3), (2, 0.1, 2), (5, 0.5, 2),
             (0, 0, 0), (5, 0.5, 2), (0.8, 0.05, 3), (6, 1, 3), (4, 0.5, 2)]
    for k, (cap, step, div) in enumerate(runes):
        rows[31 + k][0] = f"rune{k}"
        rows[31 + k][9], rows[31 + k][10], rows[31 + k][11] = cap, step, div
    return rows


def stub(name):
    return [[name, "0"]]


def dungeon():
    units, skills = dungeon_fight_rows.extend(dungeon_units(), dungeon_skills())
    write("dungeon", "00_units.tsv", units)
    write("dungeon", "01_clips.tsv", stub("clips"))
    write("dungeon", "02_items.tsv", dungeon_items())
    write("dungeon", "03_levels.tsv", dungeon_levels())
    write("dungeon", "04_unused.tsv", stub("unused"))
    write("dungeon", "05_skills.tsv", skills)
    write("dungeon", "06_sets.tsv", stub("sets"))
    for slot in (8, 9, 10, 11):
        write("dungeon", f"{slot:02d}_order{slot - 7}.tsv", [["0#0#0", "0"]])
    en, zh = texts.dungeon_rows("en"), texts.dungeon_rows("zh")
    write("dungeon", "07_lang1_zh-Hans.tsv", zh)
    write("dungeon", "12_lang5_en.tsv", en)
    write("dungeon", "13_lang2-3_en.tsv", en)
    write("dungeon", "14_lang4_en.tsv", en)
    write("dungeon", "15_lang0_en.tsv", en)


# ---------------------------------------------------------------------------------------------
# Survivor

from survivor_tables import survivor_skills, survivor_units  # noqa: E402


def survivor():
    write("survivor", "00_units.tsv", survivor_units())
    for slot, name in ((1, "01_stub.tsv"), (2, "02_stub.tsv"), (3, "03_stub.tsv"),
                       (4, "04_unused.tsv"), (6, "06_stub.tsv"), (12, "12_unused.tsv"),
                       (14, "14_unused.tsv")):
        write("survivor", name, stub(f"slot{slot}"))
    write("survivor", "05_skills.tsv", survivor_skills())
    for slot in (8, 9, 10, 11):
        write("survivor", f"{slot:02d}_order{slot - 7}.tsv", [["0#0#0", "0"]])
    write("survivor", "07_lang0_en.tsv", texts.survivor_rows("en"))
    write("survivor", "13_lang1_zh-Hans.tsv", texts.survivor_rows("zh"))
    write("survivor", "15_lang2_en.tsv", texts.survivor_rows("en"))


if __name__ == "__main__":
    dungeon()
    survivor()
    if STALE:
        print("out of date: " + ", ".join(STALE))
        sys.exit(1)
