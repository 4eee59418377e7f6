#pragma once
// Draws the widget trees over the world, reading only. Canvases without a canvas above them are
// drawn world-mode ones first (through the main camera, canvas units placed in the canvas
// object's x-y plane around it), then the screen ones by sort order (equal orders in scene
// order), each tree depth-first, parents under children, as the pointer sees them.
// Per widget object, in this order: its Image (sprite or a plain rectangle, tinted by its colour,
// by a Button or Slider's state tint and by the canvas groups' alpha, cut by its fill); a
// Slider's fill and handle; its Label (rich-text
// runs centred in the rectangle). The input layer's on-screen joysticks come last: a ring for the reach unless the stick's object
// has an image, and a knob disc unless a knob widget shows it.
// Screen pixels here are the engine's (bottom-left origin); `ScreenMap` turns them into window
// pixels.

#include "platform/math/Vec.h"

namespace platform {
class World;
}

namespace app::window {

class Painter;
class Textures;
class TextDrawer;
class View;

/// Engine screen pixels (bottom-left origin) to window pixels (top-left origin).
struct ScreenMap {
    float screen_height = 1080;  // the engine's screen height
    float window_per_screen = 1; // window pixels per engine screen pixel
    platform::Vec2 to_window(platform::Vec2 s) const {
        return {s.x * window_per_screen, (screen_height - s.y) * window_per_screen};
    }
};

/// Draws every canvas of the world and the on-screen joysticks.
void draw_interface(const platform::World& world, const View& view, const ScreenMap& map,
                    Painter& painter, Textures& textures, TextDrawer& text);

} // namespace app::window
