#pragma once
// 2D colliders: circle, box, capsule and polygon components. Sizes and `offset` are in the
// object's local plane frame, scaled by the object's scale along the plane axes (circle radius by
// the larger of the two). A collider takes the live Rigidbody2D of its own object, else a static
// body of its own that follows the object. Only live colliders (enabled, on an active object) collide, report pairs or are
// found by queries; bounds and the closest point stay valid while disabled or on a template.
//
// Bounds are a 3D box: the plane box of the shape mapped into the world, its off-plane centre at
// the object's off-plane coordinate (the height in the dungeon, z in the survivor mode) and its
// off-plane half size half of `depth` (0 by default; scene data gives units their height).

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/physics2d/Plane2D.h"
#include "platform/physics2d/Space2D.h"

namespace platform {

/// The base of the 2D colliders.
class Collider2D : public Component {
public:
    static const char* static_type_name() { return "Collider2D"; }
    /// Centre offset in the object's local plane frame.
    Vec2 offset;
    /// Triggers report trigger pairs and push nothing.
    bool is_trigger = false;
    /// Full size along the off-plane axis, for bounds only.
    float depth = 0;

    void reflect(Visitor& v) override {
        visit(v, "offset", offset);
        visit(v, "is_trigger", is_trigger);
        visit(v, "depth", depth);
    }
    /// The shape in its object's frame in `plane` (scaled, with layer and trigger flag).
    ShapeDef2D shape_def(Plane2D plane) const;
    /// World bounds (see the header comment).
    Bounds bounds() const;
    /// The point of the collider nearest to the plane point `p`: `p` itself when inside,
    /// else the nearest point of its outline.
    Vec2 closest_point(Vec2 p) const;
    /// The Rigidbody2D this collider moves with, or null.
    class Rigidbody2D* attached_body() const;
    /// Joins the world's 2D physics.
    void on_created() override;

protected:
    friend class Physics2D;
    std::uint64_t physics_key_ = 0; // the 2D system's key for this collider (0: not taken in)
    /// The kind and sizes of this collider, unscaled.
    virtual void describe(ShapeDef2D& d) const = 0;
};

/// A circle of `radius`.
class CircleCollider2D final : public Collider2D {
    PLATFORM_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;
    void reflect(Visitor& v) override {
        Collider2D::reflect(v);
        visit(v, "radius", radius);
    }

protected:
    void describe(ShapeDef2D& d) const override;
};

/// A box of full `size`.
class BoxCollider2D final : public Collider2D {
    PLATFORM_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};
    void reflect(Visitor& v) override {
        Collider2D::reflect(v);
        visit(v, "size", size);
    }

protected:
    void describe(ShapeDef2D& d) const override;
};

/// A capsule of full `size`, lying along its longer side (equal sides: a circle).
class CapsuleCollider2D final : public Collider2D {
    PLATFORM_COMPONENT(CapsuleCollider2D)
public:
    Vec2 size{0.5f, 1};
    void reflect(Visitor& v) override {
        Collider2D::reflect(v);
        visit(v, "size", size);
    }

protected:
    void describe(ShapeDef2D& d) const override;
};

/// A convex polygon: the hull of at most 8 `points` around the offset.
class PolygonCollider2D final : public Collider2D {
    PLATFORM_COMPONENT(PolygonCollider2D)
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void reflect(Visitor& v) override {
        Collider2D::reflect(v);
        visit(v, "points", points);
    }

protected:
    void describe(ShapeDef2D& d) const override;
};

} // namespace platform
