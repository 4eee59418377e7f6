#!/usr/bin/env python3
"""Writes the clips of the dungeon units under content/clips/: the move, hurt and death clips
every unit plays, the attack clips of the monster kinds (named so that the clip loader derives
their events from the name: melee swings, shots, pounces, jumps, smashes and spins) and the
player's combo clips, which carry their events by hand. `--check` writes nothing and exits with
status 1 when a file is out of date.

Clip lists a unit needs (by clip kind): every unit die, damage, idle and run 0; monsters and
pets walk 0 and the attack lists they use; the player walk 4, 5, 6, run 2, cast 0, zalei 0 and
its combo list."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Move, hurt and death clips (no events).
MOVES = {
    "unit_idle": ("unit@Idle", 1.0, True),
    "unit_run": ("unit@Run", 0.6, True),
    "unit_walk": ("unit@Walk", 0.8, True),
    "unit_hurt": ("unit@Hurt", 0.4, False),
    "unit_die": ("unit@Die", 1.0, False),
    "hero_roll": ("hero@Roll Move", 0.6, False),
    "hero_stun": ("hero@Stunned", 1.0, True),
    "hero_misc": ("hero@Pose", 1.0, False),
}

# Attack clips whose events the loader derives from the keywords after "@".
ATTACKS = {
    "melee_left_attack": ("melee@Left Attack", 0.8),
    "melee_right_attack": ("melee@Right Attack", 0.8),
    "archer_projectile": ("archer@Projectile Attack", 1.0),
    "raider_pounce": ("raider@Pounce", 1.2),
    "brute_jump_attack": ("brute@Jump Attack", 1.4),
    "brute_smash_attack": ("brute@Smash Attack", 1.0),
    "king_spin_attack": ("king@Spin Attack", 3.0),
    "king_stomp": ("king@Stomp", 1.2),
}

# The player's combo: one clip per step; a name with "Combo" derives no event, so the swing
# switches and the melee shot are written here.
COMBO = [("hero_combo_%d" % (k + 1), "hero@Combo %d" % (k + 1), 0.5) for k in range(4)]


def clip_files():
    files = {}
    for f, (name, length, loop) in MOVES.items():
        files[f] = {"name": name, "length": length, "loop": loop}
    for f, (name, length) in ATTACKS.items():
        files[f] = {"name": name, "length": length, "loop": False, "events_from_name": "attack"}
    for f, name, length in COMBO:
        files[f] = {"name": name, "length": length, "loop": False,
                    "events": [{"time": round(0.2 * length, 3), "function": "_gongji_kaishi"},
                               {"time": round(0.4 * length, 3), "function": "jinzhan_youshou"},
                               {"time": round(0.8 * length, 3), "function": "_gongji_jieshu"}]}
    return files


def main():
    stale = False
    for f, clip in clip_files().items():
        path = os.path.join(HERE, f + ".json")
        text = json.dumps(clip) + "\n"
        if "--check" in sys.argv:
            try:
                with open(path, encoding="utf-8") as h:
                    stale = stale or h.read() != text
            except OSError:
                stale = True
            continue
        with open(path, "w", encoding="utf-8") as h:
            h.write(text)
    sys.exit(1 if stale else 0)


if __name__ == "__main__":
    main()
