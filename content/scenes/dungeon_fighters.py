"""The unit templates of the dungeon's first scene as fighters: the hero with its combo and
weapon, and each monster kind with the clips and weapon of its attack kind, so that the level's
monsters chase and strike and the hero's attack button swings."""
import generate_dungeon_fight as fight
import generate_dungeon_test_room as room

# Attack kind of each monster kind of the level pools (its unit row's reach and shots).
ATTACK_KIND = {50: "melee", 51: "pounce", 52: "ranged", 53: "melee", 54: "brute",
               55: "ranged", 58: "melee", 66: "melee", 146: "boss"}


def unit_templates(monster_kinds):
    out = [fight.fighter("hero_template", "HeroTemplate", 9, [0, 1, 0], room.PLAYER_BLUE,
                         "player", player=True)]
    for kind in monster_kinds:
        out.append(fight.fighter(f"monster{kind}", f"Monster{kind}", kind, [0, 1, 0],
                                 room.MONSTER_RED, ATTACK_KIND.get(kind, "melee")))
    out.append(fight.fighter("boss146", "Boss146", 146, [0, 1, 0], room.BOSS_PURPLE, "boss",
                             scale=1.6))
    return out
