#include "platform/ui/Canvas.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Cameras.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Canvas::reflect(Visitor& v) {
    visit(v, "render_mode", render_mode);
    visit(v, "camera", camera);
    visit(v, "plane_distance", plane_distance);
    visit(v, "sort_order", sort_order);
    visit(v, "scale_factor", scale_factor);
}

Camera* Canvas::interface_camera() const {
    if (render_mode == RenderMode::ScreenOverlay) return nullptr;
    if (Object* o = camera.get())
        if (auto* c = o->get_component<Camera>()) return c;
    return render_mode == RenderMode::ScreenCamera ? Camera::interface(world()) : nullptr;
}

Rect Canvas::rect() const {
    // A world canvas is a panel in the scene: its own rectangle's size, when it gives one, is
    // the area its widgets lay out in (a bar stretched over it stays the panel's size).
    if (render_mode == RenderMode::World)
        if (auto* own = object().get_component<RectTransform>())
            if (own->size_delta.x > 0 && own->size_delta.y > 0) return {{0, 0}, own->size_delta};
    const Screen& s = world().system<Cameras>().screen();
    return {{0, 0}, Vec2{static_cast<float>(s.width), static_cast<float>(s.height)} / factor()};
}

Vec2 Canvas::screen_to_canvas(Vec2 screen) const {
    return screen / factor();
}

Vec2 Canvas::canvas_to_screen(Vec2 canvas) const {
    return canvas * factor();
}

} // namespace platform
