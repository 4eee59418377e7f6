#pragma once
// The input phase of the frame: takes this frame's events from the input source (the window,
// or a ScriptedInput in tests), updates the InputState on real time, then the gestures, then
// the on-screen joysticks. Reach it as world.system<InputSystem>().

#include <deque>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/input/Gestures.h"
#include "platform/input/InputState.h"

namespace platform {

class OnScreenJoystick;

/// Where a frame's input events come from.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events that arrived since the last call.
    virtual void poll(std::vector<InputEvent>& out) = 0;
};

/// A script of input: events queued for given frames (counted from 0 at the first poll).
class ScriptedInput : public InputSource {
public:
    /// Queues events for the next poll.
    void push(InputEvent e) { now_.push_back(e); }
    /// Queues events for `frames_ahead` polls from now (0: the next poll).
    void at(int frames_ahead, InputEvent e);
    void poll(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> now_;
    std::deque<std::vector<InputEvent>> later_;
};

/// Reads input into the world each frame.
class InputSystem : public System {
public:
    void run(World& world, Phase phase, float dt) override;
    /// The source to poll (not owned; null reads nothing).
    void set_source(InputSource* s) { source_ = s; }
    /// The source polled now (null: none).
    InputSource* source() const { return source_; }
    const InputState& state() const { return state_; }
    /// Registers a gesture recogniser (kept alive here).
    void add_gesture(std::shared_ptr<Gesture> g) { gestures_.push_back(std::move(g)); }
    void remove_gesture(const Gesture* g);
    void add(OnScreenJoystick& j);

private:
    InputSource* source_ = nullptr;
    InputState state_;
    std::vector<InputEvent> events_;
    std::vector<std::shared_ptr<Gesture>> gestures_;
    std::vector<Handle<OnScreenJoystick>> joysticks_;
};

} // namespace platform
