#pragma once
// The line-of-sight test's ray query served by a world's 3D physics: a ray hits when the
// nearest solid collider on the mask lies within the length (triggers never block a line of
// sight, as the engine's ray query ignores them).

#include "data/Geometry.h"

namespace platform {
class World;
}

namespace data {

/// RayQuery3D over the 3D physics of one world.
class PhysicsRayQuery final : public RayQuery3D {
public:
    explicit PhysicsRayQuery(platform::World& world) : world_(world) {}
    bool ray_hits(platform::Vec3 origin, platform::Vec3 direction, float length,
                  std::uint32_t layer_mask) const override;

private:
    platform::World& world_;
};

} // namespace data
