// The dungeon rooms scene played whole by its headless bot: a generated level of a start room,
// a grade-0 and a grade-1 combat room (three waves each, 81 monsters) and the exit portal, run
// at 1/60 s a frame until the portal takes the player. Counters: simulated seconds per second of
// wall time ("sim_speed", 1 is real time), frames per second of wall time and the slowest frame
// in milliseconds. Saves go to a temporary folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "dungeon/DungeonTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"

namespace {

void BM_DungeonRoomsBotRun(benchmark::State& state) {
    platform::register_platform_types();
    dungeon::register_dungeon_types(platform::TypeRegistry::global());
    const auto saves = std::filesystem::temp_directory_path() / "vandrel_rooms_bench";
    platform::Settings settings = platform::load_settings(
        [](std::string_view) { return std::nullopt; }, std::filesystem::path(VANDREL_CONTENT_DIR));
    settings.data_dir = saves;
    platform::set_current_settings(settings);
    double simulated = 0, wall = 0, worst = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(saves);
        platform::Random::shared().seed(7);
        // The run's report goes to /dev/null; the benchmark's own lines come back after.
        std::fflush(stdout);
        const int kept = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        {
            platform::World world;
            world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
            world.load_scene_now("dungeon_rooms");
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < 30000 && !world.quit_requested(); ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                world.step(1.0f / 60);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
                worst = std::max(worst, ms);
                ++frames;
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            simulated += world.clock().now();
        }
        std::fflush(stdout);
        if (kept >= 0) dup2(kept, STDOUT_FILENO);
        if (kept >= 0) close(kept);
        if (null >= 0) close(null);
    }
    state.counters["sim_speed"] = simulated / wall;
    state.counters["frames_per_s"] = static_cast<double>(frames) / wall;
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames_per_run"] = static_cast<double>(frames) / state.iterations();
    std::filesystem::remove_all(saves);
}
BENCHMARK(BM_DungeonRoomsBotRun)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace
