/*
 * Rounds each inner corner of a path by sampling a quadratic curve there, one corner at a time.
 */
#include "platform/nav/PathSmoothing.h"

#include <algorithm>

namespace platform {

std::vector<Vec3> smooth_path_bezier(const std::vector<Vec3>& points, float radius,
                                     int subdivisions) {
    // Written as a negated test so that a NaN radius also returns the points unchanged.
    if (points.size() < 3 || !(radius > 0)) return points;
    subdivisions = std::max(0, subdivisions);
    std::vector<Vec3> out;
    out.push_back(points.front());
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        Vec3 a = points[k - 1], c = points[k], b = points[k + 1];
        float in_len = distance(a, c), out_len = distance(c, b);
        // A repeated point makes a zero-length segment, and dividing by it below would give NaN,
        // so the corner stays as it is.
        if (in_len <= 0 || out_len <= 0) {
            out.push_back(c);
            continue;
        }
        // With radius 1 and an incoming segment 1.5 long the cut is 0.75, the segment's midpoint.
        Vec3 p = c + (a - c) * (std::min(radius, in_len * 0.5f) / in_len);
        Vec3 q = c + (b - c) * (std::min(radius, out_len * 0.5f) / out_len);
        const int steps = subdivisions + 1;
        for (int s = 0; s <= steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            float u = 1 - t;
            out.push_back(p * (u * u) + c * (2 * u * t) + q * (t * t));
        }
    }
    out.push_back(points.back());
    return out;
}

} // namespace platform
