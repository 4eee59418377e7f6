#pragma once
// Our own path smoothing: each inner corner of a path is replaced by a quadratic Bezier curve.
//
// Settled decisions: the curve at a corner c runs from the point `radius` before c on the
// incoming segment to the point `radius` after it on the outgoing one (each cut to half of its
// segment so neighbouring curves never overlap), with c as the control point, sampled at
// `subdivisions` inner points plus both ends. The first and last points never move. A curve
// lies in the triangle of its two ends and the corner and departs from the original path by at
// most radius / 2 (at its middle), less than the clearance that the character radius (0.6) keeps
// from walls, so smoothing does not lead an agent through a wall the corner went round.

#include <vector>

#include "platform/math/Vec.h"

namespace platform {

/// The smoothed version of `points` (paths of fewer than three points come back unchanged).
std::vector<Vec3> smooth_path_bezier(const std::vector<Vec3>& points, float radius = 1.0f,
                                     int subdivisions = 4);

} // namespace platform
