#pragma once
// A decorative emitter: a pool of objects ("clusters") copied from templates when it starts,
// released one at a time from a disc around the emitter (perpendicular to its forward axis) and
// drifting along that axis for a fixed lifetime. Entries are reused, never destroyed.
//
// Decisions:
// - An empty template list raises platform::SlotError and ends the set-up (no pool, no release).
// - The release routine runs on scaled game time and stops with the emitter.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace survivor {

/// The cluster emitter.
class ClusterEmitter : public platform::Component {
    PLATFORM_COMPONENT(ClusterEmitter)
public:
    /// Templates (scene data).
    std::vector<platform::Handle<platform::Object>> Clusters;
    /// The pool made at start, and the age in seconds of each entry.
    std::vector<platform::Handle<platform::Object>> _clusters;
    std::vector<float> _clustersLifetime;
    /// Pool size.
    std::int32_t MaxClusters = 0;
    /// Drift speed along the forward axis, units per second.
    float ClusterAcceleration = 0;
    /// Seconds between releases.
    float SpawnRate = 1;
    /// Seconds an entry stays active.
    float LifeTime = 1;
    /// Lowest and highest uniform scale; lowest and highest release radius.
    platform::Vec2 Size{1, 1};
    platform::Vec2 Shape{0, 1};

    void reflect(platform::Visitor& v) override;
    /// Makes the pool and starts the release routine.
    void start() override;
    /// Drifts the active entries and retires those past their lifetime.
    void update() override;
    /// Releases the first inactive entry, then waits `SpawnRate`, forever.
    platform::Routine Spawner();

    /// The release point offset: `v` projected onto the plane perpendicular to `forward`
    /// (unprojected for a forward axis near zero), times `r`.
    static platform::Vec3 release_offset(platform::Vec3 v, platform::Vec3 forward, float r);
};

} // namespace survivor
