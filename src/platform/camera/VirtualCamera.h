#pragma once
// Virtual follow cameras and their extensions. Virtual cameras do not draw: each frame the
// camera system picks the live virtual camera of highest priority and moves the main camera to
// its state (position, rotation, orthographic size).
//
// Decisions settled here:
// - A priority change cuts at once: no blend.
// - Ties in priority go to the virtual camera that became live last.
// - With a follow target the virtual camera's object moves to target + `follow_offset` each
//   frame; without one it stays where code or data put it.
// - A confiner on the virtual camera's object clamps that position: into a 3D collider volume
//   (a box keeps its rotation: the clamp runs in the box's own frame), or, with a 2D collider
//   volume, so that the orthographic view rectangle (x-y) stays inside the collider's bounds
//   (centred on the volume when the view is larger). An empty volume clamps nothing.
// - One impulse lasts `duration` (0.2 s of scaled time by default) and displaces the output
//   camera by velocity x sin(2 pi 3 u) x (1 - u), u the elapsed fraction: three swings that die
//   out linearly. Impulses add up; the shake never moves the virtual camera itself.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Collider3D.h"

namespace platform {

class Object;

/// A virtual camera that can follow a target.
class VirtualCamera final : public Component {
    PLATFORM_COMPONENT(VirtualCamera)
    friend class Cameras;
    std::uint64_t live_stamp_ = 0; // when it last became live, for priority ties

public:
    int priority = 10;
    Handle<Object> follow;
    Vec3 follow_offset{0, 0, -10};
    float orthographic_size = 5;

    void reflect(Visitor& v) override {
        visit(v, "priority", priority);
        visit(v, "follow", follow);
        visit(v, "follow_offset", follow_offset);
        visit(v, "orthographic_size", orthographic_size);
    }
    void on_enabled() override;
};

/// Keeps a virtual camera on the same object inside a volume.
class CameraConfiner final : public Component {
    PLATFORM_COMPONENT(CameraConfiner)
public:
    Handle<Collider3D> volume;    // a 3D volume (the dungeon's oriented box)
    Handle<Collider2D> volume_2d; // a 2D volume (the survivor arena)

    void reflect(Visitor& v) override {
        visit(v, "volume", volume);
        visit(v, "volume_2d", volume_2d);
    }
    /// The position `p` clamped by the volume; `half_view` is the view's half size (x, y).
    Vec3 confine(Vec3 p, Vec2 half_view) const;
};

/// Makes camera shake impulses.
class ImpulseSource final : public Component {
    PLATFORM_COMPONENT(ImpulseSource)
public:
    Vec3 default_velocity{0, -1, 0};
    float duration = 0.2f;

    void reflect(Visitor& v) override {
        visit(v, "default_velocity", default_velocity);
        visit(v, "duration", duration);
    }
    /// Starts one impulse with the default velocity.
    void generate_impulse();
    /// Starts one impulse with the given velocity.
    void generate_impulse(Vec3 velocity);
};

} // namespace platform
