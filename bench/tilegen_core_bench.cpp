// Arc consistency and the constraint search over a 64 × 64 area, with 16 unique tiles learnt
// from a 64 × 64 example map (a terrain of 12 height levels, plus trees on four levels), for
// the three connectivities. Reports the time per run and whether the search solved.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/log/Log.h"
#include "tilegen/ConstraintSearch.h"
#include "tilegen/PreCollapse.h"

using namespace Lorvane;

namespace {

// The example map, the area to fill and the domain grid all share this edge length, so a cell's
// index x + y * kSize means the same place in each of them.
constexpr int kSize = 64;
constexpr int kLevels = 12;
constexpr int kTiles = kLevels + 4; // trees on levels 4 to 7

/// The example: smooth terrain quantised into 12 levels (neighbours differ by at most one
/// level), with a tree variant on a few cells of levels 4 to 7.
std::vector<int> ExampleMap() {
    // The steepest slopes are 3/7 per cell along x and 2.4/6 along y, so even a diagonal step
    // moves f by less than 1 and the level by at most one. At (0, 0), f is 5.5 + 0 + 2.4 = 7.9,
    // giving level 7; the tree test holds there, so the cell stores 12 + (7 - 4) = 15.
    std::vector<int> map(kSize * kSize);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            double f = 5.5 + 3.0 * std::sin(x / 7.0) + 2.4 * std::cos(y / 6.0);
            int level = std::clamp(int(std::floor(f)), 0, kLevels - 1);
            bool tree = level >= 4 && level <= 7 && (x * 7 + y * 13) % 11 == 0;
            map[std::size_t(x + y * kSize)] = tree ? kLevels + (level - 4) : level;
        }
    return map;
}

// Feeds each example cell in turn to the tables, under the same connectivity in the tables and in
// the builder settings.
CSPConnectivity LearnTables(Connectivity con, const std::vector<int>& example) {
    CSPConnectivity c(con, kTiles, {});
    LorvaneBuilderAdvanced adv;
    adv.connectivity = con;
    platform::CellBox area{{0, 0, 0}, {kSize, kSize, 1}};
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            c.AddToConnectivity(x, y, 0, example[std::size_t(x + y * kSize)], area, example, kTiles,
                                adv);
    return c;
}

std::vector<LayeredTile> Tiles() {
    std::vector<LayeredTile> tiles;
    for (int k = 0; k < kTiles; ++k) {
        // Position k in the list must be the tile that the example map calls k, since map values,
        // domains and tables all use that number.
        LayeredTile t(1);
        (*t.tiles)[0] = platform::TileRef::make("tile" + std::to_string(k));
        tiles.push_back(t);
    }
    return tiles;
}

/// The area's starting state: one cell in every 8 × 8 block keeps the example's tile.
void StartState(const std::vector<int>& example, std::vector<int>& map, DomainGrid& domains) {
    // -1 marks an open cell. The loops below fix 8 × 8 = 64 cells, at x = 3, 11, ... 59 and y = 5,
    // 13, ... 61.
    map.assign(kSize * kSize, -1);
    domains = DomainGrid(kSize, kSize, kTiles, true);
    for (int x = 3; x < kSize; x += 8)
        for (int y = 5; y < kSize; y += 8) {
            int k = example[std::size_t(x + y * kSize)];
            map[std::size_t(x + y * kSize)] = k;
            // The full domain is replaced by an empty one before k goes in, so the fixed cell has
            // exactly one candidate and agrees with its entry in map.
            domains.At(x, y) = SparseSet(kTiles, false);
            domains.At(x, y).Add(k);
        }
}

const platform::CellBox kArea{{0, 0, 0}, {kSize, kSize, 1}};

void BM_ArcConsistency(benchmark::State& state) {
    const auto con = static_cast<Connectivity>(state.range(0));
    const auto example = ExampleMap();
    const CSPConnectivity tables = LearnTables(con, example);
    const auto tiles = Tiles();
    platform::TileMap layer;
    ConstraintSearch search(tables, tiles, kArea, {}, {&layer});
    std::vector<int> map;
    DomainGrid domains;
    std::int64_t removed = 0, ok = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Propagation narrows the domains in place, so each iteration needs a fresh start state,
        // built while the clock is paused.
        StartState(example, map, domains);
        state.ResumeTiming();
        ok += search.AddPreexistingToMAC(map, domains);
        state.PauseTiming();
        // The 64 fixed cells already contribute 64 × 15 = 960 before propagation; only what
        // exceeds that was removed by it.
        for (const SparseSet& s : domains.cells) removed += kTiles - s.Count();
        state.ResumeTiming();
    }
    state.counters["consistent"] =
        benchmark::Counter(double(ok), benchmark::Counter::kAvgIterations);
    state.counters["removed"] =
        benchmark::Counter(double(removed), benchmark::Counter::kAvgIterations);
}

void BM_Search(benchmark::State& state) {
    const auto con = static_cast<Connectivity>(state.range(0));
    const auto example = ExampleMap();
    const CSPConnectivity tables = LearnTables(con, example);
    const auto tiles = Tiles();
    std::int64_t solved = 0, runs = 0;
    double predictMs = 0, searchMs = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    // Created once for all iterations: each run draws a new noise seed from it, so the runs
    // differ, yet the sequence of seeds repeats from one execution to the next.
    platform::Random random(42);
    platform::LogCapture quiet; // a timeout's line is counted, not printed
    for (auto _ : state) {
        platform::TileMap layer;
        SearchSettings settings; // 20 s limit
        ConstraintSearch search(tables, tiles, kArea, settings, {&layer}, random);
        std::vector<int> map;
        DomainGrid domains;
        StartState(example, map, domains);
        bool consistent = search.AddPreexistingToMAC(map, domains);
        // An area found inconsistent skips the search and keeps this value, so it counts as
        // unsolved and adds nothing to either time.
        SearchResult result = SearchResult::TimedOut;
        if (consistent) {
            auto t0 = Clock::now();
            // The weights are built from the random source instead of being loaded from a model.
            // The radius of 2 is given to both weights and engine and has to match.
            GeneratorWeights weights(kTiles, 2, {}, random);
            GeneratorEngine engine(weights, 2, kArea, kTiles, random);
            platform::Random noise(random.next_u32());
            engine.Reset(noise, 0.1f, map);
            std::vector<int> collapsed(map.size(), 0);
            std::vector<platform::Cell> remaining;
            // Needs the engine already reset with the fixed cells in map. It fills collapsed and
            // remaining, which the search then takes as its starting point.
            PreCollapse(engine, 0.0f, collapsed, &remaining);
            std::vector<HighPriority> highPriority;
            auto t1 = Clock::now();
            result = search.DoCSPFilling(remaining, collapsed, map, domains, engine, highPriority);
            auto t2 = Clock::now();
            predictMs += ms(t0, t1);
            searchMs += ms(t1, t2);
        }
        solved += result == SearchResult::Solved;
        ++runs;
        benchmark::DoNotOptimize(layer.tile_count());
    }
    // Averages are taken by hand over all runs, unsolved ones included: 4 solved of 5 reads 0.8.
    state.counters["solved"] = benchmark::Counter(double(solved) / double(runs));
    state.counters["predictor_ms"] = benchmark::Counter(predictMs / double(runs));
    state.counters["search_ms"] = benchmark::Counter(searchMs / double(runs));
}

} // namespace

BENCHMARK(BM_ArcConsistency)
    ->ArgName("connectivity")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
// The iteration count is fixed because a single run may last up to the time limit.
BENCHMARK(BM_Search)
    ->ArgName("connectivity")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
