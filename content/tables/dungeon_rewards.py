"""The dungeon's roguelike rewards: skill rows 170 to 670 of the reward pool and the task-result
card 706 (slot 5), with the explanations their cards show, in English and Simplified Chinese.
Imported by generate.py.

A reward's tier comes from the pool block its id lies in (common, uncommon, rare and legendary,
in the order the screens' reward pool lists them) and scales its values 1, 2, 3 and 5 times.
Its kind, the card icon (attribute 89), picks what it improves: 0 damage, 1 blast radius,
2 extra shots, 3 piercing shots, 4 chained hits, 5 homing, 6 split shots, 7 size. Legendary
rewards add damage as well; rare ones apply three times in four (attribute 20), which their
cards show as a chance row. Attribute 90 names the player's buff list the pick is filed in,
81 whom it acts on."""

import texts

# Inclusive id ranges of each tier, as the reward pool lists them.
TIERS = [
    [(170, 178), (300, 312), (400, 411), (460, 471), (521, 530), (570, 581), (631, 641)],
    [(179, 193), (313, 333), (412, 423), (472, 483), (531, 540), (582, 593), (642, 651)],
    [(194, 202), (334, 345), (424, 434), (484, 495), (541, 550), (594, 605), (652, 661)],
    [(203, 225), (346, 367), (435, 447), (496, 507), (551, 560), (606, 617), (662, 670)],
]
SCALE = [1, 2, 3, 5]
# Slot codes in turn: combo step 1 (8), steps 3 to 5 (5, 6, 7), crit (0), low health (1),
# staggered foe (2), roll end (4) and kept picks applied at once (9).
SLOT_CODES = [8, 5, 6, 7, 0, 1, 2, 4, 9]
TASK_CARD = 706

# Explanations (cell 1) of the attribute labels that reward cards show with a heading.
TEXTS = {
    258: (("Blast radius", "Hits also burst around the target"), ("爆炸半径", "命中时在目标周围爆炸")),
    279: (("Extra shots", "More shots fan out with each attack"), ("额外弹体", "每次攻击射出更多扇形弹体")),
    281: (("Group targets", "Shots seek out several foes at once"), ("群体目标", "弹体同时追踪多个敌人")),
    298: (("Split count", "Shots split when they rebound"), ("分裂数量", "弹体反弹时分裂")),
    303: (("Size", "Shots grow larger"), ("体积", "弹体变得更大")),
}


def _kind_values(kind, t):
    """The attributes a reward of `kind` sets at tier scale t."""
    return {0: {6: 4 * t}, 1: {9: 0.5 * t}, 2: {35: t}, 3: {48: 1, 6: 2 * t}, 4: {38: t},
            5: {23: 0.5 * t}, 6: {63: t, 62: 2}, 7: {68: 0.25 * t}}[kind]


def reward_rows(rows):
    """Fills the reward rows of the dungeon skill table `rows` and adds the cards' explanations
    to the dungeon translation texts."""
    for tier, ranges in enumerate(TIERS):
        n = 0
        for lo, hi in ranges:
            for i in range(lo, hi + 1):
                kind = n % 8
                r = rows[i]
                r[1] = f"reward {i}"
                for c, v in _kind_values(kind, SCALE[tier]).items():
                    r[c] = v
                if tier == 3:
                    r[6] = r[6] + 4 * SCALE[tier]
                if tier == 2:
                    r[20] = 75
                r[89] = kind
                r[90] = SLOT_CODES[(n + tier) % len(SLOT_CODES)]
                r[81] = 1 if r[90] in (1, 2) else 0
                n += 1
    card = rows[TASK_CARD]
    card[1] = "task reward"
    card[6], card[35], card[89], card[90] = 10, 1, 2, 9
    texts.DUNGEON.update(TEXTS)
