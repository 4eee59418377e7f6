#pragma once
// A 3D collider's shape placed in world space, and the geometry the engine answers on it
// without Bullet: bounds, closest point and point containment. This is also what the 3D physics
// system hands out when asked to list a world's colliders (navigation builds meshes from it).

#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace platform {

/// The shape kinds of 3D colliders.
enum class ShapeKind3D { Sphere = 0, Capsule = 1, Box = 2 };

/// A primitive shape in world space.
struct Shape3D {
    ShapeKind3D kind = ShapeKind3D::Sphere;
    Vec3 center;         // world centre
    Quat rotation;       // world rotation (boxes and capsules)
    float radius = 0.5f; // spheres and capsules
    float height = 2;    // capsules: full height, caps included (never below 2 x radius)
    int direction = 1;   // capsules: local axis 0 x, 1 y, 2 z
    Vec3 half_extents{0.5f, 0.5f, 0.5f}; // boxes
    bool operator==(const Shape3D&) const = default;

    /// A sphere.
    static Shape3D sphere(Vec3 center, float radius);
    /// A capsule whose axis runs from `a` to `b` (the centres of its end caps).
    static Shape3D capsule(Vec3 a, Vec3 b, float radius);
    /// An oriented box.
    static Shape3D box(Vec3 center, Vec3 half_extents, Quat rotation = Quat::identity());

    /// The centres of a capsule's end caps (both the centre for a sphere or a short capsule).
    void segment(Vec3& a, Vec3& b) const;
    /// The world axis-aligned box around the shape.
    Bounds bounds() const;
    /// The point of the shape (surface or inside) nearest to `p`: `p` itself when inside.
    Vec3 closest_point(Vec3 p) const;
    /// True when `p` lies inside or on the shape.
    bool contains(Vec3 p) const;
};

} // namespace platform
