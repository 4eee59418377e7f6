/*
 * Converts points between world and screen by way of the camera's local space, and picks the main
 * and interface cameras. Both conversions share the same half-height and aspect, so they must
 * change together to stay inverses.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/camera/Cameras.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace platform {

float Camera::aspect() const {
    const Screen& s = world().system<Cameras>().screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

// Half the view's height at distance `z` in front of the camera.
static float half_height(const Camera& c, float z) {
    // In perspective the view grows with distance: at 90 degrees the half-height equals z.
    return c.orthographic ? c.orthographic_size : z * std::tan(c.field_of_view * 0.5f * kDegToRad);
}

Vec3 Camera::world_to_screen(Vec3 p) const {
    const Screen& s = world().system<Cameras>().screen();
    Vec3 local = object().rotation().inverse() * (p - object().position());
    float hh = half_height(*this, local.z);
    float hw = hh * aspect();
    // A perspective point level with the camera has no view height to divide by, so x and y become
    // 0.
    if (hh == 0) return {0, 0, local.z};
    // With orthographic size 5 and a 600 pixel high screen, local y 2.5 becomes 0.75 * 600 = 450.
    return {(local.x / hw * 0.5f + 0.5f) * static_cast<float>(s.width),
            (local.y / hh * 0.5f + 0.5f) * static_cast<float>(s.height), local.z};
}

Vec3 Camera::screen_to_world(Vec3 sp) const {
    const Screen& s = world().system<Cameras>().screen();
    float hh = half_height(*this, sp.z);
    float hw = hh * aspect();
    float nx = s.width > 0 ? sp.x / static_cast<float>(s.width) * 2 - 1 : 0;
    float ny = s.height > 0 ? sp.y / static_cast<float>(s.height) * 2 - 1 : 0;
    Vec3 local{nx * hw, ny * hh, sp.z};
    return object().position() + object().rotation() * local;
}

void Camera::on_enabled() {
    world().system<Cameras>().enlist(*this);
}

Camera* Camera::main(const World& world) {
    // The camera system's answer is taken when it has one; null falls through to the search.
    if (const Cameras* cameras = world.find_system<Cameras>())
        if (Camera* only = cameras->sole_main_camera()) return only;
    Camera* first = nullptr;
    for (Camera* c : world.find_all<Camera>()) {
        // Interface cameras are skipped before the tag test, so tagging one has no effect in this
        // search.
        if (!c->is_live() || c->interface_camera) continue;
        if (c->object().compare_tag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::interface(const World& world) {
    for (Camera* c : world.find_all<Camera>())
        if (c->is_live() && c->interface_camera) return c;
    return nullptr;
}

} // namespace platform
