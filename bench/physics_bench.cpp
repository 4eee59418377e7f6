// Physics benchmarks: one 2D fixed step of a busy survivor arena, and a burst of 3D sphere
// overlaps against a room full of colliders.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/core/World.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Physics3D.h"

using namespace platform;

namespace {

// A small deterministic generator, so every run builds the same scene.
struct Lcg {
    std::uint32_t s = 12345;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    }
};

void wall(World& w, Vec2 p, Vec2 size) {
    Object& o = w.create_object("wall");
    o.set_position({p.x, p.y, 0});
    o.add_component<BoxCollider2D>().size = size;
}

// A walled 60 x 60 arena with 200 dynamic bodies and 100 kinematic triggers moving through it,
// after its first step.
std::unique_ptr<World> busy_arena() {
    auto world = std::make_unique<World>();
    Lcg rng;
    wall(*world, {0, 31}, {64, 2});
    wall(*world, {0, -31}, {64, 2});
    wall(*world, {31, 0}, {2, 64});
    wall(*world, {-31, 0}, {2, 64});
    auto make = [&](BodyKind kind, bool trigger, float r) {
        Object& o = world->create_object(trigger ? "spell" : "unit");
        o.set_position({rng.next(-28, 28), rng.next(-28, 28), 0});
        auto& rb = o.add_component<Rigidbody2D>();
        rb.settings.body_type = kind;
        rb.settings.fixed_rotation = true;
        auto& c = o.add_component<CircleCollider2D>();
        c.radius = r;
        c.is_trigger = trigger;
        rb.set_velocity({rng.next(-3, 3), rng.next(-3, 3)});
    };
    for (int i = 0; i < 200; ++i) make(BodyKind::Dynamic, false, 0.4f);
    for (int i = 0; i < 100; ++i) make(BodyKind::Kinematic, true, 1.0f);
    world->step(Clock::kFixedStep);
    return world;
}

// One frame with one fixed step of the busy arena. Left alone the triggers drift out through the
// walls and the bodies slow down, so a long run would time an emptier arena: the arena is made
// afresh (untimed) every 100 steps, two seconds of play.
void BM_Step2D_200Dynamic_100KinematicTriggers(benchmark::State& state) {
    constexpr int kStepsPerArena = 100;
    std::unique_ptr<World> world;
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % kStepsPerArena == 0) {
            state.PauseTiming();
            world = busy_arena();
            state.ResumeTiming();
        }
        world->step(Clock::kFixedStep);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step2D_200Dynamic_100KinematicTriggers)->Unit(benchmark::kMicrosecond);

// 10,000 sphere overlaps (radius 2) against 500 spheres, boxes and capsules in a 100 x 100 room.
void BM_SphereOverlaps_10000_Against500(benchmark::State& state) {
    World world;
    Lcg rng;
    for (int i = 0; i < 500; ++i) {
        Object& o = world.create_object("c");
        o.set_position({rng.next(-50, 50), rng.next(0, 3), rng.next(-50, 50)});
        o.set_layer(i % 3 == 0 ? 6 : 12);
        switch (i % 3) {
        case 0:
            o.add_component<BoxCollider>().size = {2, 2, 2};
            break;
        case 1:
            o.add_component<SphereCollider>().radius = 0.5f;
            break;
        default:
            o.add_component<CapsuleCollider>();
            break;
        }
    }
    auto& phys = world.system<Physics3D>();
    phys.sync_transforms();
    std::vector<Vec3> centres;
    for (int i = 0; i < 10000; ++i) centres.push_back({rng.next(-50, 50), 1, rng.next(-50, 50)});
    std::size_t found = 0;
    for (auto _ : state) {
        for (const Vec3& c : centres)
            found += phys.overlap_sphere(c, 2, (1u << 6) | (1u << 12)).size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SphereOverlaps_10000_Against500)->Unit(benchmark::kMillisecond);

} // namespace
