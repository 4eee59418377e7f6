#include "bots/BotRun.h"

#include <cstdio>

#include "dungeon/bot/DungeonBot.h"
#include "platform/core/World.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

} // namespace

std::string bot_names() {
    return "dungeon, dungeon_defeat";
}

bool is_bot_name(const std::string& name) {
    return name == "dungeon" || name == "dungeon_defeat";
}

int run_bot(platform::World& world, const std::string& bot, std::int64_t frames) {
    dungeon::DungeonBot player(world,
                               bot == "dungeon" ? dungeon::BotGoal::Win : dungeon::BotGoal::Lose);
    std::int64_t n = 0;
    while (n < frames && !player.finished() && !world.quit_requested()) {
        player.frame(n);
        world.step(kFrame);
        ++n;
    }
    std::fflush(stdout);
    std::printf("bot %s: %s after %lld frames, %.3f s simulated\n", bot.c_str(),
                player.finished() ? "reached its goal" : "did not reach its goal",
                static_cast<long long>(n), static_cast<double>(world.clock().now()));
    if (std::size_t errors = platform::reported_error_count()) {
        std::fprintf(stderr, "vandrel: %zu error%s reported during the run (see above)\n", errors,
                     errors == 1 ? " was" : "s were");
        return 1;
    }
    return player.finished() ? 0 : 1;
}

} // namespace app
