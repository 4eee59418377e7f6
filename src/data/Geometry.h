#pragma once
// Geometric tests and transforms that units, bullets, rooms and cells share. Dungeon
// geometry: 3-vectors with y up; "flat" means on the x-z plane with y ignored. These are
// operations of the mode hubs without state; both hubs call these.
//
// Decisions:
// - The line-of-sight test asks the 3D physics through RayQuery3D, a small query interface of
//   this library, so it is testable without a physics world. PhysicsRayQuery implements it over
//   the engine's 3D ray query (whose defaults decide whether triggers count and whether a ray that
//   starts inside a collider reports it). A zero-length ray (a == b) counts as clear without a
//   query.
// - Angles are computed in float32 except the length products of the zero tests, which are
//   taken in double so that two short vectors do not underflow to a false zero.
// - changfangxing_suijidian draws from the given source (the engine's shared one by default);
//   a box whose extent is below 1 on an axis gives the inverted range [-w, w) with w = -1, which
//   the engine's integer range answers with its lower bound, 1 (the centre plus one unit).

#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/random/Random.h"

namespace data {

/// Layer mask of walls and decoration (layers 6 and 11), the mask of the line-of-sight ray.
inline constexpr std::uint32_t kLayWeiqiangZhuangshi = 2112;

/// The 3D ray query the line-of-sight test needs.
class RayQuery3D {
public:
    virtual ~RayQuery3D() = default;
    /// True when a ray from `origin` along the unit `direction`, `length` long, hits a collider
    /// on a layer of `layer_mask`.
    virtual bool ray_hits(platform::Vec3 origin, platform::Vec3 direction, float length,
                          std::uint32_t layer_mask) const = 0;
};

/// An axis-aligned box by centre and extents (half sizes).
struct Box3 {
    platform::Vec3 center;
    platform::Vec3 extents;
};

/// Box test: |a - b| below (dx, dy, dz) on every axis, strictly.
bool fanwei_jiance_bool(platform::Vec3 a, platform::Vec3 b, float dx, float dy, float dz);

/// Line of sight from a to b: true when a ray against walls and decoration hits nothing.
bool shexian_zhuangqiang(const RayQuery3D& physics, platform::Vec3 a, platform::Vec3 b);

/// Sector test: target nearer than maxDistance (strictly) and within maxAngle / 2 degrees of
/// forward, the angle taken on the flat plane.
bool shanxing_fanweijiance(platform::Vec3 target, platform::Vec3 origin, platform::Vec3 forward,
                           float maxDistance, float maxAngle);

/// The unsigned angle from `from` to `to` in degrees, folded into 0..360 by the sign of
/// from.x * to.y - from.y * to.x (positive keeps it, otherwise 360 - angle).
float Angle_360(platform::Vec3 from, platform::Vec3 to);

/// The 2D point `distance` away from origin, in the direction of aim turned by `angle` degrees.
platform::Vec2 quxian_jiaodu_sheji_new(platform::Vec2 origin, float angle, platform::Vec2 aim,
                                       float distance);

/// The direction from start to current, normalised, reflected about `normal`.
platform::Vec3 fanshe_zidan(platform::Vec3 current, platform::Vec3 start, platform::Vec3 normal);

/// A random ground point (y = 0) of the box on whole-unit offsets from its centre.
platform::Vec3 changfangxing_suijidian(const Box3& b,
                                       platform::Random& random = platform::Random::shared());

} // namespace data
