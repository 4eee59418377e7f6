// The engine's 2D physics step against a bare Box2D world with the same bodies, shapes and
// steps. Each iteration runs one world frame of one fixed step (sync, Box2D step, write-back,
// pair pass and delivery to a component on every body) and one step of the bare world; both are
// timed in the same iteration, so machine noise falls on both sides alike.
//
// The scene: a walled square arena holding D dynamic circles (radius 0.4) and K kinematic
// trigger circles (radius 1) moving through it, its side growing with the body count so the
// density stays that of 300 bodies in 60 x 60. Left alone the triggers drift out through the
// walls, so both sides are built afresh (untimed) every 100 steps, two seconds of play.
//
// Counters: "ratio" (engine / Box2D), each side's cost per body in nanoseconds, the hook calls
// delivered per step and the engine's own heap allocations per step (operator new, counted below;
// Box2D allocates through malloc). A second benchmark delivers one contact to an object of four
// components and counts the allocations per call.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/ContactHooks.h"
#include "platform/core/World.h"
#include "platform/physics2d/Physics2D.h"

using namespace platform;

namespace {
std::uint64_t allocations = 0; // calls of operator new in this program so far
} // namespace

// Out of line, so that GCC does not see free() meet a pointer from a new expression and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Tick = std::chrono::steady_clock;
constexpr int kStepsPerArena = 100;

// A small deterministic generator, so every run builds the same scene on both sides.
struct Lcg {
    std::uint32_t s = 12345;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    }
};

// One body of the arena, as both sides build it.
struct BodySpec {
    bool kinematic = false;
    Vec2 position, velocity;
};

struct Arena {
    float half = 30; // half the inner side
    std::vector<BodySpec> bodies;
};

Arena arena_of(int dynamic, int kinematic) {
    Arena a;
    a.half = 30.0f * std::sqrt((dynamic + kinematic) / 300.0f);
    Lcg rng;
    float r = a.half - 2;
    auto add = [&](bool kin, int count) {
        for (int i = 0; i < count; ++i) {
            BodySpec b;
            b.kinematic = kin;
            b.position = {rng.next(-r, r), rng.next(-r, r)};
            b.velocity = {rng.next(-3, 3), rng.next(-3, 3)};
            a.bodies.push_back(b);
        }
    };
    add(false, dynamic);
    add(true, kinematic);
    return a;
}

// The four walls: centre and full size.
struct Wall {
    Vec2 centre, size;
};
std::vector<Wall> walls_of(const Arena& a) {
    float h = a.half, t = 2, len = 2 * h + 4;
    return {{{0, h + 1}, {len, t}},
            {{0, -h - 1}, {len, t}},
            {{h + 1, 0}, {t, len}},
            {{-h - 1, 0}, {t, len}}};
}

// Takes every pair hook, as game components do.
std::uint64_t listener_calls = 0; // hook calls of every Listener so far

class Listener : public Component {
    PLATFORM_COMPONENT(Listener)
public:
    std::uint64_t& calls = listener_calls;
    void on_trigger_enter_2d(const Contact&) override { ++calls; }
    void on_trigger_stay_2d(const Contact&) override { ++calls; }
    void on_trigger_exit_2d(const Contact&) override { ++calls; }
    void on_collision_enter_2d(const Contact&) override { ++calls; }
    void on_collision_stay_2d(const Contact&) override { ++calls; }
    void on_collision_exit_2d(const Contact&) override { ++calls; }
};

std::unique_ptr<World> engine_world(const Arena& a) {
    auto world = std::make_unique<World>();
    for (const Wall& w : walls_of(a)) {
        Object& o = world->create_object("wall");
        o.set_position({w.centre.x, w.centre.y, 0});
        o.add_component<BoxCollider2D>().size = w.size;
    }
    for (const BodySpec& b : a.bodies) {
        Object& o = world->create_object(b.kinematic ? "spell" : "unit");
        o.set_position({b.position.x, b.position.y, 0});
        auto& rb = o.add_component<Rigidbody2D>();
        rb.settings.body_type = b.kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        rb.settings.fixed_rotation = true;
        auto& c = o.add_component<CircleCollider2D>();
        c.radius = b.kinematic ? 1.0f : 0.4f;
        c.is_trigger = b.kinematic;
        o.add_component<Listener>();
        rb.set_velocity(b.velocity);
    }
    world->step(Clock::kFixedStep); // the starts and the first step
    return world;
}

std::unique_ptr<b2World> bare_world(const Arena& a) {
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetAllowSleeping(false);
    for (const Wall& w : walls_of(a)) {
        b2BodyDef bd;
        bd.position.Set(w.centre.x, w.centre.y);
        b2PolygonShape box;
        box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
        world->CreateBody(&bd)->CreateFixture(&box, 1);
    }
    for (const BodySpec& b : a.bodies) {
        b2BodyDef bd;
        bd.type = b.kinematic ? b2_kinematicBody : b2_dynamicBody;
        bd.fixedRotation = true;
        bd.allowSleep = false;
        bd.position.Set(b.position.x, b.position.y);
        bd.linearVelocity.Set(b.velocity.x, b.velocity.y);
        b2CircleShape circle;
        circle.m_radius = b.kinematic ? 1.0f : 0.4f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.isSensor = b.kinematic;
        world->CreateBody(&bd)->CreateFixture(&fd);
    }
    world->Step(Clock::kFixedStep, 8, 3);
    return world;
}

void BM_Step2DAgainstBox2D(benchmark::State& state) {
    const int dynamic = static_cast<int>(state.range(0));
    const int kinematic = static_cast<int>(state.range(1));
    const Arena arena = arena_of(dynamic, kinematic);
    std::unique_ptr<World> engine;
    std::unique_ptr<b2World> bare;
    double engine_s = 0, bare_s = 0;
    int steps = 0;
    std::uint64_t allocs = 0, calls = 0;
    for (auto _ : state) {
        if (steps++ % kStepsPerArena == 0) {
            state.PauseTiming();
            engine = engine_world(arena);
            bare = bare_world(arena);
            state.ResumeTiming();
        }
        std::uint64_t allocs_before = allocations, calls_before = listener_calls;
        Tick::time_point a = Tick::now();
        engine->step(Clock::kFixedStep);
        Tick::time_point b = Tick::now();
        allocs += allocations - allocs_before;
        calls += listener_calls - calls_before;
        bare->Step(Clock::kFixedStep, 8, 3);
        benchmark::ClobberMemory();
        Tick::time_point c = Tick::now();
        engine_s += std::chrono::duration<double>(b - a).count();
        bare_s += std::chrono::duration<double>(c - b).count();
    }
    const double per_body = 1e9 / static_cast<double>(state.iterations()) / (dynamic + kinematic);
    state.counters["ratio"] = engine_s / bare_s;
    state.counters["engine_ns_per_body"] = engine_s * per_body;
    state.counters["box2d_ns_per_body"] = bare_s * per_body;
    const double n = static_cast<double>(state.iterations());
    state.counters["hook_calls_per_step"] = static_cast<double>(calls) / n;
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / n;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step2DAgainstBox2D)
    ->Args({200, 100})
    ->Args({1000, 300})
    ->Args({3000, 1000})
    ->Unit(benchmark::kMicrosecond);

// One contact delivered to an object with four listening components: no allocation per call.
void BM_SendContact(benchmark::State& state) {
    World world;
    Object& receiver = world.create_object("receiver");
    Object& other = world.create_object("other");
    for (int i = 0; i < 4; ++i) receiver.add_component<Listener>();
    world.step(0); // the starts: contacts reach started components only
    Contact contact;
    contact.other_object = Handle<Object>(&other);
    std::uint64_t before = allocations;
    for (auto _ : state) send_contact(receiver, ContactHook::CollisionStay2D, contact);
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendContact);

} // namespace
