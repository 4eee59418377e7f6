/*
 * Times how long the pointer stays on a widget, then shows a popup near it, kept within its
 * canvas. Entering starts the count and update() advances it until the popup is up. Leaving,
 * disabling and starting all end in hide(), which clears both the count and the showing flag.
 */
#include "platform/ui/TooltipTrigger.h"

#include "platform/core/World.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void TooltipTrigger::reflect(Visitor& v) {
    visit(v, "popup", popup);
    visit(v, "delay", delay);
    visit(v, "offset", offset);
}

void TooltipTrigger::on_pointer_enter() {
    hovering_ = true;
    rested_ = 0;
}

void TooltipTrigger::on_pointer_exit() {
    hovering_ = false;
    hide();
}

void TooltipTrigger::on_disabled() {
    hovering_ = false;
    hide();
}

void TooltipTrigger::update() {
    if (!hovering_ || showing_) return;
    rested_ += world().clock().real_delta();
    if (rested_ >= delay) show();
}

void TooltipTrigger::show() {
    Object* p = popup.get();
    // Without a popup showing_ stays false, so update() tries again each frame while the pointer
    // stays.
    if (!p) return;
    showing_ = true;
    p->set_active(true);
    auto* rt = p->get_component<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    Vec2 at =
        canvas->screen_to_canvas(world().system<InterfaceSystem>().pointer_position()) + offset;
    rt->place_pivot_at_screen(canvas->canvas_to_screen(at));
    // Keep the popup on the canvas.
    Rect r = rt->rect();
    Rect bounds = canvas->rect();
    Vec2 shift{0, 0};
    if (r.max.x > bounds.max.x) shift.x = bounds.max.x - r.max.x;
    // Tested after the right-hand shift, so the left edge wins for a popup wider than the canvas:
    // bounds 0..100 and popup 50..170 give -70, then -50, leaving its left edge at 0.
    if (r.min.x + shift.x < bounds.min.x) shift.x = bounds.min.x - r.min.x;
    if (r.max.y > bounds.max.y) shift.y = bounds.max.y - r.max.y;
    if (r.min.y + shift.y < bounds.min.y) shift.y = bounds.min.y - r.min.y;
    if (shift.x != 0 || shift.y != 0)
        rt->place_pivot_at_screen(canvas->canvas_to_screen(at + shift));
}

void TooltipTrigger::hide() {
    showing_ = false;
    rested_ = 0;
    if (Object* p = popup.get()) p->set_active(false);
}

} // namespace platform
