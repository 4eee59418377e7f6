#pragma once
// Draws the running world through the main camera, reading only. Order, back to front:
//   1. meshes, as their object's footprint in its x-z plane (the dungeon's ground, walls and
//      props seen from above), coloured by their material's "_BaseColor" (grey without one);
//   2. area indicators (ground warnings): outline plus the filled part;
//   3. the 2D renderers (sprites, tile maps, lines, trails) by sorting order, lower first,
//      hierarchy order among equals;
//   4. particles; 5. labels outside any canvas (floating numbers), at their object's point.
// (The window then draws the frame's debug lines, then the interface.)
// A sprite is its picture (content/sprites/<name>.png, 100 pixels a unit) in its object's x-y
// plane, tinted by its colour; a sprite whose picture is missing is a square of 1 unit (or its
// tiled size) in its colour.
// Every TileMapLayer is a tile map: drawn with the TilemapRenderer on its object (its sorting
// order and tint; every layer of the object), at order 0 without one; a cell is filled in its
// tile's colour times the map's and the renderer's tints.

#include "platform/math/Vec.h"

namespace platform {
class World;
}

namespace app::window {

class Painter;
class Textures;
class TextDrawer;
class View;

/// Draws one frame of the world.
void draw_world(const platform::World& world, const View& view, Painter& painter,
                Textures& textures, TextDrawer& text, float ui_scale);

/// World units per picture pixel of a sprite.
inline constexpr float kSpritePixelsPerUnit = 100;

} // namespace app::window
