#pragma once
// How the window sees the world: the main camera's projection onto the window, with window
// pixels from the top-left corner. Without a main camera the view is an orthographic camera
// at the origin looking along +z with y up and 5 units of half-height, so a scene without a
// camera still shows what lies around the origin of the x-y plane.

#include "platform/math/Vec.h"

namespace platform {
class Camera;
class World;
} // namespace platform

namespace app::window {

/// World points to window pixels for one frame.
class View {
public:
    /// The view of `world`'s main camera. The engine's screen is `screen_width` x
    /// `screen_height` pixels, drawn at `window_per_screen` window pixels per screen pixel.
    View(const platform::World& world, int screen_width, int screen_height,
         float window_per_screen);
    /// The window pixel of a world point; false when it lies behind the camera.
    bool to_window(platform::Vec3 world, platform::Vec2& out) const;
    /// Window pixels per world unit at a world point (measured along the camera's right).
    float pixels_per_unit(platform::Vec3 world) const;
    /// The camera's right and up directions in the world.
    platform::Vec3 right() const { return right_; }
    platform::Vec3 up() const { return up_; }

private:
    platform::Vec3 screen_point(platform::Vec3 world) const;
    const platform::Camera* camera_ = nullptr;
    int width_, height_; // the engine's screen
    float scale_;
    platform::Vec3 right_{1, 0, 0}, up_{0, 1, 0};
};

} // namespace app::window
