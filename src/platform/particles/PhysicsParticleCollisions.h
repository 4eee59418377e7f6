#pragma once
// ParticleCollisionWorld over a world's real physics: the 3D sphere overlap of Physics3D and
// the 2D circle overlap of Physics2D. This is what a world's ParticleSystemManager uses unless
// a test sets another one.
// Decisions settled here:
// - Particles hit solid colliders only: triggers never stop or report particles (as rays pass
//   through them), so a trigger volume on a chosen layer does not eat a flame.
// - A 2D test takes the particle's world point into the scene's plane (Plane2D.h: (x, y) for the
//   survivor mode, (x, z) for the dungeon); the off-plane coordinate does not matter there.
// - Colliders are seen at the poses of the physics systems' query rule: those of the frame's
//   fixed step or first query (Physics2D.h, Physics3D.h).
// - A world without a 2D or 3D physics system has nothing to hit in it; asking never makes one.

#include "platform/particles/ParticleCollisionWorld.h"

namespace platform {

class World;

/// Particle overlap tests against the world's 2D and 3D colliders.
class PhysicsParticleCollisions final : public ParticleCollisionWorld {
public:
    explicit PhysicsParticleCollisions(World& world) : world_(world) {}
    void overlap_3d(Vec3 center, float radius, unsigned mask,
                    std::vector<Handle<Object>>& out) override;
    void overlap_2d(Vec3 center, float radius, unsigned mask,
                    std::vector<Handle<Object>>& out) override;

private:
    World& world_;
};

} // namespace platform
