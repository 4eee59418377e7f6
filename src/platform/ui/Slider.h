#pragma once
// A slider over [min_value, max_value] (default 0..1), drawn left to right.
// Settled rules:
// - The value always reads clamped to the range (whole numbers when whole_numbers is set);
//   NaN or infinity counts as 0 before the clamp. An inverted range counts as [max, max].
// - set_value() from code never fires on_value_changed: the game applies a setting it loads
//   itself. A change by the player (pointer press or drag, or set_value_from_user) fires it once
//   per actual change, passing the new value, and only while the slider is interactable.

#include <vector>

#include "platform/ui/OperationBinding.h"
#include "platform/ui/Selectable.h"

namespace platform {

/// A value widget.
class Slider : public Selectable {
    PLATFORM_COMPONENT(Slider)
public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    std::vector<OperationBinding> on_value_changed;

    void reflect(Visitor& v) override;

    /// The value, clamped to the range.
    float value() const { return clamp(value_); }
    /// The value as 0..1 of the range.
    float normalized_value() const;
    /// Sets the value from code: clamped, no callback.
    void set_value(float v) { value_ = clamp(v); }
    /// Sets the value as the player would: clamped; fires the callback when it changed and the
    /// slider is interactable. Returns whether it fired.
    bool set_value_from_user(float v);
    /// The player pressed or dragged at this screen point: the value follows the point's x.
    bool drag_to_screen_point(Vec2 screen);

private:
    float clamp(float v) const;
    float value_ = 0;
};

} // namespace platform
