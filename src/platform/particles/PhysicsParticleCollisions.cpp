/*
 * Answers particle overlap tests by querying the world's physics systems and appending the owning
 * object of each collider found to the caller's list.
 */
#include "platform/particles/PhysicsParticleCollisions.h"

#include "platform/core/World.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Physics3D.h"

namespace platform {

void PhysicsParticleCollisions::overlap_3d(Vec3 center, float radius, unsigned mask,
                                           std::vector<Handle<Object>>& out) {
    Physics3D* physics = world_.find_system<Physics3D>();
    if (!physics) return;
    for (Collider3D* c : physics->overlap_sphere(center, radius, mask, false))
        out.emplace_back(&c->object());
}

void PhysicsParticleCollisions::overlap_2d(Vec3 center, float radius, unsigned mask,
                                           std::vector<Handle<Object>>& out) {
    Physics2D* physics = world_.find_system<Physics2D>();
    if (!physics) return;
    Vec2 at = to_plane(physics->plane(), center);
    // One entry per collider returned: an object with two overlapping colliders is appended twice,
    // and `out` is not cleared first.
    for (Collider2D* c : physics->overlap_circle(at, radius, mask, false))
        out.emplace_back(&c->object());
}

} // namespace platform
