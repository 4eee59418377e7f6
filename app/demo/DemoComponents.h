#pragma once
// The demo scene's components: a spawner that copies a template every `interval` seconds
// through a routine, copies that move and destroy themselves after a delay, and a counter that
// keeps the numbers the app prints at the end (and can end the run).

#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace demo {

/// Counts spawned and expired copies; asks the program to quit once `quit_after` copies have
/// expired (0: never).
class DemoCounter : public platform::Component {
    PLATFORM_COMPONENT(DemoCounter)
public:
    std::int32_t spawned = 0;
    std::int32_t expired = 0;
    std::int32_t quit_after = 0;
    void reflect(platform::Visitor& v) override {
        visit(v, "spawned", spawned);
        visit(v, "expired", expired);
        visit(v, "quit_after", quit_after);
    }
    /// Named operation "count_expired": one more copy has gone.
    void count_expired();
    /// "spawned N, expired M".
    std::string summary() const;
};

/// Copies `prefab` every `interval` scaled seconds at a random point within `spread` of its
/// own position, at most `limit` times (0: no limit).
class DemoSpawner : public platform::Component {
    PLATFORM_COMPONENT(DemoSpawner)
public:
    platform::Handle<platform::Object> prefab;
    platform::Handle<DemoCounter> counter;
    float interval = 1;
    float spread = 5;
    std::int32_t limit = 0;
    void reflect(platform::Visitor& v) override {
        visit(v, "prefab", prefab);
        visit(v, "counter", counter);
        visit(v, "interval", interval);
        visit(v, "spread", spread);
        visit(v, "limit", limit);
    }
    void start() override;

private:
    platform::Routine spawn_loop();
};

/// Moves at `velocity` units per scaled second.
class DemoMover : public platform::Component {
    PLATFORM_COMPONENT(DemoMover)
public:
    platform::Vec3 velocity;
    void reflect(platform::Visitor& v) override { visit(v, "velocity", velocity); }
    void update() override;
};

/// Destroys its object `lifetime` scaled seconds after its start and tells the counter (an
/// outside reference, kept by every copy) when it goes.
class DemoExpire : public platform::Component {
    PLATFORM_COMPONENT(DemoExpire)
public:
    float lifetime = 3;
    platform::Handle<DemoCounter> counter;
    void reflect(platform::Visitor& v) override {
        visit(v, "lifetime", lifetime);
        visit(v, "counter", counter);
    }
    void start() override;
    void on_destroyed() override;
};

/// Registers the demo types with their named operations.
void register_demo_types(platform::TypeRegistry& registry = platform::TypeRegistry::global());

} // namespace demo
