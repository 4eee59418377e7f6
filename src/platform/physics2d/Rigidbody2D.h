#pragma once
// A 2D body on an object: the colliders on the same object move with it. Its pose is the
// object's pose mapped into the scene's plane (see Plane2D.h); velocities and positions given
// here are plane vectors, so in the dungeon (x, z) a velocity (1, 1) moves along world x and z.
// Without a Rigidbody2D a collider gets a static body of its own that follows its object.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics2d/Space2D.h"

namespace platform {

/// A dynamic, kinematic or static 2D body.
class Rigidbody2D final : public Component {
    PLATFORM_COMPONENT(Rigidbody2D)
    friend class Physics2D;
    std::uint64_t physics_key_ = 0; // the 2D system's key for this body (0: not taken in)

public:
    BodyKind body_type = BodyKind::Dynamic;
    /// Multiplies the scene's 2D gravity (which is zero unless the scene sets one).
    float gravity_scale = 1;
    /// Keeps the object's rotation: physics never turns it.
    bool fixed_rotation = false;
    float linear_damping = 0;

    void reflect(Visitor& v) override {
        visit(v, "body_type", body_type);
        visit(v, "gravity_scale", gravity_scale);
        visit(v, "fixed_rotation", fixed_rotation);
        visit(v, "linear_damping", linear_damping);
    }

    /// The plane velocity (zero while the body is not live).
    Vec2 velocity() const;
    /// Sets the plane velocity; kept while the body is live (static bodies ignore it).
    void set_velocity(Vec2 v);
    /// The plane position of the object.
    Vec2 position() const;
    /// Moves the object (and the body) to a plane position, keeping the off-plane coordinate.
    void set_position(Vec2 p);
    /// Adds a plane force at the body's centre for the next fixed step.
    void add_force(Vec2 f);

    /// Joins the world's 2D physics.
    void on_created() override;
};

} // namespace platform
