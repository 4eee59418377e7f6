/*
 * Spawns floating numbers and moves them until they expire. spawn_floating_number() copies a
 * template, applies the settings, draws the drift and reports the copy to the world's
 * FloatingNumberSystem; after that late_update() ages the number and place() moves it. The
 * position is worked out anew from the stored start, drift and age, so no error builds up between
 * frames.
 */
#include "platform/fx/FloatingNumber.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/fx/FloatingNumberSystem.h"
#include "platform/log/Log.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

// Quadratic ease-out, fast at first: u = 0.5 already gives 1 - 0.25 = 0.75.
float ease_out(float u) {
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    return 1 - (1 - u) * (1 - u);
}

} // namespace

void FloatingNumber::reflect(Visitor& v) {
    visit(v, "value", value);
    visit(v, "lifetime", lifetime);
    visit(v, "camera", camera);
    visit(v, "face_camera", face_camera);
    visit(v, "follow", follow);
    visit(v, "group_key", group_key);
    visit(v, "group_limit", group_limit);
    visit(v, "drift_x", drift_x);
    visit(v, "drift_y", drift_y);
}

std::string FloatingNumber::text_for(float v) {
    double m = std::fabs(static_cast<double>(v));
    if (!std::isfinite(m)) return "0";
    // Keeps the value below the top of long long, about 9.22e18, beyond which the cast would be
    // undefined.
    if (m > 9.0e18) m = 9.0e18;
    return std::to_string(static_cast<long long>(m));
}

void FloatingNumber::place() {
    Vec3 base = start_;
    if (Object* f = follow.get()) base += f->position() - follow_start_;
    Vec3 right = Vec3::right(), up = Vec3::up();
    if (Object* cam = camera.get()) {
        right = cam->right();
        up = cam->up();
        if (face_camera) object().set_rotation(cam->rotation());
    }
    // Without a positive lifetime the full offset applies at once, which also avoids dividing by
    // zero.
    float k = lifetime > 0 ? ease_out(age_ / lifetime) : 1.0f;
    object().set_position(base + right * (drift_.x * k) + up * (drift_.y * k));
}

void FloatingNumber::late_update() {
    age_ += world().clock().delta();
    place();
    if (lifetime > 0 && age_ >= lifetime) world().destroy(object());
}

FloatingNumber* spawn_floating_number(World& world, const Object& number_template,
                                      const FloatingNumberSpawn& s) {
    if (!number_template.get_component<FloatingNumber>()) {
        log_warning("floating number: template '" + number_template.name() +
                    "' has no FloatingNumber");
        return nullptr;
    }
    Object& copy = world.instantiate(number_template, s.at, number_template.rotation());
    auto* n = copy.get_component<FloatingNumber>();
    n->value = s.value;
    n->follow.reset(s.follow);
    n->group_key = s.group_key;
    // A spawn without a camera keeps the template's, whereas follow and group_key are taken from
    // the spawn even when empty.
    if (s.camera) n->camera.reset(s.camera);
    n->face_camera = s.face_camera;
    if (s.set_drift) {
        n->drift_x = s.drift_x;
        n->drift_y = s.drift_y;
    }
    auto& sys = world.system<FloatingNumberSystem>();
    // Drawn only once the drift ranges are final. The braces fix the order, x before y, so the
    // same seed gives the same offsets.
    n->drift_ = {sys.random().range(n->drift_x.x, n->drift_x.y),
                 sys.random().range(n->drift_y.x, n->drift_y.y)};
    n->start_ = s.at;
    n->follow_start_ = s.follow ? s.follow->position() : Vec3{};
    n->age_ = 0;
    if (auto* label = copy.get_component_in_children<Label>()) label->text = n->text();
    n->place();
    // Comes after place() because the record takes the object's position.
    sys.on_spawn(*n, world.clock().frame());
    return n;
}

} // namespace platform
