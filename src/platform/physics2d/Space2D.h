#pragma once
// The 2D physics space of one world, over Box2D (which only this file's .cpp includes). It
// knows nothing of objects or components: bodies and shapes are named by the caller's keys, and
// shape keys double as the deterministic sort order of pairs and query results (the physics
// system hands out keys in creation order).
//
// Decisions settled here:
// - Pairs are found after each step for every body kind: dynamic, kinematic and static bodies
//   all take part, so kinematic-kinematic and kinematic-static pairs report like the rest (pairs
//   with a dynamic body come from Box2D's contact list, the others from a tree query of each
//   kinematic shape). Two static bodies never form a pair (neither is ever moved by physics; give one a
//   kinematic body to have it watch the other).
// - A pair is touching when the shapes overlap (Box2D's overlap test, which counts the polygon
//   skin), on the final poses of the step. Its layers must collide by the layer matrix; the same
//   matrix decides which dynamic bodies push each other.
// - A pair is a trigger pair when either shape is a trigger; otherwise a collision pair. When the
//   kind changes while touching, the old kind exits and the new kind enters in the same step.
// - Each step gives one event per touching or just separated pair: enter, stay (every step while
//   touching, bodies at rest included: sleeping is off) or exit; events are sorted by the pair's
//   keys (lower key first).
// - Capsules lie along the longer side of their size, with radius half the shorter side; equal
//   sides give a circle. Polygons are the convex hull of at most 8 points.
// - Shape numbers from outside are made safe for Box2D: not a number counts as 0, sizes and
//   offsets are cut to 100,000, and a circle, box or capsule is never smaller than 0.001 or a
//   thousandth of its offset (bounds and the closest point use the same shape).
// - Overlap queries include triggers unless asked not to; rays ignore triggers, a zero-length ray
//   (also one whose end rounds onto its start) or an endless one hits nothing, and a ray starting
//   inside a shape does not hit that shape.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

/// How a body moves.
enum class BodyKind { Dynamic = 0, Kinematic = 1, Static = 2 };

/// The settings of a body (not its pose or velocity).
struct BodyDef2D {
    BodyKind body_type = BodyKind::Dynamic;
    /// Multiplies the scene's 2D gravity (which is zero unless the scene sets one).
    float gravity_scale = 1;
    /// Keeps the body's rotation: physics never turns it.
    bool fixed_rotation = false;
    float linear_damping = 0;
    bool operator==(const BodyDef2D&) const = default;
};

/// The shape kinds of 2D colliders.
enum class ShapeKind2D { Circle = 0, Box = 1, Capsule = 2, Polygon = 3 };

/// A shape in its body's frame (offset and sizes already scaled).
struct ShapeDef2D {
    ShapeKind2D kind = ShapeKind2D::Box;
    Vec2 offset;              // centre in the body frame
    float angle = 0;          // degrees, for boxes and capsules
    float radius = 0.5f;      // circles
    Vec2 size{1, 1};          // boxes and capsules: full sizes
    std::vector<Vec2> points; // polygons, around the offset
    bool trigger = false;
    int layer = 0;
    float density = 1;
    float friction = 0.4f;
    float restitution = 0;
    bool operator==(const ShapeDef2D&) const = default;
};

/// A pair event of one step.
enum class PairPhase { Enter = 0, Stay = 1, Exit = 2 };

/// One pair's event: the two shape keys (a < b), whether it is a trigger pair, and for
/// collision pairs a contact point and the normal pointing from a towards b.
struct PairEvent2D {
    std::uint64_t a = 0, b = 0;
    PairPhase phase = PairPhase::Enter;
    bool trigger = false;
    Vec2 point;
    Vec2 normal;
    /// The shapes' user values (see set_shape) for enter and stay, where both shapes exist in
    /// this step; 0 for exits, whose shapes may be gone.
    std::uintptr_t user_a = 0, user_b = 0;
};

/// The nearest solid shape along a ray.
struct RayHit2D {
    std::uint64_t shape = 0;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

/// The plane box (min and max corners) of a shape on a body at `position`, turned by `angle`
/// degrees, without Box2D's skin.
void shape_aabb(const ShapeDef2D& d, Vec2 position, float angle, Vec2& lo, Vec2& hi);
/// The point of that shape nearest to `p`: `p` itself when inside, else on its outline.
Vec2 shape_closest_point(const ShapeDef2D& d, Vec2 position, float angle, Vec2 p);

/// Whether two circles (centres and radii) plainly overlap (1) or plainly do not (-1), by more
/// than float rounding could blur; 0 near the boundary, which only the exact test decides.
int circles_overlap_verdict(Vec2 a, float ra, Vec2 b, float rb);

/// A Box2D world with our own pair pass and sorted queries.
class Space2D {
public:
    explicit Space2D(Vec2 gravity = {0, 0});
    ~Space2D();
    Space2D(const Space2D&) = delete;
    Space2D& operator=(const Space2D&) = delete;

    void set_gravity(Vec2 g);
    Vec2 gravity() const;
    /// Which layers each layer collides with (bit b of masks[a]); all pairs by default.
    void set_layer_masks(const unsigned (&masks)[32]);

    // Bodies.
    /// Makes the body or updates its settings; a new body starts at the origin at rest.
    void set_body(std::uint64_t body, const BodyDef2D& def);
    bool has_body(std::uint64_t body) const;
    /// Removes the body and all its shapes.
    void remove_body(std::uint64_t body);
    /// Moves the body to a pose at once (angle in degrees).
    void set_pose(std::uint64_t body, Vec2 position, float angle);
    Vec2 position(std::uint64_t body) const;
    float angle(std::uint64_t body) const;
    /// The body's position and angle (degrees) at once: one look-up where both are read.
    void pose(std::uint64_t body, Vec2& position, float& angle) const;
    Vec2 velocity(std::uint64_t body) const;
    void set_velocity(std::uint64_t body, Vec2 v);
    /// Adds a force at the body's centre for the next step.
    void add_force(std::uint64_t body, Vec2 f);

    // Shapes.
    /// Makes the shape on `body` or replaces it when the definition changed. `user` is the
    /// caller's value for the shape, handed back in its pair events.
    void set_shape(std::uint64_t shape, std::uint64_t body, const ShapeDef2D& def,
                   std::uintptr_t user = 0);
    bool has_shape(std::uint64_t shape) const;
    void remove_shape(std::uint64_t shape);

    /// Advances by `dt` seconds and computes this step's pair events.
    void step(float dt);
    /// The events of the last step, sorted by (a, b).
    const std::vector<PairEvent2D>& events() const;

    // Queries, on current poses; results sorted by shape key.
    std::vector<std::uint64_t> overlap_circle(Vec2 center, float radius, unsigned mask,
                                              bool triggers) const;
    /// A box of full `size` turned by `angle` degrees about its centre.
    std::vector<std::uint64_t> overlap_box(Vec2 center, Vec2 size, float angle, unsigned mask,
                                           bool triggers) const;
    /// The nearest non-trigger shape on `mask` along the ray, within `max_distance`, among those
    /// `accept` lets through (all when it is empty).
    std::optional<RayHit2D> raycast(Vec2 origin, Vec2 direction, float max_distance, unsigned mask,
                                    const std::function<bool(std::uint64_t)>& accept = {}) const;
    /// The point of the shape nearest to `p`: `p` itself when inside.
    Vec2 closest_point(std::uint64_t shape, Vec2 p) const;
    /// The shape's world box in the plane (min and max corners), without Box2D's skin.
    void shape_aabb(std::uint64_t shape, Vec2& lo, Vec2& hi) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
