#pragma once
// Small value types shared by the navigation graphs, the facility and the agents.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

/// An axis-aligned box given by its centre and full size (graph bounds, update areas).
struct NavBox {
    Vec3 centre;
    Vec3 size;
    Vec3 min() const { return centre - size * 0.5f; }
    Vec3 max() const { return centre + size * 0.5f; }
    /// True when p lies inside or on the boundary (all three axes).
    bool contains(Vec3 p) const;
    /// True when the two boxes share at least one point (touching counts).
    bool overlaps(const NavBox& o) const;
};

/// The plane a path lies in: the dungeon's ground (x-z, y up) or the survivor plane (x-y).
enum class NavPlane : std::int32_t { GroundXZ = 0, PlaneXY = 1 };

/// A path: world points from the start to the (possibly nearest reachable) end.
struct NavPath {
    std::vector<Vec3> points;
    /// True when the path reaches the asked destination; false when it stops at the point
    /// closest to it that can be reached.
    bool complete = false;
    /// Index of the graph that produced it (0 mesh, 1 grid), -1 for none or a straight line.
    int graph = -1;
    /// The plane its distances are measured in (x-z for the mesh, x-y for the grid).
    NavPlane plane = NavPlane::GroundXZ;
    bool found() const { return !points.empty(); }
};

/// One progress report of an asynchronous scan.
struct ScanReport {
    std::string description;
    float progress = 0; // 0..1; the last report of a scan is exactly 1
};

/// The debug-log line written for a scan report: "Scanning... <description> - <N>%", with N
/// the progress times 100 rounded to a whole number (halves away from zero).
std::string scan_log_line(const ScanReport& report);

} // namespace platform
