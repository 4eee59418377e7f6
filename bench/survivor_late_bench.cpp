// A late survivor level frame: the soak bot plays level 0 from the menu with random cards (keys
// and clicks through the input layer), and the player is kept alive (its health refilled each
// frame), so the level runs on with its own batches; after it has stood among the monsters up
// to the asked level time, each iteration times one frame at 1/60 s, bot input included, in
// this thread's processor time. The setup plays every frame before that, so a run takes a
// while; the bot's log goes to /dev/null meanwhile.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "data/zhuizong.h"
#include "dungeon/DungeonTypes.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"
#include "survivor/bot/SurvivorBot.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/mofa_shuxing.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Sends this process's standard output to /dev/null while it lives.
struct Quiet {
    int saved = -1;
    Quiet() {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~Quiet() {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
};

/// Level 0 played by the soak bot with an undying player.
struct LateLevel {
    platform::World world;
    survivor::SurvivorBot bot{world, 1'000'000'000};
    std::int64_t frame = 0;

    LateLevel() {
        platform::Settings s = platform::current_settings();
        s.data_dir = std::filesystem::temp_directory_path() / "vandrel_survivor_late_bench";
        std::filesystem::remove_all(s.data_dir);
        platform::set_current_settings(s);
        dungeon::register_dungeon_types(platform::TypeRegistry::global());
        platform::Random::shared().seed(5);
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        world.load_scene_now("survivor");
    }
    /// One frame: the bot's input, the refilled health, the world's step.
    void step() {
        bot.frame(frame++);
        if (data::zhuizong* hub = data::zhuizong::jing.get())
            if (survivor::diren_shuxing* p = hub->play.get())
                p->dangqian_shengmingzhi = p->yuanshi_shengming;
        world.step(kFrame);
    }
    float level_time() const {
        survivor::guanka_kaishi* level = survivor::guanka_kaishi::jing.get();
        return level != nullptr ? level->guanka_wancheng0 : 0.0f;
    }
    int live_monsters() const {
        int n = 0;
        for (auto* u : world.find_all<survivor::diren_shuxing>())
            n += u->guai_npc_shuxing == 0 && !u->siwang_bool ? 1 : 0;
        return n;
    }
};

void BM_SurvivorLateFrame(benchmark::State& state) {
    LateLevel level;
    {
        Quiet quiet;
        const float until = static_cast<float>(state.range(0));
        while (level.level_time() < until && level.frame < 200'000) level.step();
    }
    double spent = 0;
    Quiet quiet;
    for (auto _ : state) {
        const double a = cpu_seconds();
        level.step();
        spent += cpu_seconds() - a;
    }
    state.counters["frame_us"] = spent / static_cast<double>(state.iterations()) * 1e6;
    state.counters["level_s"] = level.level_time();
    state.counters["monsters"] = level.live_monsters();
    state.counters["spells"] =
        static_cast<double>(level.world.find_all<survivor::mofa_shuxing>().size());
    state.counters["roots"] = static_cast<double>(level.world.roots().size());
}
BENCHMARK(BM_SurvivorLateFrame)->Arg(300)->Arg(480)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
