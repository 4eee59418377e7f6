/*
 * Turns collider components into the plane shapes that the 2D physics works with. Each concrete
 * collider supplies only its kind and unscaled dimensions through describe(); shape_def() then
 * adds scale, offset, layer and trigger flag. The bounds and closest-point queries rebuild that
 * shape on every call and pose it from the object's current transform, so they don't depend on the
 * last physics sync.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Physics2D.h"

namespace platform {
namespace {

// The object's scale along the two plane axes.
Vec2 plane_scale(const Collider2D& c, Plane2D plane) {
    // Magnitudes only: a mirrored scale of -2 gives a factor of 2, so sizes never turn negative.
    Vec2 s = to_plane(plane, c.object().lossy_scale());
    return {std::fabs(s.x), std::fabs(s.y)};
}

Vec2 scaled(Vec2 v, Vec2 k) {
    return {v.x * k.x, v.y * k.y};
}

} // namespace

void Collider2D::on_created() {
    world().system<Physics2D>().add(*this);
}

Rigidbody2D* Collider2D::attached_body() const {
    Rigidbody2D* rb = object().get_component<Rigidbody2D>();
    // A body that is not live counts as none, which makes Physics2D give the collider a static
    // body of its own.
    return rb && rb->is_live() ? rb : nullptr;
}

ShapeDef2D Collider2D::shape_def(Plane2D plane) const {
    ShapeDef2D d;
    describe(d);
    Vec2 k = plane_scale(*this, plane);
    d.offset = scaled(offset, k);
    d.size = scaled(d.size, k);
    // A circle can't stretch into an ellipse: radius 0.5 under scale (2, 3) becomes 1.5.
    d.radius *= std::max(k.x, k.y);
    for (Vec2& p : d.points) p = scaled(p, k);
    d.trigger = is_trigger;
    d.layer = object().layer();
    return d;
}

Bounds Collider2D::bounds() const {
    Plane2D plane = world().system<Physics2D>().plane();
    Vec3 p = object().position();
    Vec2 lo, hi;
    shape_aabb(shape_def(plane), to_plane(plane, p), plane_angle(plane, object().rotation()), lo,
               hi);
    // With depth 2 at off-plane coordinate 5 the box spans 4 to 6; the absolute value keeps its
    // minimum below its maximum.
    float off = off_plane(plane, p), half = std::fabs(depth) * 0.5f;
    return Bounds::from_min_max(to_world(plane, lo, off - half), to_world(plane, hi, off + half));
}

Vec2 Collider2D::closest_point(Vec2 p) const {
    Plane2D plane = world().system<Physics2D>().plane();
    return shape_closest_point(shape_def(plane), to_plane(plane, object().position()),
                               plane_angle(plane, object().rotation()), p);
}

void CircleCollider2D::describe(ShapeDef2D& d) const {
    d.kind = ShapeKind2D::Circle;
    d.radius = radius;
}

void BoxCollider2D::describe(ShapeDef2D& d) const {
    d.kind = ShapeKind2D::Box;
    d.size = size;
}

void CapsuleCollider2D::describe(ShapeDef2D& d) const {
    d.kind = ShapeKind2D::Capsule;
    d.size = size;
}

void PolygonCollider2D::describe(ShapeDef2D& d) const {
    d.kind = ShapeKind2D::Polygon;
    d.points = points;
}

} // namespace platform
