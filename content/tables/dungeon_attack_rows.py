"""Skill-table rows of the dungeon's shots (type and buff records, column c = attribute c),
added to the skill table by generate.py. Rows 30 to 39:

  30 arrow: a fast straight shot            31 homing orb: turns toward its target for 3 s
  32 splitting fireball: two splits         33 bouncing ball (template 4 bounces)
  34 blast shell: ends where it lands       35 blast: the buff record a blast shell carries,
                                               25 damage in radius 2.5 where it touches a wall
  36 piercing bolt: rebounds off walls      37 scatter spit: three scattered shots that home
  38 hopping arrow: hops along 3 targets    39 bolt with a second launch sound

Every type row sets its speed (2), life (3), movement mode (7, 0: none) and interval (8), the
hit sound (57, 58) and the launch sound (59, 60) of the positional clip bank."""


def add_rows(rows):
    def typ(i, name, speed, life, hit=3, shot=1, **attrs):
        r = rows[i]
        r[1] = name
        r[2], r[3], r[7], r[8] = speed, life, 0, 1
        r[57], r[58], r[59], r[60] = hit, 1, shot, 0.8
        for key, v in attrs.items():
            r[int(key[1:])] = v

    typ(30, "arrow", 16, 2)
    typ(31, "homing orb", 9, 4, a23=3)
    typ(32, "splitting fireball", 10, 3, a63=2, a8=0.4)
    typ(33, "bouncing ball", 12, 3)
    typ(34, "blast shell", 11, 2.5, hit=0)
    typ(36, "piercing bolt", 14, 3, a48=1, a62=1, a50=0.5)
    typ(37, "scatter spit", 8, 3, a40=1, a35=2, a23=2)
    typ(38, "hopping arrow", 14, 3, a37=3, a23=1)
    typ(39, "bolt with echo", 15, 2, shot=52)
    blast = rows[35]
    blast[1] = "blast"
    blast[6], blast[9] = 25, 2.5
