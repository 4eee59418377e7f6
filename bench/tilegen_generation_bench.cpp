// Generation from the shipped example models (content/tilegen/models: the two-layer terrain
// and the sparse pipes) over 16 × 16 to 512 × 512 areas through the generator component as a
// scene would run it: 20 seeds each up to 128 × 128, 5 at 256 × 256 and 3 at 512 × 512. Each
// run has a time limit (5 s; 20 s for 128 × 128, 60 s above); a run that times out, raises or
// leaves a fault counts as a failure. Counters: success rate, median and worst time of the
// runs in milliseconds, and the median in microseconds per cell (flat when the cost grows
// linearly with the area). The same figures of processor time (median_cpu_ms, worst_cpu_ms,
// median_cpu_us_per_cell) are less disturbed by other work on a shared machine.
//
// BM_PrePass times the predictor's part of a run alone: Reset over an empty area and the
// pre-collapse pass that visits every cell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tilegen/AreaValidation.h"
#include "tilegen/GeneratorEngine.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/PreCollapse.h"
#include "tilegen/StoredModel.h"

using namespace Lorvane;

namespace {

LoadedModel ShippedModel(const char* name) {
    return ReadStoredModelFile(std::string(VANDREL_CONTENT_DIR) + "/tilegen/models/" + name +
                               ".json");
}

int SeedsFor(int size) {
    return size >= 512 ? 3 : size >= 256 ? 5 : 20;
}

float TimeoutFor(int size) {
    return size >= 256 ? 60.0f : size >= 128 ? 20.0f : 5.0f;
}

/// Median and worst of a set of run times (ms), and the median per cell.
void Report(benchmark::State& state, std::vector<double> times, const std::string& prefix,
            double area) {
    std::sort(times.begin(), times.end());
    const std::size_t k = times.size();
    const double median = k % 2 ? times[k / 2] : (times[k / 2 - 1] + times[k / 2]) / 2.0;
    state.counters["median_" + prefix + "ms"] = median;
    state.counters["worst_" + prefix + "ms"] = times.back();
    state.counters["median_" + prefix + "us_per_cell"] = median * 1000.0 / area;
}

void BM_Generation(benchmark::State& state, const char* modelName) {
    const int size = int(state.range(0));
    const int kSeeds = SeedsFor(size);
    const LoadedModel model = ShippedModel(modelName);
    std::vector<double> times, cpuTimes;
    int solved = 0;
    for (auto _ : state) {
        times.clear();
        cpuTimes.clear();
        solved = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            platform::World world;
            LorvaneGenerator& gen = AddGeneratorWithModel(world.create_object("generator"), model);
            gen.boundsToFill = {{0, 0, 0}, {size, size, 1}};
            gen.timeoutSeconds = TimeoutFor(size);
            platform::LogCapture quiet;
            const std::clock_t cpuBegin = std::clock();
            const auto begin = std::chrono::steady_clock::now();
            bool ok = true;
            try {
                gen.StartGenerationWithSeed(seed);
            } catch (const std::invalid_argument&) {
                ok = false;
            }
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count());
            cpuTimes.push_back(1000.0 * double(std::clock() - cpuBegin) / CLOCKS_PER_SEC);
            std::vector<const platform::TileMap*> maps;
            for (platform::TileMap* m : gen.TargetMaps()) maps.push_back(m);
            ok = ok && quiet.texts(platform::LogLevel::Error).empty() &&
                 ValidateArea(maps, gen.Area(), gen.tiles, gen.connectivity).empty();
            solved += ok;
        }
    }
    const double area = double(size) * double(size);
    state.counters["success_rate"] = double(solved) / kSeeds;
    Report(state, times, "", area);
    Report(state, cpuTimes, "cpu_", area);
}

void BM_PrePass(benchmark::State& state, const char* modelName) {
    const int size = int(state.range(0));
    LoadedModel model = ShippedModel(modelName);
    const platform::CellBox area{{0, 0, 0}, {size, size, 1}};
    const std::int32_t n = std::int32_t(model.tiles.size());
    const std::vector<std::int32_t> open(std::size_t(size) * std::size_t(size), -1);
    std::vector<std::int32_t> choices(open.size(), 0);
    platform::Random predict(7);
    GeneratorEngine engine(model.weights, model.neighborhoodRadius, area, n, predict);
    for (auto _ : state) {
        platform::Random noise(11);
        engine.Reset(noise, 0.1f, open);
        PreCollapse(engine, 0.0f, choices, nullptr);
        benchmark::DoNotOptimize(choices.data());
    }
    state.counters["us_per_cell"] = benchmark::Counter(
        double(size) * double(size) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_Generation, terrain, "terrain")
    ->RangeMultiplier(2)
    ->Range(16, 512)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generation, pipes, "pipes")
    ->RangeMultiplier(2)
    ->Range(16, 512)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrePass, terrain, "terrain")
    ->RangeMultiplier(2)
    ->Range(16, 512)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrePass, pipes, "pipes")
    ->RangeMultiplier(2)
    ->Range(16, 512)
    ->Unit(benchmark::kMicrosecond);

} // namespace
