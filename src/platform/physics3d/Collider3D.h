#pragma once
// 3D colliders: sphere, capsule and box components, and the kinematic body marker. A collider's
// `center` and sizes are in its object's local frame; they follow the object's world position,
// rotation and scale (sphere radius by the largest scale, capsule radius by the larger of the
// two cross axes, capsule height by its own axis); negative sizes count by their size, as a box's
// do. Colliders report world bounds and the closest point even while disabled or on a template
// (nothing of them needs the physics world), but only live colliders take part in queries and
// triggers.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics3d/Shape3D.h"

namespace platform {

/// The base of the 3D colliders.
class Collider3D : public Component {
public:
    static const char* static_type_name() { return "Collider3D"; }
    /// Centre in the object's local frame.
    Vec3 center;
    /// Triggers report trigger pairs; rays pass through them.
    bool is_trigger = false;

    void reflect(Visitor& v) override {
        visit(v, "center", center);
        visit(v, "is_trigger", is_trigger);
    }
    /// The collider placed in world space by its object's transform.
    virtual Shape3D world_shape() const = 0;
    /// World axis-aligned bounds.
    Bounds bounds() const { return world_shape().bounds(); }
    /// The point of the collider nearest to `p` (`p` itself when inside).
    Vec3 closest_point(Vec3 p) const { return world_shape().closest_point(p); }
    /// Joins the world's 3D physics (called once the component is created in the scene).
    void on_created() override;

protected:
    friend class Physics3D;
    std::uint64_t physics_key_ = 0; // the 3D system's key for this collider (0: not taken in)
    /// The world centre and rotation shared by all kinds.
    Shape3D placed(ShapeKind3D kind) const;
};

/// A sphere of `radius` around `center`.
class SphereCollider final : public Collider3D {
    PLATFORM_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    void reflect(Visitor& v) override {
        Collider3D::reflect(v);
        visit(v, "radius", radius);
    }
    Shape3D world_shape() const override;
};

/// A capsule along local axis `direction` (0 x, 1 y, 2 z); `height` counts the caps.
class CapsuleCollider final : public Collider3D {
    PLATFORM_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    void reflect(Visitor& v) override {
        Collider3D::reflect(v);
        visit(v, "radius", radius);
        visit(v, "height", height);
        visit(v, "direction", direction);
    }
    Shape3D world_shape() const override;
};

/// A box of full `size` around `center`, turned with its object.
class BoxCollider final : public Collider3D {
    PLATFORM_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};
    void reflect(Visitor& v) override {
        Collider3D::reflect(v);
        visit(v, "size", size);
    }
    Shape3D world_shape() const override;
};

/// A 3D body. There are no 3D dynamics: every 3D body is kinematic (moved by its transform,
/// no gravity, rotation frozen). Triggers need no body; the component exists so that scene data
/// and code that add a kinematic body keep working and can read its settings.
class Rigidbody3D final : public Component {
    PLATFORM_COMPONENT(Rigidbody3D)
public:
    bool is_kinematic = true;
    bool use_gravity = false;
    bool freeze_rotation = true;
    void reflect(Visitor& v) override {
        visit(v, "is_kinematic", is_kinematic);
        visit(v, "use_gravity", use_gravity);
        visit(v, "freeze_rotation", freeze_rotation);
    }
};

} // namespace platform
