/*
 * Answers range, sector and sight questions and derives directions and points from its arguments,
 * keeping nothing between calls. Both angle functions rest on angle_between, which is unsigned, so
 * Angle_360 works out the side itself. The sight test and the random point depend on the query and
 * the random source handed to them.
 */
#include "data/Geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace data {

using platform::Vec2;
using platform::Vec3;

namespace {

// Angle in degrees between two vectors; 0 when their lengths multiply to below 1e-15.
float angle_between(Vec3 a, Vec3 b) {
    double denom = std::sqrt(static_cast<double>(a.length_squared()) *
                             static_cast<double>(b.length_squared()));
    if (denom < 1e-15) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would give NaN.
    double c = std::clamp(static_cast<double>(dot(a, b)) / denom, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

} // namespace

bool fanwei_jiance_bool(Vec3 a, Vec3 b, float dx, float dy, float dz) {
    return std::fabs(a.x - b.x) < dx && std::fabs(a.y - b.y) < dy && std::fabs(a.z - b.z) < dz;
}

bool shexian_zhuangqiang(const RayQuery3D& physics, Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    float length = d.length();
    // The negated comparison also sends a NaN length down this path, before the division.
    if (!(length > 0.0f)) return true;
    return !physics.ray_hits(a, d / length, length, kLayWeiqiangZhuangshi);
}

bool shanxing_fanweijiance(Vec3 target, Vec3 origin, Vec3 forward, float maxDistance,
                           float maxAngle) {
    // The distance counts height while the angle ignores it. A target straight above has a zero
    // flat vector and so angle 0; with maxAngle 90, which admits 45 degrees to either side, it
    // passes on distance alone.
    float d = distance(origin, target);
    Vec3 v{target.x - origin.x, 0.0f, target.z - origin.z};
    Vec3 f{forward.x, 0.0f, forward.z};
    float angle = angle_between(v, f);
    return d < maxDistance && angle <= maxAngle / 2.0f;
}

float Angle_360(Vec3 from, Vec3 to) {
    float b = angle_between(from, to);
    // From (1, 0) to (0, 1) the term is 1 and gives 90; swapped it is -1 and gives 270. Equal
    // directions give 360, not 0.
    return from.x * to.y - from.y * to.x > 0.0f ? b : 360.0f - b;
}

Vec2 quxian_jiaodu_sheji_new(Vec2 origin, float angle, Vec2 aim, float distance) {
    float theta = platform::atan2_deg(aim.y - origin.y, aim.x - origin.x) + angle;
    return origin + Vec2{platform::cos_deg(theta), platform::sin_deg(theta)} * distance;
}

Vec3 fanshe_zidan(Vec3 current, Vec3 start, Vec3 normal) {
    Vec3 d = (current - start).normalized();
    return platform::reflect(d, normal);
}

Vec3 changfangxing_suijidian(const Box3& b, platform::Random& random) {
    // Extents too large for an integer fail with a ConversionError rather than overflow.
    std::int32_t w = platform::truncate_to_int32(std::floor(b.extents.x)) - 1;
    std::int32_t h = platform::truncate_to_int32(std::floor(b.extents.z)) - 1;
    // An extent of 5.7 floors to 5 and gives w = 4, so the offsets run from -4 to 3.
    std::int32_t ox = random.range(-w, w);
    std::int32_t oz = random.range(-h, h);
    return {b.center.x + static_cast<float>(ox), 0.0f, b.center.z + static_cast<float>(oz)};
}

} // namespace data
