/*
 * Computes widget rectangles on demand, without caching. layout() gets its reference box from
 * parent_layout(), which calls layout() on the nearest widget above, and so on until a canvas ends
 * the recursion. The public queries each read a part of that result. Screen points are converted
 * through the nearest canvas, or used unchanged when there is none.
 */
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
// A zero divisor gives 0 on that axis, so a widget scaled to zero yields a finite local point.
Vec2 div(Vec2 a, Vec2 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0};
}
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

} // namespace

void RectTransform::reflect(Visitor& v) {
    visit(v, "anchor_min", anchor_min);
    visit(v, "anchor_max", anchor_max);
    visit(v, "pivot", pivot);
    visit(v, "anchored_position", anchored_position);
    visit(v, "size_delta", size_delta);
}

Canvas* RectTransform::canvas() const {
    return object().get_component_in_parent<Canvas>();
}

RectTransform::Layout RectTransform::parent_layout(const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent()) {
        // The canvas is tested before the RectTransform, so an object carrying both hands its
        // children the full canvas at scale 1.
        if (auto* c = p->get_component<Canvas>()) {
            Rect r = c->rect();
            return {r, r.center(), {1, 1}};
        }
        if (auto* rt = p->get_component<RectTransform>()) return rt->layout();
    }
    return {};
}

RectTransform::Layout RectTransform::layout() const {
    if (auto* c = object().get_component<Canvas>()) {
        Rect r = c->rect();
        return {r, lerp2(r.min, r.max, pivot), {1, 1}};
    }
    Layout parent = parent_layout(object());
    Vec3 s3 = object().local_scale();
    Vec2 own{s3.x, s3.y};
    Vec2 psize = parent.rect.size();
    // For a parent from (0, 0) to (800, 600) at scale 1, with anchors and pivot at 0.5, size_delta
    // (100, 50), anchored_position (10, 0) and own scale 2, the anchor box is the point (400,
    // 300), the size is (200, 100), the pivot lies at (410, 300) and the rectangle runs from (310,
    // 250) to (510, 350).
    Vec2 a_min = parent.rect.min + mul(anchor_min, psize);
    Vec2 a_max = parent.rect.min + mul(anchor_max, psize);
    Vec2 size = mul((a_max - a_min) + mul(size_delta, parent.scale), own);
    // Only the parent's scale applies to the offset, so changing the own scale resizes the
    // rectangle while its pivot stays put.
    Vec2 pv = lerp2(a_min, a_max, pivot) + mul(anchored_position, parent.scale);
    Layout out;
    out.rect.min = pv - mul(pivot, size);
    out.rect.max = out.rect.min + size;
    out.pivot = pv;
    out.scale = mul(parent.scale, own);
    return out;
}

Rect RectTransform::rect() const {
    return layout().rect;
}
Vec2 RectTransform::pivot_point() const {
    return layout().pivot;
}
Vec2 RectTransform::total_scale() const {
    return layout().scale;
}

Vec2 RectTransform::screen_to_interface(Vec2 screen) const {
    Canvas* c = canvas();
    return c ? c->screen_to_canvas(screen) : screen;
}

Vec2 RectTransform::interface_to_screen(Vec2 p) const {
    Canvas* c = canvas();
    return c ? c->canvas_to_screen(p) : p;
}

bool RectTransform::contains_screen_point(Vec2 screen) const {
    return rect().contains(screen_to_interface(screen));
}

Vec2 RectTransform::screen_to_local(Vec2 screen) const {
    Layout l = layout();
    // local_to_screen() reverses this as long as the total scale is nonzero on both axes.
    return div(screen_to_interface(screen) - l.pivot, l.scale);
}

Vec2 RectTransform::local_to_screen(Vec2 local) const {
    Layout l = layout();
    return interface_to_screen(l.pivot + mul(local, l.scale));
}

void RectTransform::place_pivot_at_screen(Vec2 screen) {
    Layout l = layout();
    Layout parent = parent_layout(object());
    // Divides by the parent's scale, not the total one, because layout() multiplies
    // anchored_position by just that. At parent scale 2, a gap of 30 canvas units adds 15.
    Vec2 delta = div(screen_to_interface(screen) - l.pivot, parent.scale);
    anchored_position += delta;
}

} // namespace platform
