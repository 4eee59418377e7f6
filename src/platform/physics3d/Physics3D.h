#pragma once
// The 3D physics system of a world: it keeps the live 3D colliders in a Bullet collision space,
// generates trigger enter, stay and exit each fixed step, and answers the 3D queries.
//
// Each fixed step (FixedStep phase, after the components' fixed updates and after 2D physics):
// place every live collider where its object is now, find the overlapping trigger pairs (see
// Space3D.h for what pairs), then deliver the events in pair order (creation order of the
// colliders, lower first): to every live component of the first collider's object, then of the
// second's. Enter and stay go only while both colliders are live; exit also goes when the other
// party has been disabled (the Contact still names it) or destroyed (its handles then read
// empty), never to a collider that is itself no longer live.
//
// Decisions settled here:
// - Queries see colliders at their poses of the first query or fixed step of the frame; code that
//   moves colliders and queries again in the same frame calls sync_transforms() first.
// - Destroyed objects (from the destroy call) and disabled colliders leave queries at once.
// - Overlaps include triggers unless asked not to; rays ignore triggers (see Space3D.h).
// - Results come in creation order of the colliders (rays: by distance, ties in creation order).

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Space3D.h"

namespace platform {

/// A ray's hit on a 3D collider.
struct RaycastHit3D {
    Collider3D* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// A live collider as seen by navigation and tools: its world shape, layer and flags.
struct ColliderShapeInfo {
    Collider3D* collider = nullptr;
    Shape3D shape;
    int layer = 0;
    bool trigger = false;
};

/// The world's 3D collision and trigger system.
class Physics3D final : public System {
public:
    Physics3D();
    ~Physics3D() override;
    int order() const override { return 20; }
    void run(World& world, Phase phase, float dt) override;
    void on_component_removed(Component& component) override;

    /// Takes a collider in (its on_created does this).
    void add(Collider3D& collider);
    /// Places every live collider where its object is now.
    void sync_transforms();

    /// Live colliders on `mask` touching the sphere, in creation order.
    std::vector<Collider3D*> overlap_sphere(Vec3 center, float radius, unsigned mask,
                                            bool triggers = true);
    /// Live colliders on `mask` touching the capsule whose cap centres are `a` and `b`.
    std::vector<Collider3D*> overlap_capsule(Vec3 a, Vec3 b, float radius, unsigned mask,
                                             bool triggers = true);
    /// Live colliders on `mask` touching the box (half sizes, rotation).
    std::vector<Collider3D*> overlap_box(Vec3 center, Vec3 half_extents, Quat rotation,
                                         unsigned mask, bool triggers = true);
    /// The nearest solid collider on `mask` along the ray, or none.
    std::optional<RaycastHit3D> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                        unsigned mask);
    /// Every solid collider on `mask` along the ray, nearest first.
    std::vector<RaycastHit3D> raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                          unsigned mask);

    /// Every live collider whose object's layer is on `layer_mask`, with its world shape, in
    /// creation order (triggers included unless `include_triggers` is false).
    std::vector<ColliderShapeInfo> colliders(unsigned layer_mask = ~0u,
                                             bool include_triggers = true);

private:
    void sync_if_stale();
    void drop_dead();
    void deliver(const PairEvent3D& e);
    std::vector<Collider3D*> live_of(const std::vector<std::uint64_t>& keys);
    std::vector<RaycastHit3D> hits_of(const std::vector<RayHit3D>& hits);

    World* world_ = nullptr;
    Space3D space_;
    std::uint64_t next_key_ = 1;
    std::map<std::uint64_t, Handle<Collider3D>> colliders_;
    std::int64_t synced_frame_ = -1;
};

} // namespace platform
