#pragma once
// The 3D collision space of one world, over Bullet's collision module (which only the .cpp
// includes). No dynamics: shapes are placed where their objects are. Shapes are named by the
// caller's keys, which are also the deterministic order of pairs and overlap results.
//
// Decisions settled here:
// - Trigger pairs: a pair reports when at least one of its shapes is a trigger, their layers
//   collide by the layer matrix and they sit on different owners (objects). No body is needed on
//   either side: static triggers see static colliders too. Enter, stay (every update while
//   overlapping) and exit events are sorted by the pair's keys.
// - Shapes touch when Bullet finds a contact at zero or negative distance (touching counts).
// - Overlap queries include triggers unless asked not to, and return keys in ascending order.
// - Rays ignore triggers; a zero-length ray hits nothing; a ray that starts inside a shape does
//   not hit that shape (later shapes along it still can). Hits are ordered by distance, ties by key.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics3d/Shape3D.h"

namespace platform {

/// One trigger pair's event of an update: keys a < b.
struct PairEvent3D {
    std::uint64_t a = 0, b = 0;
    enum class Phase { Enter = 0, Stay = 1, Exit = 2 } phase = Phase::Enter;
};

/// A ray's hit on a solid shape.
struct RayHit3D {
    std::uint64_t shape = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// A Bullet collision world with trigger pairs and sorted queries.
class Space3D {
public:
    Space3D();
    ~Space3D();
    Space3D(const Space3D&) = delete;
    Space3D& operator=(const Space3D&) = delete;

    /// Which layers each layer collides with (bit b of masks[a]); all pairs by default.
    void set_layer_masks(const unsigned (&masks)[32]);

    /// Places the shape (made on first use; moved, or rebuilt when its sizes changed).
    /// `owner` groups shapes that never pair with each other (the object they sit on).
    void set_shape(std::uint64_t key, const Shape3D& shape, int layer, bool trigger,
                   std::uint64_t owner);
    bool has_shape(std::uint64_t key) const;
    void remove_shape(std::uint64_t key);
    /// Number of shapes placed.
    std::size_t size() const;

    /// Finds the overlapping trigger pairs on the current placements and makes this update's events.
    void update_pairs();
    /// The events of the last update_pairs, sorted by (a, b).
    const std::vector<PairEvent3D>& events() const;

    /// Shapes on `mask` that touch `query`, in key order.
    std::vector<std::uint64_t> overlap(const Shape3D& query, unsigned mask,
                                       bool triggers = true) const;
    /// Every solid shape on `mask` along the ray within `max_distance`, nearest first.
    std::vector<RayHit3D> raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                      unsigned mask) const;
    /// The nearest of those.
    std::optional<RayHit3D> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                    unsigned mask) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
