#pragma once
// The state-machine animator's model, independent of the world. A controller lists states by
// name (each with a clip and a speed) and transitions between them; parameters are triggers,
// truth values, integers and reals by name. Rules (pinned by tests/platform/anim_*):
// - play(name, layer) starts that state's clip from time 0 (no fade) through a ClipPlayback,
//   so clip events and end-of-clip rules are the clip player's. An unknown name is ignored
//   with one warning per name.
// - set_controller() plays the controller's first state on layer 0; a state without a clip
//   plays an empty one-second clip of its own name.
// - A parameter exists once set; reading one that was never set gives 0 or false.
// - After each advance, each layer takes at most one transition: the first, in controller
//   order, whose source is its current state (or "" for any state other than the target),
//   whose conditions all hold and, when it asks for it, whose current clip reached its end.
//   Triggers that a taken transition tests are consumed; triggers nothing consumes stay set.
// - The rate of a state is state speed x animator speed (the animator's speed is layer speed
//   of every layer).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipPlayback.h"
#include "platform/core/Reflect.h"

namespace platform {

/// A state of the controller.
struct AnimatorStateDef {
    std::string name;
    AssetRef clip; // a clip under content/
    float speed = 1;
    void reflect(Visitor& v) {
        visit(v, "name", name);
        visit(v, "clip", clip);
        visit(v, "speed", speed);
    }
};

/// One test of a transition.
struct AnimatorCondition {
    enum class Test { IsSet, IsNotSet, Greater, Less, Equals, NotEquals };
    std::string parameter;
    Test test = Test::IsSet; // IsSet: a trigger or truth value is set
    float value = 0;
    void reflect(Visitor& v) {
        visit(v, "parameter", parameter);
        visit(v, "test", test);
        visit(v, "value", value);
    }
};

/// A transition from one state (or any, when `from` is empty) to another.
struct AnimatorTransition {
    std::string from;
    std::string to;
    bool at_end = false;    // only once the source state's clip reached its end
    float fade_seconds = 0; // cross-fade length
    std::vector<AnimatorCondition> conditions;
    void reflect(Visitor& v) {
        visit(v, "from", from);
        visit(v, "to", to);
        visit(v, "at_end", at_end);
        visit(v, "fade_seconds", fade_seconds);
        visit(v, "conditions", conditions);
    }
};

/// States and transitions; the first state plays when the controller is set.
struct AnimatorController {
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    void reflect(Visitor& v) {
        visit(v, "states", states);
        visit(v, "transitions", transitions);
    }
};

/// Resolves a state's clip reference; the default uses ClipLibrary::global().
using ClipResolver = std::function<std::shared_ptr<const Clip>(const AssetRef&)>;

/// The animator's parameters, states and playback.
class StateMachine {
public:
    StateMachine();

    /// Replaces the controller; every layer stops.
    void set_controller(AnimatorController c);
    /// Drops the controller: no states, nothing plays, parameters are kept.
    void clear_controller();
    const AnimatorController& controller() const { return controller_; }
    /// How state clips are found (tests give in-memory clips).
    void set_resolver(ClipResolver r) { resolver_ = std::move(r); }

    /// Plays the state named `name` on `layer` from its start. False when there is no such state.
    bool play(std::string_view name, int layer = 0, float fade_seconds = 0);
    /// Name of the layer's current state ("" when none).
    const std::string& current_state(int layer = 0) const;
    /// The handle of the layer's current clip state.
    Handle<ClipState> current_clip_state(int layer = 0) const { return playback_.current(layer); }
    bool has_state(std::string_view name) const { return find_state(name) != nullptr; }

    void set_trigger(const std::string& name) { triggers_.insert(name); }
    void reset_trigger(const std::string& name) { triggers_.erase(name); }
    bool trigger(const std::string& name) const { return triggers_.count(name) != 0; }
    void set_bool(const std::string& name, bool v) { bools_[name] = v; }
    bool get_bool(const std::string& name) const;
    void set_integer(const std::string& name, int v) { ints_[name] = v; }
    int get_integer(const std::string& name) const;
    void set_float(const std::string& name, float v) { floats_[name] = v; }
    float get_float(const std::string& name) const;

    /// Multiplies every layer's rate.
    void set_speed(float s);
    float speed() const { return speed_; }

    /// Advances the clips, then takes transitions.
    void advance(float dt, ClipStep& out);
    ClipPlayback& playback() { return playback_; }

private:
    const AnimatorStateDef* find_state(std::string_view name) const;
    bool holds(const AnimatorCondition& c) const;
    void take_transitions();
    AnimatorController controller_;
    ClipResolver resolver_;
    ClipPlayback playback_;
    std::vector<std::string> current_; // state name per layer
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::set<std::string> warned_;
    float speed_ = 1;
};

} // namespace platform
