#pragma once
// An axis-aligned box in world space, as colliders report their bounds: centre and half sizes
// (extents). Used by 2D colliders (mapped into the world by their plane) and 3D colliders alike.

#include <algorithm>

#include "platform/math/Vec.h"

namespace platform {

/// An axis-aligned box given by its centre and its extents (half sizes, never negative).
struct Bounds {
    Vec3 center;
    Vec3 extents;

    /// The box spanning two corners (in any order).
    static Bounds from_min_max(Vec3 a, Vec3 b) {
        Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    /// Full sizes along x, y and z.
    Vec3 size() const { return extents * 2.0f; }
    /// The lowest corner.
    Vec3 min() const { return center - extents; }
    /// The highest corner.
    Vec3 max() const { return center + extents; }
    /// True when `p` lies inside or on the boundary (boundaries count as inside).
    bool contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool operator==(const Bounds&) const = default;
};

} // namespace platform
