/*
 * Projects world points through the main camera, or a fixed orthographic view without one, then
 * scales and flips them into window pixels. The camera pointer and directions are taken at
 * construction, so a View should be made anew for each frame.
 */
#include "window/View.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace app::window {

using platform::Vec2;
using platform::Vec3;

constexpr float kFallbackHalfHeight = 5;

View::View(const platform::World& world, int screen_width, int screen_height,
           float window_per_screen)
    : camera_(platform::Camera::main(world)), width_(screen_width), height_(screen_height),
      scale_(window_per_screen) {
    if (camera_) {
        right_ = camera_->object().right();
        up_ = camera_->object().up();
    }
}

// Screen pixels (bottom-left origin) and distance in front of the camera.
Vec3 View::screen_point(Vec3 p) const {
    if (camera_) return camera_->world_to_screen(p);
    float hh = kFallbackHalfHeight;
    // On an 800 x 600 screen this is about 6.67 units, and the origin lands at (400, 300).
    float hw = hh * static_cast<float>(width_) / static_cast<float>(height_ > 0 ? height_ : 1);
    return {(p.x / hw * 0.5f + 0.5f) * static_cast<float>(width_),
            (p.y / hh * 0.5f + 0.5f) * static_cast<float>(height_), 1};
}

bool View::to_window(Vec3 world, Vec2& out) const {
    Vec3 s = screen_point(world);
    // A perspective projection has no usable result at or behind the camera.
    if (camera_ && !camera_->orthographic && s.z <= 0) return false;
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return false;
    // With height 600 and scale 2, a screen y of 100 becomes 1000.
    out = {s.x * scale_, (static_cast<float>(height_) - s.y) * scale_};
    return true;
}

float View::pixels_per_unit(Vec3 world) const {
    Vec2 a, b;
    // Gives 0 when either point cannot be projected.
    if (!to_window(world, a) || !to_window(world + right_, b)) return 0;
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace app::window
