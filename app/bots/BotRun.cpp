/*
 * Plays the loaded scene with the bot picked by name and turns the outcome into an exit status.
 * run_bot builds the bot, play alternates one bot frame with one world step, and the optional
 * input script is written afterwards from what the bot holds. A survivor_soak run also has its
 * memory samples judged. Each of these results must be good, and the count of reported errors
 * zero, for status to return 0.
 */
#include "bots/BotRun.h"

#include <cstdio>
#include <fstream>

#include "Options.h"
#include "bots/MemoryWatch.h"
#include "dungeon/bot/DungeonBot.h"
#include "platform/core/World.h"
#include "survivor/bot/SurvivorBot.h"
#include "window/Window.h"
#include "window/WindowOptions.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps the world while `player` plays, then prints the summary; true when it reached its goal.
template <class Bot>
bool play(platform::World& world, const std::string& bot, Bot& player, std::int64_t frames) {
    std::int64_t n = 0;
    while (n < frames && !player.finished() && !world.quit_requested()) {
        // The bot acts before the step of the same number. n counts finished steps, so the summary
        // is right however the loop ended.
        player.frame(n);
        world.step(kFrame);
        ++n;
    }
    std::fflush(stdout);
    std::printf("bot %s: %s after %lld frames, %.3f s simulated\n", bot.c_str(),
                player.finished() ? "reached its goal" : "did not reach its goal",
                static_cast<long long>(n), static_cast<double>(world.clock().now()));
    // Asked again after the loop, so a bot that finishes in the same frame in which the scene
    // quits still succeeds.
    return player.finished();
}

// The exit status: 1 when an error was reported during the run or `ok` is false.
int status(bool ok) {
    // Reported errors outrank ok: a bot that reached its goal still gives 1.
    if (std::size_t errors = platform::reported_error_count()) {
        std::fprintf(stderr, "vandrel: %zu error%s reported during the run (see above)\n", errors,
                     errors == 1 ? " was" : "s were");
        return 1;
    }
    return ok ? 0 : 1;
}

} // namespace

std::string bot_names() {
    return "dungeon, dungeon_defeat, survivor, survivor_soak";
}

// Keep this in step with bot_names and with the branches of run_bot.
bool is_bot_name(const std::string& name) {
    return name == "dungeon" || name == "dungeon_defeat" || name == "survivor" ||
           name == "survivor_soak";
}

// Writes the bot's input for a window of the default size. False (with a message) when the
// file cannot be written.
template <class Bot>
bool write_script(const Bot& player, const std::string& path) {
    const float height = static_cast<float>(window::kScreenHeight);
    // Window height per unit of screen height: a window half as high as the screen would give 0.5.
    const float window_per_screen = static_cast<float>(window::WindowOptions{}.height) / height;
    std::ofstream out(path, std::ios::binary);
    out << player.input_script(window_per_screen, height);
    // Closing flushes the buffer, so a write that fails only at that point still shows in the test
    // below.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "vandrel: cannot write the bot's input script %s\n", path.c_str());
    return false;
}

int run_bot(platform::World& world, const Options& opt, std::int64_t frames) {
    const std::string& bot = opt.bot;
    if (bot == "survivor" || bot == "survivor_soak") {
        survivor::SurvivorBot player(world, bot == "survivor_soak" ? frames : 0);
        // The watch sits on an object kept across scene loads, so the pointer can still be read
        // after the bot has moved through several levels.
        MemoryWatch* watch = bot == "survivor_soak" ? &add_memory_watch(world) : nullptr;
        bool ok = play(world, bot, player, frames);
        // write_script stands before ok so that a failed run still leaves its script; the other
        // way round, && would skip the writing.
        ok = (opt.record.empty() || write_script(player, opt.record)) && ok;
        std::string why;
        if (watch != nullptr) {
            // Judged even when ok is already false, so the memory line is printed for failed runs
            // too. At one sample per 5000 frames, 72000 frames give about 15: the first 3 are
            // warm-up, then 4 early ones are compared with 4 late ones.
            const bool flat = memory_flat(watch->samples, why);
            std::printf("memory %s: %s\n", flat ? "flat" : "grows", why.c_str());
            ok = ok && flat;
        }
        return status(ok);
    }
    dungeon::DungeonBot player(world,
                               bot == "dungeon" ? dungeon::BotGoal::Win : dungeon::BotGoal::Lose);
    const bool done = play(world, bot, player, frames);
    const bool written = opt.record.empty() || write_script(player, opt.record);
    return status(done && written);
}

} // namespace app
