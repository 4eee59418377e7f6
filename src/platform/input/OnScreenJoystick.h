#pragma once
// An on-screen joystick: a circle on the screen (centre and radius in pixels). A touch (or the
// left mouse button) that starts inside the circle takes the stick; its offset from the
// centre divided by the radius, capped at length 1, is the stick's value. While held the value
// is written every frame, and once more as (0, 0) when released: to `on_value` and as the
// named operation `operation` (with a Vec2 argument) on the components of `target`.

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace platform {

class InputState;
class TypeRegistry;

/// A virtual stick driven by touches or the mouse.
class OnScreenJoystick : public Component {
    PLATFORM_COMPONENT(OnScreenJoystick)
public:
    Vec2 center{150, 150};
    float radius = 100;
    Handle<Object> target;
    std::string operation;

    void reflect(Visitor& v) override {
        visit(v, "center", center);
        visit(v, "radius", radius);
        visit(v, "target", target);
        visit(v, "operation", operation);
    }
    /// The current value, each component in -1..1.
    Vec2 value() const { return value_; }
    bool held() const { return held_; }
    /// Code-side receiver of the value.
    std::function<void(Vec2)> on_value;

    /// Reads this frame's input (called by the InputSystem).
    void read(const InputState& input);
    void on_enabled() override;
    void on_disabled() override;

private:
    void write(Vec2 v);
    Vec2 value_;
    bool held_ = false;
    int touch_id_ = -2;  // -1: the mouse
};

/// Registers OnScreenJoystick.
void register_input_types(TypeRegistry& registry);

}  // namespace platform
