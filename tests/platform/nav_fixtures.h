#pragma once
// A fixture room for the navigation tests: a square floor on the ground layer, four walls and
// an optional obstacle (x in [-2, 2], z in [-4, 4], 2 high) in the middle on the decoration
// layer. The layers are the dungeon's: decoration 6, ground 9, walls 11.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshGraph.h"

namespace navtest {

constexpr int kDecoration = 6;
constexpr int kGround = 9;
constexpr int kWall = 11;
constexpr int kRoomMask = (1 << kDecoration) | (1 << kGround) | (1 << kWall); // 2624
inline const platform::Vec2 kObstacleLo{-2, -4};
inline const platform::Vec2 kObstacleHi{2, 4};

/// A size x size room centred on the origin, floor top at y = 0.
inline platform::NavGeometryList room(float size, bool with_obstacle) {
    platform::NavGeometryList g;
    float h = size / 2;
    g.add_box({0, -0.5f, 0}, {size, 1, size}, kGround);
    g.add_box({-h - 0.5f, 1.5f, 0}, {1, 4, size + 2}, kWall);
    g.add_box({h + 0.5f, 1.5f, 0}, {1, 4, size + 2}, kWall);
    g.add_box({0, 1.5f, -h - 0.5f}, {size + 2, 4, 1}, kWall);
    g.add_box({0, 1.5f, h + 0.5f}, {size + 2, 4, 1}, kWall);
    if (with_obstacle) g.add_box({0, 1, 0}, {4, 2, 8}, kDecoration);
    return g;
}

/// Mesh settings over that room: the room's own box as forced bounds (y from -1 to 3).
inline platform::NavMeshSettings room_settings(float size) {
    platform::NavMeshSettings s;
    s.name = "room";
    s.bounds_centre = {0, 1, 0};
    s.bounds_size = {size + 2, 4, size + 2};
    s.layer_mask = kRoomMask;
    return s;
}

inline float path_length(const std::vector<platform::Vec3>& pts) {
    float total = 0;
    for (std::size_t k = 1; k < pts.size(); ++k) total += platform::distance(pts[k - 1], pts[k]);
    return total;
}

/// True when some point of the polyline (sampled every 0.05) lies inside the x-z rectangle
/// shrunk by `inset`.
inline bool path_enters(const std::vector<platform::Vec3>& pts, platform::Vec2 lo,
                        platform::Vec2 hi, float inset) {
    for (std::size_t k = 1; k < pts.size(); ++k) {
        platform::Vec3 a = pts[k - 1], b = pts[k];
        int n = std::max(1, static_cast<int>(platform::distance(a, b) / 0.05f));
        for (int i = 0; i <= n; ++i) {
            platform::Vec3 p = platform::lerp(a, b, static_cast<float>(i) / static_cast<float>(n));
            if (p.x > lo.x + inset && p.x < hi.x - inset && p.z > lo.y + inset &&
                p.z < hi.y - inset)
                return true;
        }
    }
    return false;
}

} // namespace navtest
