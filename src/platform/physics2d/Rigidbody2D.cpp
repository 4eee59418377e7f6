/*
 * Velocity and force calls go to the world's Physics2D system, while position is read from and
 * written to the object itself, mapped through the current plane.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Physics2D.h"

namespace platform {

void Rigidbody2D::on_created() {
    world().system<Physics2D>().add(*this);
}

Vec2 Rigidbody2D::velocity() const {
    return world().system<Physics2D>().velocity_of(*this);
}

void Rigidbody2D::set_velocity(Vec2 v) {
    world().system<Physics2D>().set_velocity_of(*this, v);
}

Vec2 Rigidbody2D::position() const {
    return to_plane(world().system<Physics2D>().plane(), object().position());
}

void Rigidbody2D::set_position(Vec2 p) {
    Plane2D plane = world().system<Physics2D>().plane();
    // On the xz plane with the object at height 3, p (1, 2) becomes world (1, 3, 2).
    object().set_position(to_world(plane, p, off_plane(plane, object().position())));
}

void Rigidbody2D::add_force(Vec2 f) {
    world().system<Physics2D>().add_force_to(*this, f);
}

} // namespace platform
