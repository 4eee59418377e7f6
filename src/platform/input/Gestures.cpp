/*
 * Recognises pans and taps with small state machines stepped from each frame's touches. Touches
 * are followed between frames by id, while tracked_ holds copies of their current data. An update
 * first turns a finished state back into Possible, so Ended and Failed last until the next one.
 * That reset writes state_ directly and stays silent; set_state() is the way that also calls the
 * handler.
 */
#include "platform/input/Gestures.h"

#include <algorithm>

namespace platform {

const char* Gesture::name_of(State s) {
    switch (s) {
    case State::Possible:
        return "Possible";
    case State::Began:
        return "Began";
    case State::Executing:
        return "Executing";
    case State::Ended:
        return "Ended";
    case State::Failed:
        return "Failed";
    }
    return "Possible";
}

void Gesture::set_state(State s) {
    // Stored before the call, so the handler already reads the new state.
    state_ = s;
    if (on_state_change) on_state_change(*this);
}

namespace {
const Touch* find(const std::vector<Touch>& touches, int id) {
    for (const Touch& t : touches)
        if (t.id == id) return &t;
    return nullptr;
}
bool lifted(const Touch& t) {
    return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
}
} // namespace

void PanGesture::update(const std::vector<Touch>& touches, float dt, bool) {
    if (state_ == State::Ended || state_ == State::Failed) state_ = State::Possible;
    // Track the first touches to begin, up to the limit.
    for (const Touch& t : touches)
        if (static_cast<int>(ids_.size()) < max_touches && t.phase == Touch::Phase::Began &&
            std::find(ids_.begin(), ids_.end(), t.id) == ids_.end())
            ids_.push_back(t.id);
    // Rebuilt from the ids each frame; an id whose touch is gone is skipped and does not weigh on
    // the mean.
    tracked_.clear();
    bool any_held = false, moved = false, far = false;
    Vec2 sum;
    for (int id : ids_) {
        const Touch* t = find(touches, id);
        if (!t) continue;
        tracked_.push_back(*t);
        sum += t->position;
        if (!lifted(*t)) any_held = true;
        if (t->position != t->previous) moved = true;
        if (distance(t->position, t->start) >= min_distance) far = true;
    }
    Vec2 old_focus = focus_;
    if (!tracked_.empty()) focus_ = sum / static_cast<float>(tracked_.size());
    // A canceled touch counts as lifted, so a running pan ends rather than fails. One that never
    // began goes back to Possible without a call.
    if (!any_held) {
        ids_.clear();
        if (executing())
            set_state(State::Ended);
        else
            state_ = State::Possible;
        // Cleared after set_state(), so the handler of a pan's end still sees the last touches.
        tracked_.clear();
        slow_time_ = 0;
        return;
    }
    if (state_ == State::Possible) {
        if (far) {
            slow_time_ = 0;
            set_state(State::Began);
        }
        // Returning here keeps Began for a whole frame; Executing comes at the next update at the
        // earliest.
        return;
    }
    float speed = dt > 0 ? distance(focus_, old_focus) / dt : 0;
    // With restart_speed 50 and restart_time 0.3, a focus slower than 50 px/s for 0.3 s and then
    // moving at 80 ends the pan and begins another in the same update. The handler sees both
    // states, later readers only Began. A shorter pause just resets the timer.
    if (restart_speed > 0 && restart_time > 0) {
        if (speed < restart_speed) {
            slow_time_ += dt;
        } else if (slow_time_ >= restart_time) {
            slow_time_ = 0;
            set_state(State::Ended);
            set_state(State::Began);
            return;
        } else {
            slow_time_ = 0;
        }
    }
    if (moved) set_state(State::Executing);
}

void TapGesture::update(const std::vector<Touch>& touches, float, bool others_executing) {
    if (state_ == State::Ended || state_ == State::Failed) state_ = State::Possible;
    // A negative id_ means no touch is followed, so touch ids must be 0 or more. Other touches are
    // ignored until the followed one is decided.
    if (id_ < 0) {
        for (const Touch& t : touches)
            if (t.phase == Touch::Phase::Began) {
                id_ = t.id;
                break;
            }
        if (id_ < 0) return;
    }
    const Touch* t = find(touches, id_);
    // Tracking is cleared before the handler runs, so it must read the tap's place from focus(),
    // not tracked().
    auto finish = [&](State s) {
        id_ = -1;
        tracked_.clear();
        set_state(s);
    };
    if (!t) return finish(State::Failed);
    tracked_ = {*t};
    // Checked before the lift, so a touch that lifts too late or too far away fails. Values
    // exactly at a limit still pass.
    if ((!allow_simultaneous && others_executing) ||
        distance(t->position, t->start) > max_distance || t->held > max_duration ||
        t->phase == Touch::Phase::Canceled)
        return finish(State::Failed);
    if (t->phase == Touch::Phase::Ended) {
        focus_ = t->position;
        finish(State::Ended);
    }
}

} // namespace platform
