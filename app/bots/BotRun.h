#pragma once
// The --bot run of the vandrel program: the loaded scene stepped headless at 1/60 s per frame
// while a bot plays it through the input layer.

#include <cstdint>
#include <string>

namespace platform {
class World;
}

namespace app {

struct Options;

/// The bot names --bot takes, joined by ", ".
std::string bot_names();

/// True for a name of `bot_names`.
bool is_bot_name(const std::string& name);

/// Steps the loaded scene with the bot `opt.bot` for at most `frames` frames, or until the bot
/// is done or the scene quits, then prints a summary line and, with `opt.record`, writes the
/// bot's input there as a window input script. Returns the exit status: 0 when the bot
/// reached its goal and no error was reported, 1 otherwise.
int run_bot(platform::World& world, const Options& opt, std::int64_t frames);

} // namespace app
