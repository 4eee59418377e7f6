#pragma once
// Engine systems (2D and 3D physics, animation, tweens, input, interface pointer delivery...)
// plug into the frame through this interface. A world owns at most one system of each type,
// made on first use through World::system<S>(), and calls them in ascending order() within
// each phase.

namespace platform {

class World;
class Object;
class Component;

/// The frame phases a system can take part in (see World::step for the whole order).
enum class Phase {
    Input,     // step 1: read input, deliver pointer and button callbacks
    FixedStep, // step 3, once per fixed step, after the components' fixed updates:
               //         physics, then trigger and contact callbacks
    Animation, // step 6: advance clips, fire events, then end-of-clip callbacks
    Tweens,    // step 7
};

/// A part of the engine that runs in one or more frame phases.
class System {
public:
    virtual ~System() = default;
    /// Sort key within a phase; lower runs first.
    virtual int order() const { return 0; }
    /// Runs the system's work for `phase`; `dt` is the scaled delta (the fixed step in FixedStep).
    virtual void run(World& world, Phase phase, float dt) {
        (void)world;
        (void)phase;
        (void)dt;
    }
    /// Told at the destroy call, so the system drops the object from queries and contacts.
    virtual void on_destroy_called(Object& object) { (void)object; }
    /// Told when a component is removed or its object destroyed, at that call (after
    /// on_destroy_called for an object), while the memory is still valid.
    virtual void on_component_removed(Component& component) { (void)component; }
};

} // namespace platform
