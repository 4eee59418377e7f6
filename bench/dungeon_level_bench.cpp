// A whole dungeon level played headless by the dungeon bot from the dungeon's first scene:
// the menu, level 1's rooms and waves, the reward picks, the portal and the victory panel.
// Reports the frames stepped, the frames per second of wall time (each frame is 1/60 s of
// simulated time), the simulated seconds per wall second and the worst single frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dungeon/DungeonTypes.h"
#include "dungeon/bot/DungeonBot.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int64_t kFrameLimit = 72000;

void set_up_once() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / "vandrel_dungeon_level_bench";
    std::filesystem::create_directories(saves);
    setenv("VANDREL_DATA_DIR", saves.c_str(), 1);
    platform::set_current_settings(platform::load_settings(
        platform::process_environment(), std::filesystem::path(VANDREL_CONTENT_DIR)));
    platform::register_platform_types();
    dungeon::register_dungeon_types(platform::TypeRegistry::global());
}

void BM_DungeonLevelByBot(benchmark::State& state) {
    set_up_once();
    std::int64_t frames = 0;
    double worst = 0, total = 0;
    bool won = true;
    for (auto _ : state) {
        platform::Random::shared().seed(11);
        platform::World world;
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        world.load_scene_now("dungeon");
        dungeon::DungeonBot bot(world, dungeon::BotGoal::Win);
        bot.set_echo(false);
        std::int64_t n = 0;
        for (; n < kFrameLimit && !bot.finished() && !world.quit_requested(); ++n) {
            bot.frame(n);
            const auto t0 = std::chrono::steady_clock::now();
            world.step(kFrame);
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, s);
            total += s;
        }
        frames += n;
        won = won && bot.finished();
    }
    if (!won) state.SkipWithError("the bot did not reach the victory panel");
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames_per_s"] = total > 0 ? static_cast<double>(frames) / total : 0;
    state.counters["simulated_s_per_s"] =
        total > 0 ? static_cast<double>(frames) * kFrame / total : 0;
    state.counters["worst_frame_ms"] = worst * 1000;
}
BENCHMARK(BM_DungeonLevelByBot)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
