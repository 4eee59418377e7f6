/*
 * Registers a pan and a tap gesture with the world's input system and logs what they report. Both
 * gestures are made in start, tuned each frame in the pan's case, and taken out again on
 * destruction. The handlers are static and work only from the gesture passed to them, so they need
 * no live component.
 */
#include "data/chukong.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/math/NumberText.h"

namespace data {

namespace {
std::string number(float f) {
    return platform::shortest_text(f);
}
} // namespace

void chukong::start() {
    auto& input = world().system<platform::InputSystem>();
    pan = std::make_shared<platform::PanGesture>();
    pan->max_touches = 2;
    pan->on_state_change = &chukong::PanGestureCallback;
    tap_ = std::make_shared<platform::TapGesture>();
    tap_->allow_simultaneous = true;
    tap_->on_state_change = &chukong::TapGestureCallback;
    input.add_gesture(pan);
    input.add_gesture(tap_);
}

void chukong::update() {
    // pan is null until start has run.
    if (!pan) return;
    pan->restart_speed = chongqi_yuzhi_sudu;
    pan->restart_time = chongqi_yuzhi_shijian;
}

void chukong::on_destroyed() {
    // The lookup can give null here, and then there is nothing to unregister from.
    if (auto* input = world().find_system<platform::InputSystem>()) {
        if (pan) input->remove_gesture(pan.get());
        if (tap_) input->remove_gesture(tap_.get());
    }
}

void chukong::TapGestureCallback(platform::Gesture& gesture) {
    if (gesture.state() != platform::Gesture::State::Ended) return;
    platform::log(std::string(gesture.state_name()) + "," + number(gesture.focus().x) + "," +
                  number(gesture.focus().y));
}

void chukong::PanGestureCallback(platform::Gesture& gesture) {
    // front() on an empty list is undefined, so this test has to come first.
    if (gesture.tracked().empty()) return;
    auto c = platform::Gesture::coordinates(gesture.tracked().front());
    platform::log(std::string(gesture.state_name()) + "," + number(c[0]) + "," + number(c[1]) +
                  "," + number(c[2]) + "," + number(c[3]));
}

} // namespace data
