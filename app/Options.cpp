/*
 * Fills an Options value from the command-line words in one pass from left to right. Each word is
 * matched against a fixed name; an option that takes a value pulls the next word through a local
 * lambda, checks it and only then moves on. The first wrong word stops the parse with a message in
 * error, so out may be half filled when the result is false. When an option is repeated, the last
 * one wins.
 */
#include "Options.h"

#include <charconv>

#include "bots/BotRun.h"

namespace app {
namespace {

template <class T>
bool number(const std::string& text, T& out) {
    // from_chars takes no leading space or plus sign, and no minus sign for an unsigned T. It
    // stops at the first character that does not fit, so "12x" parses as 12 with end at the x, and
    // the comparison with the end of the text refuses it. A number too large for T comes back as
    // an error in ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

bool is_option(const std::string& arg) {
    // Searching backwards from position 0 can only match at the start. "-5" is no option by this
    // test, so --frames -5 gets as far as the range check and its message.
    return arg.rfind("--", 0) == 0 && arg.size() > 2;
}

std::string usage() {
    return "usage: vandrel [options]\n"
           "  --scene NAME     scene to load from content/scenes/NAME.json (default: demo)\n"
           "  --frames N       frames to run at 1/60 s each, N >= 0 (default: 600); the run ends\n"
           "                   earlier when the scene asks to quit\n"
           "  --seed S         seed of the shared random source (an unsigned integer)\n"
           "  --headless       run without a window (also the mode when there is no display)\n"
           "  --content DIR    content folder to read instead of the built-in one (scenes, "
           "tables,\n"
           "                   translations, settings and password, tile models, sounds); it\n"
           "                   must exist\n"
           "  --bot NAME       play the scene headless with a bot through the input layer:\n"
           "                   dungeon (from the dungeon's first scene to victory) or\n"
           "                   dungeon_defeat (a lost fight and a revive), or survivor (from\n"
           "                   the survivor's first scene past 600 s of level time to the\n"
           "                   game over after a revive, then a talent bought in the menu);\n"
           "                   the run ends when the bot is done (status 0) or after --frames\n"
           "                   (72000 by default with a bot; status 1); its saves go to a\n"
           "                   fresh temporary folder, removed at the end, unless\n"
           "                   VANDREL_DATA_DIR names one\n"
           "  --record FILE    with --bot: write the bot's input as a window input script\n"
           "                   (for --script in a window of the default size)\n"
           "  --help           print this list\n"
           "exit status: 0 after the run; 1 when the scene cannot be loaded, an error is reported\n"
           "during the run, or a window option cannot be carried out; 2 for bad arguments\n";
}

bool parse_options(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            // The next word is looked at before i moves, so in "--scene --headless" the second
            // word is not swallowed as a scene name.
            if (i + 1 >= args.size() || is_option(args[i + 1])) {
                error = "option " + a + " needs a value";
                return false;
            }
            // i is the loop's own index, captured by reference: with "--seed 7" at 0 and 1, this
            // moves i to 1 and the loop goes on at 2. The reference a still names the option, so
            // later messages can use it.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad word later in the line still ends in an error
            // instead of the help text.
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            // main turns the name into a file path under the scenes folder, and ".." there would
            // climb out of it. The test looks for the two dots anywhere, so "a..b" is refused too.
            if (v.empty() || v.find("..") != std::string::npos) {
                error = "--scene needs a scene name, got '" + v + "'";
                return false;
            }
            out.scene = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!number(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames (0 or more), got '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t s = 0;
            // Parsed into a local first, so the optional stays empty unless a whole valid number
            // was read; main seeds the random source only when it is set.
            if (!number(v, s)) {
                error = "--seed needs an unsigned integer, got '" + v + "'";
                return false;
            }
            out.seed = s;
        } else if (a == "--bot") {
            if (!value(v)) return false;
            // run_bot has no branch for an unknown name and would play it as dungeon_defeat, so
            // names are checked here.
            if (!is_bot_name(v)) {
                error = "--bot needs one of " + bot_names() + ", got '" + v + "'";
                return false;
            }
            out.bot = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            out.record = v;
        } else if (a == "--content") {
            if (!value(v)) return false;
            out.content_dir = v;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    return true;
}

} // namespace app
