/*
 * Turns a collider's local settings and its object's transform into a world-space shape, computed
 * anew at each call. The sphere, capsule and box versions all start from placed, which sets kind,
 * centre and rotation, and then add sizes scaled by the object's lossy scale.
 */
#include "platform/physics3d/Collider3D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics3d/Physics3D.h"

namespace platform {

void Collider3D::on_created() {
    world().system<Physics3D>().add(*this);
}

Shape3D Collider3D::placed(ShapeKind3D kind) const {
    Shape3D s;
    s.kind = kind;
    s.center = object().transform_point(center);
    s.rotation = object().rotation();
    return s;
}

Shape3D SphereCollider::world_shape() const {
    Shape3D s = placed(ShapeKind3D::Sphere);
    Vec3 k = object().lossy_scale();
    s.radius = std::fabs(radius) * std::max({std::fabs(k.x), std::fabs(k.y), std::fabs(k.z)});
    return s;
}

Shape3D CapsuleCollider::world_shape() const {
    Shape3D s = placed(ShapeKind3D::Capsule);
    Vec3 k = object().lossy_scale();
    float ax = std::fabs(k.x), ay = std::fabs(k.y), az = std::fabs(k.z);
    s.direction = std::clamp(direction, 0, 2);
    float along = s.direction == 0 ? ax : s.direction == 2 ? az : ay;
    float across = s.direction == 0   ? std::max(ay, az)
                   : s.direction == 2 ? std::max(ax, ay)
                                      : std::max(ax, az);
    s.radius = std::fabs(radius) * across;
    // The height cannot fall below the two caps. With direction 1, radius 0.5, height 2 and scale
    // (3, 1, 1), the radius becomes 1.5 and the height max(2, 3) = 3, which is a sphere.
    s.height = std::max(std::fabs(height) * along, 2 * s.radius);
    return s;
}

Shape3D BoxCollider::world_shape() const {
    Shape3D s = placed(ShapeKind3D::Box);
    Vec3 k = object().lossy_scale();
    s.half_extents =
        Vec3{std::fabs(size.x * k.x), std::fabs(size.y * k.y), std::fabs(size.z * k.z)} * 0.5f;
    return s;
}

} // namespace platform
