// The world frame against a plain loop. Each iteration runs one world frame over N objects that
// each carry one updating component, and one pass of a plain loop that calls one virtual update
// on N separately allocated objects doing the same work; both are timed in the same iteration,
// so machine noise falls on both sides alike. Counters: "ratio" (world / plain), and the cost of
// each side per object in nanoseconds.
//
// A second benchmark adds ten components that override no hook to every object; its "ratio" is
// against the same plain loop, so it matches the first one's when idle components cost nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/World.h"

namespace {

using namespace platform;
using Tick = std::chrono::steady_clock;

// The engine side: turns by 90 degrees a second of scaled time.
class Spinner : public Component {
    PLATFORM_COMPONENT(Spinner)
public:
    float angle = 0;
    void update() override { angle += 90.0f * world().clock().delta(); }
};

// A component that overrides no hook (data only, as most sprite, collider or stat parts are).
class Idle : public Component {
    PLATFORM_COMPONENT(Idle)
public:
    float value = 0;
};

// The plain side: the same work behind one virtual call, reading the delta through a pointer.
struct PlainClock {
    float delta = 1.0f / 60;
};
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainSpinner final : PlainBase {
    explicit PlainSpinner(const PlainClock& c) : clock(&c) {}
    const PlainClock* clock;
    float angle = 0;
    void update() override { angle += 90.0f * clock->delta; }
};

double seconds(Tick::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Sides {
    double world = 0, plain = 0;
};

void report(benchmark::State& state, const Sides& t, int n) {
    double frames = static_cast<double>(state.iterations());
    state.counters["ratio"] = t.world / t.plain;
    state.counters["world_ns_per_object"] = t.world / frames / n * 1e9;
    state.counters["plain_ns_per_object"] = t.plain / frames / n * 1e9;
}

// One world frame and one plain pass per iteration; `idle` components without hooks ride along
// on every object of the world.
Sides run_pair(benchmark::State& state, int n, int idle) {
    World world;
    for (int i = 0; i < n; ++i) {
        Object& o = world.create_object("O");
        o.add_component<Spinner>();
        for (int k = 0; k < idle; ++k) o.add_component<Idle>();
    }
    world.step(1.0f / 60); // the starts
    PlainClock clock;
    std::vector<std::unique_ptr<PlainBase>> plain;
    plain.reserve(n);
    for (int i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainSpinner>(clock));
    Sides t;
    for (auto _ : state) {
        Tick::time_point a = Tick::now();
        world.step(1.0f / 60);
        Tick::time_point b = Tick::now();
        for (auto& p : plain) p->update();
        benchmark::ClobberMemory();
        Tick::time_point c = Tick::now();
        t.world += seconds(b - a);
        t.plain += seconds(c - b);
    }
    state.SetItemsProcessed(state.iterations() * n);
    return t;
}

void BM_FrameAgainstPlainLoop(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    report(state, run_pair(state, n, 0), n);
}
BENCHMARK(BM_FrameAgainstPlainLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Ten idle components on each object: the frame should cost what it costs without them.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    report(state, run_pair(state, n, 10), n);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
