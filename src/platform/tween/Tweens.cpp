/*
 * Builds tweens for material properties and 2D body positions, and holds the rotation math behind
 * tween_rotate_by. Each tween is a getter and setter pair passed to Tweener::to with the material
 * or body as its target. The closures hold weak references, so a running tween does not keep a
 * material alive, and they look it up again on each call.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Handle.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Material.h"

namespace platform {

// Scaling the angles before building the rotation keeps whole turns: 360 about y at p = 0.25 is a
// turn of 90. Multiplying on the right turns about the object's own axes, on the left about the
// outer ones.
Quat rotated_by(Quat start, Vec3 euler_delta, float p, bool local) {
    Quat r = Quat::euler(euler_delta * p);
    return (local ? start * r : r * start).normalized();
}

// A null material gives a tween without a target, which runs its full duration and completes but
// writes nothing.
TweenRef tween_color(Tweener& tw, const std::shared_ptr<Material>& m, std::string property,
                     Color to, float duration) {
    std::weak_ptr<Material> w = m;
    return tw.to(
        m.get(),
        [w, property] {
            auto s = w.lock();
            return s ? s->color(property) : Color{};
        },
        [w, property](Color c) {
            if (auto s = w.lock()) s->set_color(property, c);
        },
        to, duration);
}

TweenRef tween_float(Tweener& tw, const std::shared_ptr<Material>& m, std::string property,
                     float to, float duration) {
    std::weak_ptr<Material> w = m;
    return tw.to(
        m.get(),
        [w, property] {
            auto s = w.lock();
            return s ? s->get_float(property) : 0.0f;
        },
        [w, property](float v) {
            if (auto s = w.lock()) s->set_float(property, v);
        },
        to, duration);
}

TweenRef tween_body_position(Tweener& tw, const Live& body, std::function<Vec2()> get,
                             std::function<void(Vec2)> set, Vec2 to, float duration) {
    return tw.to(&body, std::move(get), std::move(set), to, duration);
}

TweenRef tween_body_position(Tweener& tw, Rigidbody2D& body, Vec2 to, float duration) {
    Handle<Rigidbody2D> h(&body);
    return tween_body_position(
        tw, body,
        [h] {
            // The handle is tested on each call; a body that is gone reads as the zero vector and
            // is not written.
            Rigidbody2D* b = h.get();
            return b ? b->position() : Vec2{};
        },
        [h](Vec2 p) {
            if (Rigidbody2D* b = h.get()) b->set_position(p);
        },
        to, duration);
}

} // namespace platform
