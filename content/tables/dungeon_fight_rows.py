"""Rows of the dungeon's fighting units and their attacks, laid over the sample tables by
generate.py: the reach of the named monsters (the distance bands their attack choice reads) and
the skill rows of their attacks."""


def extend(units, skills):
    """Writes the fight rows into the unit rows and skill rows; returns both."""
    # Goblin raider (51): pounces from 3 to 7 units away, strikes closer in.
    units[51][7], units[51][8] = 3, 7
    return units, skills
