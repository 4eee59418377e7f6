/*
 * Turns a frame's events into held keys and buttons, one-frame press and release flags, touches
 * and smoothed axes. The update clears the flags and ages the touches, applies the events in
 * order, then marks moved touches and steps the axes from the keys now held. It must run every
 * frame, even with no events, or old flags and ended touches would linger.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

Key key_from_name(std::string_view name) {
    // Relies on A to Z and Num0 to Num9 being consecutive in Key, with A at 0: 'C' - 'A' is 2,
    // which is Key::C. Lower-case letters are unknown.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    const std::pair<const char*, Key> named[] = {
        {"Up", Key::Up},         {"Down", Key::Down},   {"Left", Key::Left},
        {"Right", Key::Right},   {"Space", Key::Space}, {"Escape", Key::Escape},
        {"Return", Key::Return}, {"Tab", Key::Tab},     {"LeftShift", Key::LeftShift}};
    for (auto& [n, k] : named)
        if (name == n) return k;
    return Key::Count;
}

void InputState::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown:
        // Drops Key::Count, the result for an unknown name; index() would otherwise map it to key
        // A.
        if (e.key >= Key::Count) break;
        // A repeated key-down while held is no new press. A press and release in one frame set
        // both flags and leave the key not held.
        if (!held_[index(e.key)]) down_[index(e.key)] = true;
        held_[index(e.key)] = true;
        break;
    case T::KeyUp:
        if (e.key >= Key::Count) break;
        if (held_[index(e.key)]) up_[index(e.key)] = true;
        held_[index(e.key)] = false;
        break;
    case T::MouseMove:
        mouse_ = e.position;
        break;
    case T::MouseDown:
    case T::MouseUp:
        mouse_ = e.position;
        // The position is taken even for a button outside 0 to 2; only the three-entry arrays need
        // the check.
        if (e.button < 0 || e.button > 2) break;
        if (e.type == T::MouseDown) {
            if (!mouse_held_[e.button]) mouse_down_[e.button] = true;
            mouse_held_[e.button] = true;
        } else {
            if (mouse_held_[e.button]) mouse_up_[e.button] = true;
            mouse_held_[e.button] = false;
        }
        break;
    case T::TouchDown: {
        Touch t;
        t.id = e.touch_id;
        t.position = t.previous = t.start = e.position;
        // A touch reusing an id replaces the old one, which keeps ids unique in the list.
        std::erase_if(touches_, [&](const Touch& o) { return o.id == e.touch_id; });
        touches_.push_back(t);
        break;
    }
    case T::TouchMove:
    case T::TouchUp:
    case T::TouchCancel:
        for (Touch& t : touches_) {
            if (t.id != e.touch_id) continue;
            t.position = e.position;
            // A plain move sets no phase here, so a touch that starts and moves in one frame stays
            // Began.
            if (e.type == T::TouchUp) t.phase = Touch::Phase::Ended;
            if (e.type == T::TouchCancel) t.phase = Touch::Phase::Canceled;
        }
        break;
    }
}

float InputState::raw(Key pa, Key pb, Key ma, Key mb) const {
    float v = 0;
    // Two keys of one side count once: Right with D gives 1, and adding Left gives 0.
    if (key(pa) || key(pb)) v += 1;
    if (key(ma) || key(mb)) v -= 1;
    return v;
}

float InputState::smooth(float value, float target, float dt) {
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0; // snap through 0
    float rate = target == 0 ? kAxisGravity : kAxisSensitivity;
    // From 0 toward 1 with dt 0.1 the value becomes 0.3; from 1 toward -1 it snaps to 0 and
    // reaches -0.3. The min and max below stop it overshooting, and a negative dt moves nothing.
    float step = rate * std::max(0.0f, dt);
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

void InputState::update(const std::vector<InputEvent>& events, float real_dt) {
    down_.fill(false);
    up_.fill(false);
    mouse_down_.fill(false);
    mouse_up_.fill(false);
    // Touches that ended last frame go; the rest start this frame as held still.
    std::erase_if(touches_, [](const Touch& t) {
        // Removal waits until now so that readers had a full frame to see the end.
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (Touch& t : touches_) {
        // Must precede the events, which overwrite the position.
        t.previous = t.position;
        t.phase = Touch::Phase::Stationary;
        t.held += std::max(0.0f, real_dt);
    }
    for (const InputEvent& e : events) apply(e);
    // Compares net movement after all events: a touch that moves and comes back within the frame
    // stays Stationary.
    for (Touch& t : touches_)
        if (t.phase == Touch::Phase::Stationary && t.position != t.previous)
            t.phase = Touch::Phase::Moved;
    horizontal_ = smooth(horizontal_, axis_raw("Horizontal"), real_dt);
    vertical_ = smooth(vertical_, axis_raw("Vertical"), real_dt);
}

float InputState::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0;
}

float InputState::axis_raw(std::string_view name) const {
    if (name == "Horizontal") return raw(Key::Right, Key::D, Key::Left, Key::A);
    if (name == "Vertical") return raw(Key::Up, Key::W, Key::Down, Key::S);
    return 0;
}

} // namespace platform
