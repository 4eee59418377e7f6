/*
 * Resizes an object together with its effects, and converts points between world, screen and
 * interface space. The camera conversions look their camera up on each call, so a switched camera
 * counts from the next one. The main-camera pair throws without a camera, while the interface pair
 * falls back to using the coordinates directly.
 */
#include "data/ObjectScaler.h"

#include "data/ui_kongzhi.h"
#include "platform/camera/Camera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/SlotList.h"

namespace data {

platform::Object& yuzhiti_fangda(platform::Object& obj, float k) {
    // Multiplies the present scale, so calls compound: k = 2 and then k = 3 leave the object six
    // times as large.
    obj.set_local_scale(obj.local_scale() * k);
    for (auto* p : obj.get_components_in_children<platform::ParticleSystem>())
        p->main().scaling = platform::ParticleScaling::Hierarchy;
    // Widths are multiplied by hand, whereas particles take k from the object's scale through the
    // hierarchy mode set above.
    for (auto* t : obj.get_components_in_children<platform::TrailRenderer>())
        t->width_multiplier *= k;
    for (auto* l : obj.get_components_in_children<platform::LineRenderer>())
        l->width_multiplier *= k;
    return obj;
}

namespace {

const platform::Camera& main_camera(const platform::World& world) {
    const platform::Camera* c = platform::Camera::main(world);
    if (c == nullptr) throw platform::SlotError("screen conversion: the world has no main camera");
    return *c;
}

const platform::Camera* interface_camera() {
    const ui_kongzhi* screen = ui_kongzhi::jing.get();
    // Null covers both a missing screen and a screen without a camera, so callers need one test.
    return screen ? screen->UICamera.get() : nullptr;
}

} // namespace

platform::Vec2 WorldPointToScreenPoint(const platform::World& world, platform::Vec3 point) {
    platform::Vec3 s = main_camera(world).world_to_screen(point);
    return {s.x, s.y};
}

platform::Vec3 ScreenPointToWorldPoint(const platform::World& world, platform::Vec3 screen) {
    return main_camera(world).screen_to_world(screen);
}

platform::Vec2 UIPointToScreenPoint(platform::Vec3 point) {
    if (const platform::Camera* c = interface_camera()) {
        platform::Vec3 s = c->world_to_screen(point);
        return {s.x, s.y};
    }
    return {point.x, point.y};
}

platform::Vec3 ScreenPointToUIPoint(const platform::RectTransform& rect, platform::Vec2 screen) {
    const platform::Vec3 plane_point = rect.object().position();
    if (const platform::Camera* c = interface_camera()) {
        const platform::Object& eye = c->object();
        // Depth along the view axis, not straight-line distance: an eye at z = -10 looking along
        // +z has a rectangle at z = 90 at depth 100, however far sideways it lies.
        const float distance = platform::dot(plane_point - eye.position(), eye.forward());
        return c->screen_to_world({screen.x, screen.y, distance});
    }
    return {screen.x, screen.y, plane_point.z};
}

platform::Vec2 ScreenPointToUILocalPoint(const platform::RectTransform& rect,
                                         platform::Vec2 screen) {
    return rect.screen_to_local(screen);
}

} // namespace data
