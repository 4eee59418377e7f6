/*
 * Builds world-space spheres, capsules and boxes and answers bounds, closest point and containment
 * on them with plain arithmetic. Spheres and capsules share one path: segment() reduces both to a
 * core segment, of zero length for a sphere, which the radius then widens. Boxes take a separate
 * branch that works in their own rotated axes.
 */
#include "platform/physics3d/Shape3D.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Vec3 axis_of(int direction) {
    return direction == 0 ? Vec3::right() : direction == 2 ? Vec3::forward() : Vec3::up();
}

Vec3 closest_on_segment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float l2 = ab.length_squared();
    // A zero-length segment takes t = 0, which returns a and avoids dividing by zero.
    float t = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// The rotation turning +y onto the unit direction `d`.
Quat from_up(Vec3 d) {
    Vec3 up = Vec3::up();
    float c = dot(up, d);
    // Near these two ends the cross product used as the axis vanishes, so each gets a fixed
    // rotation.
    if (c > 0.99999f) return Quat::identity();
    if (c < -0.99999f) return Quat::angle_axis(180, Vec3::right());
    return Quat::angle_axis(std::acos(std::clamp(c, -1.0f, 1.0f)) * kRadToDeg, cross(up, d));
}

} // namespace

Shape3D Shape3D::sphere(Vec3 center, float radius) {
    Shape3D s;
    s.kind = ShapeKind3D::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape3D Shape3D::capsule(Vec3 a, Vec3 b, float radius) {
    Shape3D s;
    s.kind = ShapeKind3D::Capsule;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    // Ends 2 apart with radius 0.5 give height 3; segment() gets the half length back as 3 / 2 -
    // 0.5 = 1.
    s.height = distance(a, b) + 2 * radius;
    s.direction = 1;
    Vec3 d = (b - a).normalized();
    s.rotation = d == Vec3{} ? Quat::identity() : from_up(d);
    return s;
}

Shape3D Shape3D::box(Vec3 center, Vec3 half_extents, Quat rotation) {
    Shape3D s;
    s.kind = ShapeKind3D::Box;
    s.center = center;
    s.half_extents = half_extents;
    s.rotation = rotation;
    return s;
}

void Shape3D::segment(Vec3& a, Vec3& b) const {
    float half = kind == ShapeKind3D::Capsule ? std::max(height * 0.5f - radius, 0.0f) : 0.0f;
    Vec3 axis = rotation * axis_of(direction);
    a = center - axis * half;
    b = center + axis * half;
}

Bounds Shape3D::bounds() const {
    if (kind == ShapeKind3D::Box) {
        Vec3 ext;
        Vec3 ax[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
        float h[3] = {half_extents.x, half_extents.y, half_extents.z};
        // Each world axis sums the reach of all three box axes: a unit half-size cube turned 45
        // degrees about z reaches about 1.414 along x.
        for (int i = 0; i < 3; ++i) {
            ext.x += std::fabs(ax[i].x) * h[i];
            ext.y += std::fabs(ax[i].y) * h[i];
            ext.z += std::fabs(ax[i].z) * h[i];
        }
        return {center, ext};
    }
    Vec3 a, b;
    segment(a, b);
    Vec3 r{radius, radius, radius};
    Bounds out = Bounds::from_min_max(a, b);
    out.extents += r;
    return out;
}

Vec3 Shape3D::closest_point(Vec3 p) const {
    if (kind == ShapeKind3D::Box) {
        Vec3 local = rotation.inverse() * (p - center);
        Vec3 c{std::clamp(local.x, -half_extents.x, half_extents.x),
               std::clamp(local.y, -half_extents.y, half_extents.y),
               std::clamp(local.z, -half_extents.z, half_extents.z)};
        // An inner point is returned as given, because rounding in the trip through the rotation
        // could break the exact comparison in contains().
        return c == local ? p : center + rotation * c;
    }
    Vec3 a, b;
    segment(a, b);
    Vec3 q = closest_on_segment(a, b, p);
    Vec3 d = p - q;
    if (d.length() <= radius) return p;
    return q + d.normalized() * radius;
}

bool Shape3D::contains(Vec3 p) const {
    return closest_point(p) == p;
}

} // namespace platform
