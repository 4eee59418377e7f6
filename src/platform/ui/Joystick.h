#pragma once
// An on-screen joystick. A press inside its rectangle takes hold of it; while held, the
// direction is the pointer's offset from the joystick's pivot divided by `radius` (canvas
// units), limited to length 1, with lengths below `dead_zone` read as zero. Each change of
// direction calls the on_direction bindings with the direction as a 2D argument; the release
// sets it back to zero (and calls them once more). The knob object, when given, follows the
// direction (its anchored position = direction × radius, so anchor it at the joystick's centre).
// A canvas group above it that is not interactable stops it from being taken.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/OperationBinding.h"

namespace platform {

/// A touch or mouse stick that emits a direction.
class Joystick : public Component {
    PLATFORM_COMPONENT(Joystick)
public:
    float radius = 100;
    float dead_zone = 0.05f;
    Handle<Object> knob;
    std::vector<OperationBinding> on_direction;

    void reflect(Visitor& v) override;

    /// The current direction (zero while not held).
    Vec2 direction() const { return direction_; }
    bool held() const { return held_; }
    /// Pointer pressed at a screen point inside the joystick; false when it cannot be taken.
    bool begin(Vec2 screen);
    /// Pointer moved while held.
    void drag(Vec2 screen);
    /// Pointer released (or the joystick lost).
    void end();

    void on_disabled() override { end(); }

private:
    void set_direction(Vec2 d);
    Vec2 direction_;
    bool held_ = false;
};

}  // namespace platform
