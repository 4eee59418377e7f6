// The dungeon unit: the start of 50 units from the sample unit table, and one frame's worth of
// hits (beida) on 200 units.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/combat/combat_fixture.h"

namespace {

// The test fixture's hub world with the sample unit and skill tables.
struct Arena : combat_test::HubWorld {
    Arena() { load_sample_tables(); }
    combat::guaishuxing& unit(int kind, platform::Vec3 at) { return full_unit("unit", kind, at); }
};

// Kinds cycling over the eight characters and the first monster band.
int kind_at(int i) {
    return i % 4 == 0 ? 9 + (i / 4) % 8 : 50 + i % 8;
}

void BM_StartFiftyUnitsFromRows(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<combat::guaishuxing*> units;
        for (int i = 0; i < 50; ++i)
            units.push_back(&arena.unit(
                kind_at(i), {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3}));
        state.ResumeTiming();
        arena.world.step(0.02f); // every pending start runs in this frame
        benchmark::DoNotOptimize(units.back()->dangqian_shengmingzhi);
        state.PauseTiming();
        for (auto* u : units) arena.world.destroy(u->object());
        arena.world.step(0.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_StartFiftyUnitsFromRows)->Unit(benchmark::kMicrosecond);

void BM_BeidaOnTwoHundredUnits(benchmark::State& state) {
    Arena arena;
    combat::guaishuxing& player = arena.unit(9, {0, 0, -5});
    std::vector<combat::guaishuxing*> units;
    for (int i = 0; i < 200; ++i)
        units.push_back(&arena.unit(
            50 + i % 8, {static_cast<float>(i % 20) * 2, 0, static_cast<float>(i / 20) * 2}));
    arena.world.step(0.02f);
    for (auto* u : units) u->yuanshi_shengmingzhi = u->dangqian_shengmingzhi = 1e9f;
    player.shengming_qiequ = 0.1f;
    platform::Random::shared().seed(7);
    for (auto _ : state) {
        for (auto* u : units) u->beida(12.5f, &player.object(), {1, 0, 0}, 6, false);
        benchmark::DoNotOptimize(units.front()->dangqian_shengmingzhi);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BeidaOnTwoHundredUnits)->Unit(benchmark::kMicrosecond);

} // namespace
