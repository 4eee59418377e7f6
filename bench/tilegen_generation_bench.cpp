// Generation from the shipped example models (content/tilegen/models: the two-layer terrain
// and the sparse pipes) over 16 × 16, 32 × 32, 64 × 64 and 128 × 128 areas, 20 seeds each,
// through the generator component as a scene would run it. Each run has a time limit (5 s, and
// 20 s for 128 × 128); a run that times out, raises or leaves a fault counts as a failure.
// Counters: success rate, median and worst time of the 20 runs in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tilegen/AreaValidation.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/StoredModel.h"

using namespace Lorvane;

namespace {

constexpr int kSeeds = 20;

void BM_Generation(benchmark::State& state, const char* modelName) {
    const int size = int(state.range(0));
    const LoadedModel model = ReadStoredModelFile(std::string(VANDREL_CONTENT_DIR) +
                                                  "/tilegen/models/" + modelName + ".json");
    std::vector<double> times;
    int solved = 0;
    for (auto _ : state) {
        times.clear();
        solved = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            platform::World world;
            LorvaneGenerator& gen = AddGeneratorWithModel(world.create_object("generator"), model);
            gen.boundsToFill = {{0, 0, 0}, {size, size, 1}};
            gen.timeoutSeconds = size >= 128 ? 20.0f : 5.0f;
            platform::LogCapture quiet;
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
            std::vector<const platform::TileMap*> maps;
            for (platform::TileMap* m : gen.TargetMaps()) maps.push_back(m);
            ok = ok && quiet.texts(platform::LogLevel::Error).empty() &&
                 ValidateArea(maps, gen.Area(), gen.tiles, gen.connectivity).empty();
            solved += ok;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["success_rate"] = double(solved) / kSeeds;
    state.counters["median_ms"] = (times[kSeeds / 2 - 1] + times[kSeeds / 2]) / 2.0;
    state.counters["worst_ms"] = times.back();
}

BENCHMARK_CAPTURE(BM_Generation, terrain, "terrain")
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generation, pipes, "pipes")
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
