/*
 * Recycles a fixed pool of objects as drifting clusters. start() fills the pool with inactive
 * copies of random templates, and the Spawner routine then wakes one idle copy at a time at a
 * random offset, rotation and scale. update() moves the active ones along the emitter's forward
 * axis and switches them off when their time is up. The active flag is what links the two:
 * inactive means free for reuse.
 */
#include "survivor/ClusterEmitter.h"

#include "data/Extensions.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/ui/SlotList.h"

namespace survivor {

namespace {

// A forward axis shorter than this is taken as none.
constexpr float kNoAxis = 1e-5f;

} // namespace

void ClusterEmitter::reflect(platform::Visitor& v) {
    platform::visit(v, "Clusters", Clusters);
    platform::visit(v, "MaxClusters", MaxClusters);
    platform::visit(v, "ClusterAcceleration", ClusterAcceleration);
    platform::visit(v, "SpawnRate", SpawnRate);
    platform::visit(v, "LifeTime", LifeTime);
    platform::visit(v, "Size", Size);
    platform::visit(v, "Shape", Shape);
}

platform::Vec3 ClusterEmitter::release_offset(platform::Vec3 v, platform::Vec3 forward, float r) {
    float len2 = platform::dot(forward, forward);
    // Removes the part of v along forward, leaving an offset across the axis. Dividing by len2
    // lets forward have any length: v (0.3, 0.4, 0.5) with forward (0, 0, 2) gives (0.3, 0.4, 0).
    if (len2 > kNoAxis * kNoAxis) v = v - forward * (platform::dot(v, forward) / len2);
    return v * r;
}

void ClusterEmitter::start() {
    if (Clusters.empty()) throw platform::SlotError("ClusterEmitter.Clusters: no template");
    platform::Random& random = platform::Random::shared();
    for (std::int32_t i = 0; i < MaxClusters; ++i) {
        platform::Handle<platform::Object> t = data::Extensions::Random(Clusters, random);
        if (!t) throw platform::SlotError("ClusterEmitter.Clusters: an empty entry");
        platform::Object& made =
            world().instantiate(*t.get(), object().position(), random.rotation_uniform());
        // Inactive marks the copy as free; Spawner() passes over active ones.
        made.set_active(false);
        float s = random.range(Size.x, Size.y);
        made.set_local_scale({s, s, s});
        _clusters.push_back(&made);
        // Both vectors grow together, because one index addresses a cluster and its age.
        _clustersLifetime.push_back(0);
    }
    start_routine(Spawner());
}

platform::Routine ClusterEmitter::Spawner() {
    platform::Random& random = platform::Random::shared();
    for (;;) {
        for (std::size_t i = 0; i < _clusters.size(); ++i) {
            platform::Object* c = _clusters[i].get();
            // Skips destroyed and busy entries. When none is free, this pass releases nothing and
            // the routine just waits again.
            if (c == nullptr || c->active_self()) continue;
            platform::Vec3 v = random.inside_unit_sphere();
            float r = random.range(Shape.x, Shape.y);
            c->set_position(object().position() + release_offset(v, object().forward(), r));
            c->set_rotation(random.rotation_uniform());
            float s = random.range(Size.x, Size.y);
            c->set_local_scale({s, s, s});
            c->set_active(true);
            // Clears the age left from the previous use, or update() would switch the cluster off
            // again at once.
            _clustersLifetime[i] = 0;
            break;
        }
        co_await platform::WaitSeconds{SpawnRate};
    }
}

void ClusterEmitter::update() {
    float dt = world().clock().delta();
    // Applied as a constant speed: a value of 3 and a dt of 0.02 move a cluster 0.06 along a unit
    // forward axis.
    platform::Vec3 drift = object().forward() * (ClusterAcceleration * dt);
    for (std::size_t i = 0; i < _clusters.size(); ++i) {
        platform::Object* c = _clusters[i].get();
        if (c == nullptr || !c->active_self()) continue;
        c->translate(drift);
        // The age is tested before dt is added: with LifeTime 1 and dt 0.25, a cluster released at
        // age 0 goes off on its fifth update.
        if (_clustersLifetime[i] >= LifeTime)
            c->set_active(false);
        else
            _clustersLifetime[i] += dt;
    }
}

} // namespace survivor
