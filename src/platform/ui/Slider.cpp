/*
 * Keeps a slider's number within its range by clamping on each read as well as on each write, so a
 * range changed later applies at once. A drag becomes a fraction of the rectangle's width and then
 * goes through the same path as any other player change.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::reflect(Visitor& v) {
    Selectable::reflect(v);
    visit(v, "min_value", min_value);
    visit(v, "max_value", max_value);
    visit(v, "whole_numbers", whole_numbers);
    visit(v, "value", value_);
    visit(v, "on_value_changed", on_value_changed);
}

float Slider::clamp(float v) const {
    if (!std::isfinite(v)) v = 0;
    float lo = std::isfinite(min_value) ? min_value : 0;
    float hi = std::isfinite(max_value) ? max_value : 1;
    if (hi < lo) lo = hi;
    if (whole_numbers) v = std::round(v);
    return v < lo ? lo : (v > hi ? hi : v);
}

float Slider::normalized_value() const {
    float span = max_value - min_value;
    // Zero, negative and NaN spans all fail this test, which keeps them out of the division.
    if (!(span > 0)) return 0;
    return (value() - min_value) / span;
}

bool Slider::set_value_from_user(float v) {
    if (!is_interactable()) return false;
    // Compares clamped readings: with whole numbers, 2.3 on a slider at 2 rounds to 2 and fires
    // nothing.
    float before = value();
    value_ = clamp(v);
    if (value() == before) return false;
    invoke_all(on_value_changed, Arg::of(value()));
    return true;
}

bool Slider::drag_to_screen_point(Vec2 screen) {
    auto* rt = object().get_component<RectTransform>();
    if (!rt) return false;
    Rect r = rt->rect();
    float w = r.size().x;
    float t = w > 0 ? (rt->screen_to_interface(screen).x - r.min.x) / w : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return set_value_from_user(min_value + t * (max_value - min_value));
}

} // namespace platform
