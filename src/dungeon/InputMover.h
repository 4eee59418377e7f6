#pragma once
// The stand-in for the player's walk in the dungeon scenes that drive units themselves: the
// unit's 2D body moves along the movement input (keys or joystick) at the unit's table speed, a
// diagonal no faster than a straight line.

namespace combat {
class guaishuxing;
}

namespace dungeon {

/// Sets the unit's body velocity from the movement input; nothing without input or a body.
void move_by_input(combat::guaishuxing& unit);

} // namespace dungeon
