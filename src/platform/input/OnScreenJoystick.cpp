/*
 * Runs a virtual stick as a small state machine: free, or held by one touch or the mouse. Enabling
 * it enlists it with the input system, which then calls the read step; that step refreshes the
 * centre, looks for a press to take, and passes the resulting value through a single write path
 * that updates the knob and both receivers. The same path sends the zero value on release or
 * disable.
 */
#include "platform/input/OnScreenJoystick.h"

#include "platform/core/NamedCall.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// The widget placement of a stick's object: its RectTransform when it lies under a canvas.
RectTransform* widget_of(const Object& o) {
    auto* rt = o.get_component<RectTransform>();
    return rt && rt->canvas() ? rt : nullptr;
}

bool is_at_or_below(const Object* o, const Object& top) {
    for (; o; o = o->parent())
        if (o == &top) return true;
    return false;
}

} // namespace

void OnScreenJoystick::on_enabled() {
    world().system<InputSystem>().add(*this);
}

void OnScreenJoystick::on_disabled() {
    if (held_) {
        // Cleared before the write so that a receiver asking held() already sees the stick as
        // free.
        held_ = false;
        write({});
    }
}

void OnScreenJoystick::write(Vec2 v) {
    // Stored first because move_knob() computes the knob's place from value_.
    value_ = v;
    move_knob();
    if (on_value) World::guarded(&object(), "joystick", [&] { on_value(v); });
    if (Object* t = target.get(); t && !operation.empty())
        call_named(*t, operation, Arg::of(v), "joystick");
}

void OnScreenJoystick::place_from_widget() {
    if (RectTransform* rt = widget_of(object()))
        center = rt->interface_to_screen(rt->pivot_point());
}

bool OnScreenJoystick::can_take_at(Vec2 screen) const {
    // Written as a negated test so that a NaN distance is refused too.
    if (!(distance(screen, center) <= radius)) return false;
    if (!widget_of(object())) return true;
    if (!CanvasGroup::effect_on(object()).interactable) return false;
    return is_at_or_below(InterfaceSystem::hit_test(world(), screen), object());
}

void OnScreenJoystick::move_knob() {
    Object* k = knob.get();
    auto* krt = k ? k->get_component<RectTransform>() : nullptr;
    // With centre (150, 150), radius 100 and value (0.5, 0), the pivot goes to (200, 150).
    if (krt) krt->place_pivot_at_screen(center + value_ * radius);
}

void OnScreenJoystick::read(const InputState& input) {
    place_from_widget();
    // Take the stick with a touch or the mouse that begins inside the circle.
    if (!held_) {
        // Touches are tried before the mouse, and the first one that fits wins; the stick then
        // follows that id alone.
        for (const Touch& t : input.touches())
            if (t.phase == Touch::Phase::Began && can_take_at(t.position)) {
                held_ = true;
                touch_id_ = t.id;
                break;
            }
        if (!held_ && input.mouse_button_down(0) && can_take_at(input.mouse_position())) {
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
        // Assume release until the touch is found: an id that has vanished from the list lets go
        // of the stick.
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
    // A zero radius gives a zero value instead of a division by zero. With centre (150, 150) and
    // radius 100, a pointer at (290, 150) gives (1.4, 0), which the next line caps to (1, 0).
    Vec2 v = radius > 0 ? (at - center) / radius : Vec2{};
    if (v.length() > 1) v = v.normalized();
    if (v.length() < dead_zone) v = {};
    write(v);
}

} // namespace platform
