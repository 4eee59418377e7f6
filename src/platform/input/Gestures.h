#pragma once
// Touch gesture recognisers, updated by the InputSystem each frame from the touches.
// Settled behaviour (pinned by tests/platform/input_*):
// - State names, as handlers and logs read them: "Possible", "Began", "Executing", "Ended",
//   "Failed". The state-change handler runs on every state the gesture enters, and for a pan
//   on every frame it executes.
// - A tracked touch reads as four coordinates: x, y, previous x, previous y (pixels).
// - Pan: tracks up to `max_touches` touches (the first to begin); it begins once a tracked
//   touch is `min_distance` pixels from where it started, executes while the touches move,
//   and ends when its last tracked touch lifts. Restart threshold: once the focus has moved
//   slower than `restart_speed` (px/s) for at least `restart_time` seconds, moving faster again
//   ends the pan and begins a new one (0 switches this off).
// - Tap: tracks one touch; it ends with the touch's position as its focus when the touch lifts
//   within `max_duration` seconds and `max_distance` pixels, and fails otherwise. Either way
//   it clears its tracked touches, and it is possible again on the next frame. With
//   `allow_simultaneous` off it fails while another gesture is executing.

#include <array>
#include <functional>
#include <vector>

#include "platform/input/InputState.h"

namespace platform {

/// The base of the recognisers.
class Gesture {
public:
    enum class State { Possible, Began, Executing, Ended, Failed };
    virtual ~Gesture() = default;
    /// Reads this frame's touches; `others_executing` tells whether another gesture runs.
    virtual void update(const std::vector<Touch>& touches, float dt, bool others_executing) = 0;

    State state() const { return state_; }
    /// The state's name.
    const char* state_name() const { return name_of(state_); }
    static const char* name_of(State s);
    const std::vector<Touch>& tracked() const { return tracked_; }
    /// x, y, previous x, previous y of a touch.
    static std::array<float, 4> coordinates(const Touch& t) {
        return {t.position.x, t.position.y, t.previous.x, t.previous.y};
    }
    /// Focus point: the tap's position, or the mean of a pan's tracked touches.
    Vec2 focus() const { return focus_; }
    bool executing() const { return state_ == State::Began || state_ == State::Executing; }
    /// Called on state changes (see above).
    std::function<void(Gesture&)> on_state_change;

protected:
    void set_state(State s);
    State state_ = State::Possible;
    std::vector<Touch> tracked_;
    Vec2 focus_;
};

/// A one- or two-finger drag.
class PanGesture : public Gesture {
public:
    int max_touches = 2;
    float min_distance = 8;
    float restart_speed = 0;
    float restart_time = 0;
    void update(const std::vector<Touch>& touches, float dt, bool others_executing) override;

private:
    std::vector<int> ids_;
    float slow_time_ = 0;
};

/// A short touch that does not move.
class TapGesture : public Gesture {
public:
    float max_duration = 0.5f;
    float max_distance = 20;
    bool allow_simultaneous = true;
    void update(const std::vector<Touch>& touches, float dt, bool others_executing) override;

private:
    int id_ = -1;
};

} // namespace platform
