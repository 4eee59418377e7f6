#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/InterfaceSystem.h"

namespace platform {

void Canvas::reflect(Visitor& v) {
    visit(v, "render_mode", render_mode);
    visit(v, "camera", camera);
    visit(v, "plane_distance", plane_distance);
    visit(v, "sort_order", sort_order);
    visit(v, "scale_factor", scale_factor);
}

Object* Canvas::interface_camera() const {
    return render_mode == RenderMode::ScreenOverlay ? nullptr : camera.get();
}

Rect Canvas::rect() const {
    Vec2 screen = world().system<InterfaceSystem>().screen_size();
    return {{0, 0}, screen / factor()};
}

Vec2 Canvas::screen_to_canvas(Vec2 screen) const { return screen / factor(); }

Vec2 Canvas::canvas_to_screen(Vec2 canvas) const { return canvas * factor(); }

}  // namespace platform
