/*
 * Connects the camera components to the world's Cameras system: enabling stamps and lists a
 * virtual camera, and an impulse source adds its shake at the current scaled time. The confiner
 * only computes a position, which that system applies.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

#include "platform/camera/Cameras.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace platform {

void VirtualCamera::on_enabled() {
    Cameras& cameras = world().system<Cameras>();
    live_stamp_ = cameras.next_stamp();
    cameras.enlist(*this);
}

Vec3 CameraConfiner::confine(Vec3 p, Vec2 half_view) const {
    if (Collider3D* c = volume.get()) return c->world_shape().closest_point(p);
    if (Collider2D* c = volume_2d.get()) {
        Bounds b = c->bounds();
        auto clamp_axis = [](float v, float lo, float hi, float half) {
            // Tested first because std::clamp needs ordered limits: bounds 0 to 8 with half view 5
            // would give 5 and 3, so the centre 4 is returned.
            if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
            return std::clamp(v, lo + half, hi - half);
        };
        p.x = clamp_axis(p.x, b.min().x, b.max().x, half_view.x);
        p.y = clamp_axis(p.y, b.min().y, b.max().y, half_view.y);
    }
    return p;
}

void ImpulseSource::generate_impulse() {
    generate_impulse(default_velocity);
}

void ImpulseSource::generate_impulse(Vec3 velocity) {
    world().system<Cameras>().add_impulse(velocity, duration, world().clock().now());
}

} // namespace platform
