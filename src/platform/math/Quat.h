#pragma once
// Rotations as unit quaternions. Conventions, used everywhere in the game:
// - forward is +z, up is +y, right is +x (a left-handed frame, y up);
// - Euler angles are in degrees and applied z first, then x, then y (q = Y * X * Z);
// - look rotations keep the current rotation when the direction is near zero.

#include <algorithm>
#include <cmath>

#include "platform/math/Vec.h"

namespace platform {

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

/// A rotation; identity by default.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    /// Hamilton product: (a * b) rotates by b first, then by a.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    /// Rotates a vector.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    /// Inverse of a unit quaternion.
    constexpr Quat inverse() const { return conjugate(); }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 0 ? Quat{x / l, y / l, z / l, w / l} : identity();
    }

    /// Rotation of `degrees` about `axis` (normalised here).
    static Quat angle_axis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        float h = degrees * kDegToRad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    /// Rotation from Euler angles in degrees (z, then x, then y).
    static Quat euler(float ex, float ey, float ez) {
        return angle_axis(ey, Vec3::up()) * angle_axis(ex, Vec3::right()) *
               angle_axis(ez, Vec3::forward());
    }
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }

    /// Euler angles in degrees, each in [0, 360), such that euler(result) equals this rotation.
    Vec3 euler_angles() const {
        // Rotation matrix entries of q = Y * X * Z.
        float sx = 2.0f * (w * x - y * z);
        sx = std::clamp(sx, -1.0f, 1.0f);
        float ax, ay, az;
        if (std::fabs(sx) > 0.99999f) {
            ax = std::asin(sx);
            ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            az = 0.0f;
        } else {
            ax = std::asin(sx);
            ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        }
        auto wrap = [](float r) {
            float d = std::fmod(r * kRadToDeg, 360.0f);
            return d < 0 ? d + 360.0f : d;
        };
        return {wrap(ax), wrap(ay), wrap(az)};
    }

    /// Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as
    /// possible. A near-zero forward gives the identity (callers keep their current rotation).
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up()) {
        Vec3 f = forward.normalized();
        if (f == Vec3{}) return identity();
        Vec3 r = cross(up, f).normalized();
        if (r == Vec3{}) {
            // Looking straight along up: pick any right perpendicular to forward.
            r = cross(Vec3::forward(), f).normalized();
            if (r == Vec3{}) r = Vec3::right();
        }
        Vec3 u = cross(f, r);
        // Matrix with columns r, u, f to quaternion.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float trace = m00 + m11 + m22;
        Quat q;
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.normalized();
    }
};

constexpr float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// Normalised linear interpolation along the shorter arc, with t clamped to 0..1.
inline Quat nlerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return q.normalized();
}

/// Angle in degrees between two rotations.
inline float angle_between(Quat a, Quat b) {
    float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

} // namespace platform
