"""The survivor talents, skill rows 851 to 875, imported by survivor_tables.py.

Each talent's row is the buff that every bought level adds to the player when a level starts:
one stat of its own (the talent button names it and shows what one level adds), attribute 55
set so that the buff lasts the whole run, attribute 87 the maximum level and attribute 88 the
price of each level. Prices rise along the list, from the cheap basics to the run-changing ones.
Talents 874 and 875 carry no stat: their levels are the revive and reroll charges of each run
(the button names the charge).
"""

NEVER_ENDS, MAXIMUM, PRICE = 55, 87, 88

# (stat attribute, gain per level, maximum level, price); the names are the stat texts that
# the hub's stat-row map gives each attribute.
TALENTS = [
    (43, 0.04, 5, 100),    # 851 Move speed
    (56, 0.1, 5, 120),     # 852 Health bonus
    (66, 0.2, 5, 140),     # 853 Pick-up range
    (57, 1, 5, 160),       # 854 Regeneration (health a second)
    (46, 0.05, 5, 180),    # 855 Damage
    (44, 0.05, 5, 200),    # 856 Attack speed
    (65, 0.08, 5, 220),    # 857 Projectile speed
    (62, 0.08, 5, 250),    # 858 Area
    (61, 0.08, 5, 280),    # 859 Duration
    (63, 0.05, 5, 300),    # 860 Cooldown (faster casting)
    (53, 0.03, 5, 330),    # 861 Critical chance
    (52, 0.15, 5, 360),    # 862 Critical damage
    (58, 0.02, 5, 400),    # 863 Dodge
    (45, 1, 5, 450),       # 864 Elemental damage
    (70, 1, 5, 480),       # 865 Physical damage
    (69, 1, 5, 510),       # 866 Summon damage
    (54, 1, 3, 600),       # 867 Armour
    (82, 0.02, 3, 700),    # 868 Damage growth (each further hit of a spell)
    (78, 1, 3, 800),       # 869 First-hit blast (radius)
    (79, 0.3, 3, 900),     # 870 Final blast
    (81, 0.3, 3, 1000),    # 871 Sixth-hit blast
    (71, 1, 2, 1200),      # 872 Pierce
    (72, 1, 2, 1400),      # 873 Bounces
]
REVIVES = (3, 1600)  # 874: revive charges
REROLLS = (5, 1800)  # 875: reroll charges (the last charge of a run is never spent)

NAMES = ["Fleet Foot", "Stout Heart", "Long Reach", "Second Wind", "Hard Hitter", "Quick Cast",
         "Swift Shot", "Wide Sweep", "Lasting Spells", "Short Wait", "Keen Eye", "Deep Cuts",
         "Light Step", "Elementalist", "Brawler", "Summoner", "Thick Hide", "Momentum",
         "Opening Blast", "Parting Blast", "Sixth Strike", "Piercing", "Ricochet", "Last Stand",
         "Fresh Choice"]


def skills(rows):
    for n in range(25):
        r = rows[851 + n]
        r[3:] = [0] * (len(r) - 3)
        r[2] = NAMES[n]
        if n < len(TALENTS):
            stat, gain, most, price = TALENTS[n]
            r[stat] = gain
            r[NEVER_ENDS] = 1
        else:
            most, price = REVIVES if n == 23 else REROLLS
        r[MAXIMUM] = most
        r[PRICE] = price
