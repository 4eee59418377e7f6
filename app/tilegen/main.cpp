// tilegen: the tile-map generator's command-line tool.
//   tilegen train <map> [map options]... --out <model.json> [options]   trains a model
//   tilegen generate --model <model.json> [options]                     fills an area
//   tilegen validate --model <model.json> <map>                         checks a map
// `tilegen COMMAND --help` lists a command's options and their defaults. Outside input
// (arguments, maps, models) never crashes it: a clear message naming the file or option, and
// exit code 2. A run that does not succeed (training not Success, a failed generation, an
// invalid map) exits with 1, and a failed run writes no output file.

#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "ToolArgs.h"
#include "tilegen/TilegenTypes.h"

namespace {

const char* kUsage = "usage:\n"
                     "  tilegen train <map> [--commonality C] [--bounds X,Y,W,H]... --out "
                     "<model.json> [options]\n"
                     "  tilegen generate --model <model.json> [options]\n"
                     "  tilegen validate --model <model.json> <map>\n"
                     "'tilegen COMMAND --help' lists a command's options and their defaults.\n";

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    Lorvane::register_tilegen_types();
    const std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "train") return tilegen_tool::Train(args);
        if (command == "generate") return tilegen_tool::Generate(args);
        if (command == "validate") return tilegen_tool::Validate(args);
        throw tilegen_tool::UsageError("unknown command '" + command + "'");
    } catch (const tilegen_tool::UsageError& e) {
        std::fprintf(stderr, "tilegen: %s\n%s", e.what(), kUsage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tilegen: %s\n", e.what());
    }
    return 2;
}
