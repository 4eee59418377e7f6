#pragma once
// An on-screen joystick: a circle on the screen (centre and radius in pixels). A touch (or the
// left mouse button) that starts inside the circle takes the stick; its offset from the
// centre divided by the radius, capped at length 1, is the stick's value, and a value shorter
// than `dead_zone` reads (0, 0). While held the value is written every frame, and once more as
// (0, 0) when released (wherever the release happens) or when the stick is disabled: to
// `on_value` and as the named operation `operation` (with a Vec2 argument) on the components of
// `target`. This is the engine's one joystick, free on the screen or placed as a widget. A free
// stick (no widget placement) takes every press inside its circle, whatever the interface draws
// there.
//
// As a widget (settled): when its object carries a RectTransform under a Canvas,
// - `center` is set at every read to the widget's pivot on the screen (so anchors and layout
//   place the stick; `radius` stays in pixels);
// - a press takes the stick only where the interface's pointer rules find this widget or one
//   below it (InterfaceSystem::hit_test): a widget drawn on top takes the press instead, and a
//   canvas group that does not block input, a canvas whose ray caster is off and a world canvas
//   let it through;
// - a canvas group above it that is not interactable stops it from being taken (a held stick
//   stays held until its release).
// The knob, when given and carrying a RectTransform, is moved so that its pivot lies at
// centre + value x radius on the screen, back at the centre on release.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace platform {

class InputState;

/// A virtual stick driven by touches or the mouse.
class OnScreenJoystick : public Component, public PointerTarget {
    PLATFORM_COMPONENT(OnScreenJoystick)
public:
    Vec2 center{150, 150};
    float radius = 100;
    /// Values shorter than this read (0, 0).
    float dead_zone = 0;
    Handle<Object> target;
    std::string operation;
    /// A widget that shows the stick's value (optional).
    Handle<Object> knob;

    void reflect(Visitor& v) override {
        visit(v, "center", center);
        visit(v, "radius", radius);
        visit(v, "dead_zone", dead_zone);
        visit(v, "target", target);
        visit(v, "operation", operation);
        visit(v, "knob", knob);
    }
    /// The current value, each component in -1..1.
    Vec2 value() const { return value_; }
    bool held() const { return held_; }
    /// Code-side receiver of the value.
    std::function<void(Vec2)> on_value;

    /// Reads this frame's input (called by the InputSystem).
    void read(const InputState& input);
    void on_enabled() override;
    bool takes_pointer_hits() const override { return true; }
    void on_disabled() override;

private:
    void write(Vec2 v);
    void place_from_widget();
    bool can_take_at(Vec2 screen) const;
    void move_knob();
    Vec2 value_;
    bool held_ = false;
    int touch_id_ = -2; // -1: the mouse
};

} // namespace platform
