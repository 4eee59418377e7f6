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
    /// The body's kind, gravity scale, fixed rotation and damping, handed to the physics space
    /// as they are (scene files name the fields "body_type", "gravity_scale", ...).
    BodyDef2D settings;

    void reflect(Visitor& v) override {
        visit(v, "body_type", settings.body_type);
        visit(v, "gravity_scale", settings.gravity_scale);
        visit(v, "fixed_rotation", settings.fixed_rotation);
        visit(v, "linear_damping", settings.linear_damping);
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
