#include "platform/input/OnScreenJoystick.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace platform {

void OnScreenJoystick::on_enabled() { world().system<InputSystem>().add(*this); }

void OnScreenJoystick::on_disabled() {
    if (held_) {
        held_ = false;
        write({});
    }
}

void OnScreenJoystick::write(Vec2 v) {
    value_ = v;
    if (on_value) World::guarded(&object(), "joystick", [&] { on_value(v); });
    if (Object* t = target.get(); t && !operation.empty()) call_named(*t, operation, Arg::of(v));
}

void OnScreenJoystick::read(const InputState& input) {
    // Take the stick with a touch or the mouse that begins inside the circle.
    if (!held_) {
        for (const Touch& t : input.touches())
            if (t.phase == Touch::Phase::Began && distance(t.position, center) <= radius) {
                held_ = true;
                touch_id_ = t.id;
                break;
            }
        if (!held_ && input.mouse_button_down(0) && distance(input.mouse_position(), center) <= radius) {
            held_ = true;
            touch_id_ = -1;
        }
        if (!held_) return;
    }
    Vec2 at;
    bool released = false;
    if (touch_id_ == -1) {
        at = input.mouse_position();
        released = !input.mouse_button(0);
    } else {
        released = true;
        for (const Touch& t : input.touches())
            if (t.id == touch_id_) {
                at = t.position;
                released = t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
            }
    }
    if (released) {
        held_ = false;
        write({});
        return;
    }
    Vec2 v = radius > 0 ? (at - center) / radius : Vec2{};
    if (v.length() > 1) v = v.normalized();
    write(v);
}

void register_input_types(TypeRegistry& registry) { registry.add<OnScreenJoystick>(); }

}  // namespace platform
