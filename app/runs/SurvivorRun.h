#pragma once
// Running a survivor level scene ("guanka" followed by its number) from the command line, the
// way the menu runs it: the level needs the kept objects of the first survivor scene (the hub
// with its tables and templates, the path-graph manager, input and sound), so the first scene
// is loaded and its first frame stepped before the level scene loads over it. A report object
// then follows the run and prints what happened: when spawning began, the batches, the monsters
// (where they came from and how close they came to the player), the spells cast and their hits,
// the ground tiles and where the player went. A headless run also walks the player with a
// fixed key script through the input layer: a wait through the countdown, laps around the
// altar, then a walk east across the ground tiles.

#include "Options.h"

namespace platform {
class World;
}

namespace app {

/// For a survivor level scene: loads the first survivor scene, steps its first frame and adds
/// the run report (with the key script when headless). Nothing for any other scene. False
/// after printing an error.
bool prepare_survivor_level(platform::World& world, const Options& opt, bool windowed);

} // namespace app
