#pragma once
// What makes a component a target of the interface's pointer (InterfaceSystem::hit_test): an
// enabled component that derives from PointerTarget and answers true. Images (unless
// raycast_target is off), labels (when raycast_target is on), buttons, sliders and the on-screen
// joystick are targets; a widget type of any module becomes one by deriving from this, so the
// interface never names the types above it.

namespace platform {

/// A component the pointer can hit: being hit keeps the widgets below it from taking the pointer.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    /// True while the pointer can hit this component (asked of enabled components only).
    virtual bool takes_pointer_hits() const = 0;
};

} // namespace platform
