/*
 * Converts points between the world and a canvas, with the main camera's screen coordinates as the
 * step between. Placing a widget reuses the world-to-canvas conversion and turns its empty result
 * into false.
 */
#include "platform/ui/WorldPoints.h"

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::optional<Vec3> world_to_interface(const Canvas& canvas, Vec3 world_point) {
    const Camera* cam = Camera::main(canvas.world());
    if (!cam) return std::nullopt;
    Vec3 s = cam->world_to_screen(world_point);
    // The negated form also rejects a NaN depth, which s.z <= 0 would let through.
    if (!(s.z > 0)) return std::nullopt;
    Vec2 p = canvas.screen_to_canvas({s.x, s.y});
    return Vec3{p.x, p.y, s.z};
}

std::optional<Vec3> interface_to_world(const Canvas& canvas, Vec2 p, float distance) {
    const Camera* cam = Camera::main(canvas.world());
    if (!cam) return std::nullopt;
    Vec2 s = canvas.canvas_to_screen(p);
    return cam->screen_to_world({s.x, s.y, distance});
}

bool place_over_world_point(RectTransform& widget, Vec3 world_point) {
    const Canvas* canvas = widget.canvas();
    if (!canvas) return false;
    std::optional<Vec3> p = world_to_interface(*canvas, world_point);
    if (!p) return false;
    // Placement takes a screen point, so the canvas point is converted back and its depth dropped.
    widget.place_pivot_at_screen(canvas->canvas_to_screen({p->x, p->y}));
    return true;
}

} // namespace platform
