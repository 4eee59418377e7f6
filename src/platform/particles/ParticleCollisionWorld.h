#pragma once
// What particle collisions need from physics: overlap tests by layer mask against the 2D and
// 3D colliders. PhysicsParticleCollisions implements it over a world's Physics2D and Physics3D
// and is what the particle systems of a world use; tests may set a fake on their
// ParticleSystemManager. Points are world points; a 2D world maps them to its own plane.

#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

namespace platform {

class Object;

/// Overlap queries for particles.
class ParticleCollisionWorld {
public:
    virtual ~ParticleCollisionWorld() = default;
    /// Appends the objects whose 3D colliders on layers in `mask` overlap the sphere.
    virtual void overlap_3d(Vec3 center, float radius, unsigned mask,
                            std::vector<Handle<Object>>& out) = 0;
    /// Appends the objects whose 2D colliders on layers in `mask` overlap the circle.
    virtual void overlap_2d(Vec3 center, float radius, unsigned mask,
                            std::vector<Handle<Object>>& out) = 0;
};

} // namespace platform
