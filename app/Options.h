#pragma once
// The command line of the vandrel program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asks for.
struct Options {
    std::string scene = "demo";
    std::int64_t frames = 600;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    bool help = false;
    std::string content_dir; // "" means the built-in content folder
    std::string bot;         // "" means no bot (see bots/BotRun.h)
    std::string record;      // with a bot: file for its input as a window input script
};

/// True for an argument that is an option ("--" and a name), never taken as another
/// option's value.
bool is_option(const std::string& arg);

/// The option list printed by --help.
std::string usage();

/// Reads the arguments (without the program name). Returns false with `error` set when they
/// are wrong.
bool parse_options(const std::vector<std::string>& args, Options& out, std::string& error);

} // namespace app
