/*
 * Answers a sight ray by casting it in the world's 3D physics and keeping only whether something
 * was hit.
 */
#include "data/PhysicsRayQuery.h"

#include "platform/core/World.h"
#include "platform/physics3d/Physics3D.h"

namespace data {

bool PhysicsRayQuery::ray_hits(platform::Vec3 origin, platform::Vec3 direction, float length,
                               std::uint32_t layer_mask) const {
    return world_.system<platform::Physics3D>()
        .raycast(origin, direction, length, layer_mask)
        .has_value();
}

} // namespace data
