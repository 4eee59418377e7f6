/*
 * Turns a held pointer into a direction: begin() takes hold and drag() and end() both finish in
 * set_direction(), which moves the knob and calls the bindings.
 */
#include "platform/ui/Joystick.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Joystick::reflect(Visitor& v) {
    visit(v, "radius", radius);
    visit(v, "dead_zone", dead_zone);
    visit(v, "knob", knob);
    visit(v, "on_direction", on_direction);
}

bool Joystick::begin(Vec2 screen) {
    if (!is_live() || !CanvasGroup::effect_on(object()).interactable) return false;
    held_ = true;
    drag(screen);
    return true;
}

void Joystick::drag(Vec2 screen) {
    if (!held_) return;
    auto* rt = object().get_component<RectTransform>();
    // The negated test also turns away a NaN radius, before it is used as a divisor.
    if (!rt || !(radius > 0)) return;
    Vec2 local = rt->screen_to_local(screen);
    Vec2 d = local / radius;
    float len = d.length();
    // With radius 100, an offset of (300, 400) has length 5 and becomes (0.6, 0.8).
    if (len > 1) d = d / len;
    if (len < dead_zone) d = {0, 0};
    set_direction(d);
}

void Joystick::end() {
    if (!held_) return;
    // Cleared before the bindings run, so a binding that disables the joystick re-enters end() and
    // returns at once.
    held_ = false;
    set_direction({0, 0});
}

void Joystick::set_direction(Vec2 d) {
    if (Object* k = knob.get())
        if (auto* krt = k->get_component<RectTransform>()) krt->anchored_position = d * radius;
    if (d == direction_) return;
    direction_ = d;
    invoke_all(on_direction, Arg::of(d));
}

}  // namespace platform
