/*
 * Works out whether a widget accepts input and which tint it shows, computed afresh on each call
 * from its flag, liveness, canvas groups and pointer state.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void ColorBlock::reflect(Visitor& v) {
    visit(v, "normal", normal);
    visit(v, "highlighted", highlighted);
    visit(v, "pressed", pressed);
    visit(v, "selected", selected);
    visit(v, "disabled", disabled);
    visit(v, "color_multiplier", color_multiplier);
    visit(v, "fade_duration", fade_duration);
}

void Selectable::reflect(Visitor& v) {
    visit(v, "interactable", interactable);
    visit(v, "colors", colors);
}

bool Selectable::is_interactable() const {
    return interactable && is_live() && CanvasGroup::effect_on(object()).interactable;
}

Color Selectable::current_color() const {
    // The first match wins: disabled hides a press, and a press hides hovering.
    Color c = !is_interactable() ? colors.disabled
              : pressed_         ? colors.pressed
              : hovered_         ? colors.highlighted
                                 : colors.normal;
    float m = colors.color_multiplier;
    // Caps each channel at 1, alpha included: with a multiplier of 2, 0.4 becomes 0.8 and 0.78
    // becomes 1.
    auto ch = [m](float x) { return x * m > 1 ? 1.0f : x * m; };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

} // namespace platform
