"""Clip lists of the dungeon units for the scene generators: the move, hurt and death lists
every unit needs (by the clip kinds the unit's behaviour plays) and the attack lists of each
monster kind. The clips are written by content/clips/make_dungeon_clips.py."""


def entry(name):
    return {"clip": f"clips/{name}.json"}


def move_lists(player):
    """Idle, run, walk, hurt, death (and for the player its roll, stun and pose) lists."""
    if player:
        # run 2 is the walk, walk 4 the run, walk 5 kind 12, walk 6 the roll; cast 0 the stun.
        return {"donghua_idle": [entry("unit_idle")],
                "donghua_run": [entry("unit_run"), entry("unit_run"), entry("unit_walk")],
                "donghua_walk": [entry("unit_walk")] * 4 + [entry("unit_run"), entry("unit_run"),
                                                            entry("hero_roll")],
                "donghua_cast": [entry("hero_stun")],
                "donghua_zalei": [entry("hero_misc")],
                "donghua_damage": [entry("unit_hurt")],
                "donghua_die": [entry("unit_die")]}
    return {"donghua_idle": [entry("unit_idle")],
            "donghua_run": [entry("unit_run")],
            "donghua_walk": [entry("unit_walk")],
            "donghua_damage": [entry("unit_hurt")],
            "donghua_die": [entry("unit_die")]}


# Attack lists by attack kind: melee swings, shots, pounces, jump and smash, and the boss's
# spin and stomp.
ATTACK_LISTS = {
    "melee": {"donghua_attack": [entry("melee_left_attack"), entry("melee_right_attack")]},
    "ranged": {"donghua_projectile": [entry("archer_projectile")]},
    "pounce": {"donghua_attack_pounce": [entry("raider_pounce")],
               "donghua_attack": [entry("melee_left_attack")]},
    "brute": {"donghua_attack_pounce": [entry("brute_jump_attack")],
              "donghua_attack": [entry("brute_smash_attack")]},
    "boss": {"donghua_attack_pounce": [entry("king_spin_attack")],
             "donghua_projectile": [entry("king_stomp")],
             "donghua_attack": [entry("melee_right_attack")]},
    "player": {"donghua_attack_pounce": [entry(f"hero_combo_{k}") for k in range(1, 5)]},
}

# The hub's two upper-body masks of the player's clip layer 1.
AVATARS = [{"name": "roll", "parts": ["legs"]}, {"name": "attack", "parts": ["arms", "torso"]}]
