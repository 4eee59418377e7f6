/*
 * Drives a clip playback by named states. play() looks up a state, starts its clip and records the
 * name in current_, which take_transitions() later compares with the transitions' sources.
 * Parameters live in separate maps per type, and holds() reads them to test conditions. advance()
 * moves the clips before it looks at transitions, so a clip that ends in a step can trigger its
 * transition in that same step.
 */
#include "platform/anim/StateMachine.h"

#include <cmath>

#include "platform/log/Log.h"

namespace platform {
namespace {
// current_state() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNone;

std::shared_ptr<const Clip> library_clip(const AssetRef& ref) {
    if (ref.empty()) return nullptr;
    try {
        return ClipLibrary::global().get(ref.path);
    } catch (const ClipError& e) {
        log_error(e.what());
        return nullptr;
    }
}
} // namespace

StateMachine::StateMachine() : resolver_(library_clip) {}

void StateMachine::set_controller(AnimatorController c) {
    controller_ = std::move(c);
    playback_.stop_all();
    // Names of the old controller must go, or they could match transitions of the new one.
    // Parameters stay as they were.
    current_.clear();
    if (!controller_.states.empty()) play(controller_.states.front().name);
}

void StateMachine::clear_controller() {
    controller_ = {};
    playback_.stop_all();
    current_.clear();
}

const AnimatorStateDef* StateMachine::find_state(std::string_view name) const {
    for (const auto& s : controller_.states)
        if (s.name == name) return &s;
    return nullptr;
}

bool StateMachine::play(std::string_view name, int layer, float fade_seconds) {
    const AnimatorStateDef* def = find_state(name);
    if (!def) {
        // insert() reports whether the name is new, which limits the warning to one per name.
        if (warned_.insert(std::string(name)).second)
            log_warning("animator: no state named \"" + std::string(name) + "\"");
        return false;
    }
    auto clip = resolver_ ? resolver_(def->clip) : nullptr;
    if (!clip) {
        // A state without a clip is a state with an empty one second clip.
        Clip empty;
        empty.name = def->name;
        clip = std::make_shared<const Clip>(std::move(empty));
    }
    Handle<ClipState> h = playback_.play(layer, std::move(clip), Fade::seconds(fade_seconds));
    // A layer out of range, negative ones included, stops here, before it could index current_.
    if (!h) return false;
    h->speed = def->speed;
    // The play may just have created this layer with speed 1, so the animator's speed is applied
    // again.
    playback_.layer(layer).speed = speed_;
    if (static_cast<int>(current_.size()) <= layer) current_.resize(layer + 1);
    current_[layer] = def->name;
    return true;
}

const std::string& StateMachine::current_state(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(current_.size())) return kNone;
    return current_[layer];
}

bool StateMachine::get_bool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int StateMachine::get_integer(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float StateMachine::get_float(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void StateMachine::set_speed(float s) {
    speed_ = s;
    // Reaches the existing layers; one made later gets speed_ from play().
    for (int i = 0; i < playback_.layer_count(); ++i) playback_.layer(i).speed = s;
}

bool StateMachine::holds(const AnimatorCondition& c) const {
    using T = AnimatorCondition::Test;
    // The parameter's value as a number: reals, then integers, then truth values and triggers.
    float v = 0;
    // When a name is set as both real 2 and integer 5, the real wins, so "greater than 3" fails.
    if (auto f = floats_.find(c.parameter); f != floats_.end())
        v = f->second;
    else if (auto i = ints_.find(c.parameter); i != ints_.end())
        v = static_cast<float>(i->second);
    else
        v = (get_bool(c.parameter) || trigger(c.parameter)) ? 1.0f : 0.0f;
    switch (c.test) {
    case T::IsSet:
        // Numbers don't count here: an integer 1 alone leaves the parameter unset for this test.
        return get_bool(c.parameter) || trigger(c.parameter);
    case T::IsNotSet:
        return !get_bool(c.parameter) && !trigger(c.parameter);
    case T::Greater:
        return v > c.value;
    case T::Less:
        return v < c.value;
    case T::Equals:
        return v == c.value;
    case T::NotEquals:
        return v != c.value;
    }
    return false;
}

void StateMachine::take_transitions() {
    for (int layer = 0; layer < static_cast<int>(current_.size()); ++layer) {
        const std::string here = current_[layer];
        if (here.empty()) continue;
        Handle<ClipState> st = playback_.current(layer);
        for (const auto& t : controller_.transitions) {
            if (!t.from.empty() && t.from != here) continue;
            // Without this, a transition from any state would restart its own target after each
            // advance while its conditions hold.
            if (t.from.empty() && t.to == here) continue;
            if (t.at_end && !(st && st->reached_end())) continue;
            bool ok = true;
            // With no conditions ok stays true, so the transition depends on its source and at_end
            // alone.
            for (const auto& c : t.conditions) ok = ok && holds(c);
            if (!ok) continue;
            // Layers are visited in order, so a trigger consumed on layer 0 is gone when layer 1
            // is tested.
            for (const auto& c : t.conditions) triggers_.erase(c.parameter);
            play(t.to, layer, t.fade_seconds);
            // One transition per layer and advance: going from A through B to C takes at least two
            // advances.
            break;
        }
    }
}

void StateMachine::advance(float dt, ClipStep& out) {
    playback_.advance(dt, out);
    take_transitions();
}

} // namespace platform
