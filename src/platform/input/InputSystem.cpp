/*
 * Turns raw events into input for the rest of the frame. Scripted events wait in a queue with one
 * slot per poll; the frame step drains whichever source is set into a reused buffer, folds it into
 * the input state, then hands that state to gestures and joysticks. The state must be updated
 * first because both read from it.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/OnScreenJoystick.h"

namespace platform {

void ScriptedInput::at(int frames_ahead, InputEvent e) {
    // After the next poll, later_[0] becomes now_, so at(2, e) fills later_[1] and e comes out on
    // the third poll from now.
    if (frames_ahead <= 0) return push(e);
    if (static_cast<int>(later_.size()) < frames_ahead) later_.resize(frames_ahead);
    later_[frames_ahead - 1].push_back(e);
}

void ScriptedInput::poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), now_.begin(), now_.end());
    now_.clear();
    if (!later_.empty()) {
        now_ = std::move(later_.front());
        later_.pop_front();
    }
}

void InputSystem::remove_gesture(const Gesture* g) {
    std::erase_if(gestures_, [&](const std::shared_ptr<Gesture>& k) { return k.get() == g; });
}

void InputSystem::add(OnScreenJoystick& j) {
    // A disabled stick stays listed while its object lives, so enabling it again must not list it
    // twice.
    for (auto& h : joysticks_)
        if (h.get() == &j) return;
    joysticks_.emplace_back(&j);
}

void InputSystem::run(World& world, Phase phase, float dt) {
    (void)dt;
    if (phase != Phase::Input) return;
    float real = world.clock().real_delta();
    events_.clear();
    if (source_) source_->poll(events_);
    state_.update(events_, real);
    // Copy the list: a handler may add or remove gestures.
    auto gestures = gestures_;
    for (auto& g : gestures) {
        // Worked out afresh for each gesture, so one that began executing earlier in this loop
        // already counts.
        bool others =
            std::any_of(gestures.begin(), gestures.end(), [&](const std::shared_ptr<Gesture>& o) {
                return o != g && o->executing();
            });
        World::guarded(nullptr, "gesture", [&] { g->update(state_.touches(), real, others); });
    }
    std::erase_if(joysticks_, [](const Handle<OnScreenJoystick>& h) { return !h; });
    // Indexed because a value handler called from read() may enable another stick, and add() then
    // grows this vector.
    for (std::size_t i = 0; i < joysticks_.size(); ++i)
        if (OnScreenJoystick* j = joysticks_[i].get(); j && j->is_live()) j->read(state_);
}

} // namespace platform
