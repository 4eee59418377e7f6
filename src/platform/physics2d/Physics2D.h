#pragma once
// The 2D physics system of a world, over the Box2D space of Space2D.h. One 2D world per scene;
// its plane is a setting of the scene: the survivor mode's (x, y), the dungeon's ground (x, z).
//
// Each fixed step (FixedStep phase, after the components' fixed updates):
// 1. sync: bodies and colliders whose objects were moved since the last step (by code, tweens or
//    agents) are moved to their new poses; enabled, disabled, added and removed parts are
//    brought up to date; the layer matrix is copied from world.layers();
// 2. step the Box2D world by the fixed step;
// 3. write dynamic and kinematic bodies back to their objects (plane position; the rotation only
//    when physics turned the body, never with fixed_rotation);
// 4. deliver this step's pair events in pair order (creation order of the colliders, lower
//    first): to every live component of the first collider's object, then of the second's.
//    Enter and stay go only while both colliders are live; exit also goes when the other party
//    was disabled (the Contact still names it) or destroyed (its handles then read empty), never
//    to a collider that is no longer live itself.
//
// Decisions settled here (see also Space2D.h):
// - The scene's 2D gravity is zero unless the scene sets one: gravity_scale is kept on bodies
//   but moves nothing in the top-down modes.
// - Contact points of collision pairs are world points at the receiving object's off-plane
//   coordinate (in the dungeon: (x, the receiver's height, z)); normals point from the other
//   party towards the receiver. Trigger contacts carry a zero point and normal.
// - Queries take plane coordinates and see poses of the first query or fixed step of the frame;
//   code that moves objects and queries again in the same frame calls sync_transforms() first.
//   Destroyed objects and disabled colliders leave queries at once.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/math/Quat.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Plane2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/Space2D.h"

namespace platform {

/// A ray's hit on a 2D collider (plane coordinates).
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

/// The world's 2D physics system.
class Physics2D final : public System {
public:
    Physics2D();
    ~Physics2D() override;
    int order() const override { return 10; }
    void run(World& world, Phase phase, float dt) override;
    void on_component_removed(Component& component) override;

    /// The scene's plane (x-y by default).
    Plane2D plane() const { return plane_; }
    void set_plane(Plane2D plane);
    /// The scene's gravity in plane coordinates (zero by default).
    Vec2 gravity() const { return space_.gravity(); }
    void set_gravity(Vec2 g) { space_.set_gravity(g); }

    /// Takes a body or a collider in (their on_created does this).
    void add(Rigidbody2D& body);
    void add(Collider2D& collider);
    /// Brings every body and collider up to date with its object now.
    void sync_transforms();

    /// The body's plane velocity (zero when it is not live).
    Vec2 velocity_of(const Rigidbody2D& body);
    void set_velocity_of(Rigidbody2D& body, Vec2 v);
    void add_force_to(Rigidbody2D& body, Vec2 f);

    /// Live colliders on `mask` touching the circle, in creation order.
    std::vector<Collider2D*> overlap_circle(Vec2 center, float radius, unsigned mask,
                                            bool triggers = true);
    /// Live colliders on `mask` touching the box (full size, turned by `angle` degrees).
    std::vector<Collider2D*> overlap_box(Vec2 center, Vec2 size, float angle, unsigned mask,
                                         bool triggers = true);
    /// The nearest solid live collider on `mask` along the ray within `max_distance`.
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float max_distance,
                                        unsigned mask);

private:
    struct BodyEntry {
        Handle<Rigidbody2D> rigidbody; // set for bodies of a Rigidbody2D
        Handle<Collider2D> solo;       // set for the static body of a collider without one
        bool placed = false;
        Vec3 synced_position;
        Quat synced_rotation;
        float synced_angle = 0;
        bool in_space = false; // the space holds the body with the settings `sent`
        BodyDef2D sent;
    };
    Object* owner_of(const BodyEntry& b) const;
    bool place_body(std::uint64_t key, BodyEntry& b);
    std::uint64_t body_key_for(Collider2D& c);
    Rigidbody2D* ready_body(const Rigidbody2D& body);
    void sync_bodies();
    void sync_colliders();
    void write_back();
    void deliver(const PairEvent2D& e);
    void deliver_side(const PairEvent2D& e, Collider2D* me, Collider2D* other, Vec2 normal);
    Collider2D* party(std::uint64_t key, std::uintptr_t user) const;
    /// Removes a body and its shapes from the space, noting that shapes went with it.
    void remove_body(std::uint64_t key);
    void sync_if_stale();
    /// The collider of `key` when it is live, else null.
    Collider2D* live(std::uint64_t key) const;
    std::vector<Collider2D*> live_of(const std::vector<std::uint64_t>& keys) const;

    World* world_ = nullptr;
    Plane2D plane_ = Plane2D::XY;
    Space2D space_;
    std::uint64_t next_key_ = 1;
    std::map<std::uint64_t, BodyEntry> bodies_;
    struct ColliderEntry {
        Handle<Collider2D> collider;
        bool placed = false;    // its shape is in the space as `def` on `body`
        std::uint64_t body = 0; // the key of the body it was placed on
        ShapeDef2D def;
    };
    std::map<std::uint64_t, ColliderEntry> colliders_;
    std::uint64_t bodies_removed_ = 0;      // bodies taken out of the space so far
    std::uint64_t bodies_removed_seen_ = 0; // ... as the last collider sync saw it
    std::int64_t synced_frame_ = -1;
};

} // namespace platform
