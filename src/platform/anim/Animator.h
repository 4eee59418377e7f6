#pragma once
// The state-machine animator component over a StateMachine (rules in StateMachine.h). Scene
// data gives its controller; the AnimationSystem advances it like a clip player (scaled time,
// or real time when `real_time` is set for interface animators that run while paused).

#include "platform/anim/StateMachine.h"
#include "platform/core/Component.h"

namespace platform {

/// Plays controller states by name and follows its transitions.
class Animator : public Component {
    PLATFORM_COMPONENT(Animator)
public:
    AnimatorController controller;
    bool real_time = false;

    Animator() = default;
    /// A copy takes the controller and settings and builds its own machine on first use.
    Animator(const Animator& other)
        : Component(other), controller(other.controller), real_time(other.real_time) {}

    void reflect(Visitor& v) override {
        visit(v, "controller", controller);
        visit(v, "real_time", real_time);
    }

    /// Plays state `name` on `layer` from normalised time 0.
    bool play(std::string_view name, int layer = 0) { return machine().play(name, layer); }
    /// Drops the controller (nothing plays afterwards).
    void clear_controller();
    /// The model, built from `controller` on its first use (the first play, parameter write or
    /// animation step), so code may fill `controller` after adding the component.
    StateMachine& machine();
    /// Replaces the controller of a running animator (every layer restarts).
    void set_controller(AnimatorController c);

    void set_trigger(const std::string& n) { machine().set_trigger(n); }
    /// Named-operation forms for scene data: "play" and "set_trigger" with a text argument.
    void play_named(std::string name) { play(name); }
    void trigger_named(std::string name) { set_trigger(name); }
    void set_bool(const std::string& n, bool v) { machine().set_bool(n, v); }
    void set_integer(const std::string& n, int v) { machine().set_integer(n, v); }
    void set_float(const std::string& n, float v) { machine().set_float(n, v); }

    void on_enabled() override;

private:
    StateMachine machine_;
    bool built_ = false;
};

} // namespace platform
