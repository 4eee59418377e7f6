#pragma once
// How a scene's 2D physics plane lies in the 3D world.
// - Survivor: the plane is world (x, y); a plane point (u, v) is (u, v, z) with z kept.
// - Dungeon: the plane is the ground, world (x, z); a plane point (u, v) is (u, height, v).
// The off-plane coordinate (z for x-y, the height y for x-z) is never touched by 2D physics.
// A plane angle turns the first plane axis towards the second: about +z for x-y, and about -y
// for x-z (world +x towards +z, a negative yaw in the y-up, forward +z frame).

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace platform {

/// The plane of a 2D physics world.
enum class Plane2D { XY = 0, XZ = 1 };

/// The plane named in scene data: "xy" (survivor) or "xz" (dungeon); anything else is none, so
/// the scene loader can report the file and value.
inline std::optional<Plane2D> parse_plane2d(std::string_view text) {
    if (text == "xy") return Plane2D::XY;
    if (text == "xz") return Plane2D::XZ;
    return std::nullopt;
}

/// The plane coordinates of a world point or direction.
inline Vec2 to_plane(Plane2D p, Vec3 w) {
    return p == Plane2D::XY ? Vec2{w.x, w.y} : Vec2{w.x, w.z};
}
/// The off-plane coordinate of a world point (z for x-y, the height for x-z).
inline float off_plane(Plane2D p, Vec3 w) {
    return p == Plane2D::XY ? w.z : w.y;
}
/// The world point of plane point `q` at off-plane coordinate `off`.
inline Vec3 to_world(Plane2D p, Vec2 q, float off = 0) {
    return p == Plane2D::XY ? Vec3{q.x, q.y, off} : Vec3{q.x, off, q.y};
}
/// The world axis normal to the plane (the axis plane angles turn about, positively).
inline Vec3 plane_normal(Plane2D p) {
    return p == Plane2D::XY ? Vec3::forward() : -Vec3::up();
}
/// The plane angle (degrees) of a world rotation: where it turns the world +x axis.
inline float plane_angle(Plane2D p, Quat r) {
    Vec2 d = to_plane(p, r * Vec3::right());
    if (d.length_squared() < 1e-12f) return 0;
    return std::atan2(d.y, d.x) * kRadToDeg;
}
/// The world rotation of a plane angle in degrees.
inline Quat plane_rotation(Plane2D p, float degrees) {
    return Quat::angle_axis(degrees, plane_normal(p));
}

} // namespace platform
