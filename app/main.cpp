// vandrel: loads a scene by name and steps it at 1/60 s per frame for a number of frames or
// until the scene quits, then prints a one-line summary. With a display and without
// --headless the same run happens in a window (app/window/), which only reads the world and
// feeds it input.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Options.h"
#include "bots/BotRun.h"
#include "bots/BotSaves.h"
#include "data/DataStartup.h"
#include "data/DataTypes.h"
#include "demo/DemoComponents.h"
#include "dungeon/DungeonTypes.h"
#include "platform/core/SceneError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"
#include "runs/SurvivorRun.h"
#include "tilegen/TilegenTypes.h"
#include "tilegen/examples/SceneSummary.h"
#include "window/Window.h"
#include "window/WindowTypes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string summary(const platform::World& world, const std::string& scene, std::int64_t frames) {
    char head[256];
    // snprintf cuts this part at 255 characters, which a very long scene name could reach; the
    // parts after it are appended to a string and have no such limit.
    std::snprintf(head, sizeof head, "scene %s: %lld frames, %.3f s simulated, %zu objects alive",
                  scene.c_str(), static_cast<long long>(frames),
                  static_cast<double>(world.clock().now()), world.object_count());
    std::string line = head;
    if (auto* counter = world.find_first<demo::DemoCounter>(true))
        line += ", " + counter->summary();
    if (std::string tiles = Lorvane::TileMapSummary(world); !tiles.empty()) line += ", " + tiles;
    if (world.quit_requested()) line += " (quit)";
    return line;
}

// The names of the scenes in `dir`, sorted, joined by ", ".
std::string scene_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error-code forms, a missing or unreadable folder ends the loop instead of throwing,
    // and the list reads "(none)". Directory order is unspecified, hence the sort.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "(none)" : out;
}

// Settles the settings with the command line's content folder (and, for a bot run, its own save
// folder) and reports their problems once. False (with a message) when the content folder does
// not exist.
bool install_settings(const app::Options& opt, const app::BotSaves* bot_saves) {
    // Stays empty without --content, which leaves the choice of folder to load_settings.
    std::optional<std::filesystem::path> content;
    if (!opt.content_dir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(opt.content_dir, ec)) {
            std::fprintf(stderr, "vandrel: the content folder '%s' does not exist\n",
                         opt.content_dir.c_str());
            return false;
        }
        // Made absolute so that the setting no longer depends on the working directory.
        content = std::filesystem::absolute(opt.content_dir, ec);
    }
    platform::Settings settings = platform::load_settings(platform::process_environment(), content);
    // Replaced before the settings are installed, so code that asks for the current settings never
    // sees the player's folder during such a bot run.
    if (bot_saves != nullptr) settings.data_dir = bot_saves->path();
    platform::report_settings_problems(settings);
    platform::set_current_settings(std::move(settings));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    app::Options opt;
    app::window::WindowOptions wopt;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    // Both parsers work on the same list and share error; if the window options are wrong, the
    // second parser does not run. wopt also records whether --scene and --frames were typed, which
    // Options cannot tell, because its defaults look like typed values.
    if (!app::window::take_window_options(args, wopt, error) ||
        !app::parse_options(args, opt, error)) {
        std::fprintf(stderr, "vandrel: %s\n%s%s", error.c_str(), app::usage().c_str(),
                     app::window::window_usage().c_str());
        return 2;
    }
    // Answered before a folder is made or settings are loaded, so --help leaves nothing behind.
    if (opt.help) {
        std::fputs((app::usage() + app::window::window_usage()).c_str(), stdout);
        return 0;
    }
    // A bot run saves apart from the player unless VANDREL_DATA_DIR names its folder.
    std::unique_ptr<app::BotSaves> bot_saves;
    // bot_saves is declared ahead of world, and locals are destroyed in reverse order, so the save
    // folder still exists while the world is torn down.
    if (!opt.bot.empty() && !platform::process_environment()("VANDREL_DATA_DIR")) {
        try {
            bot_saves = std::make_unique<app::BotSaves>();
        } catch (const std::filesystem::filesystem_error& e) {
            std::fprintf(stderr, "vandrel: %s\n", e.what());
            return 1;
        }
    }
    // Has to come before current_settings is read for the scene folder below.
    if (!install_settings(opt, bot_saves.get())) return 2;
    // The registrations come before the first scene load, which can already happen inside
    // prepare_survivor_level.
    platform::register_platform_types();
    app::window::register_window_types();
    demo::register_demo_types();
    dungeon::register_dungeon_types(platform::TypeRegistry::global());
    Lorvane::register_tilegen_types();
    // This is only the first answer: a report scene or a window that did not open sets it back to
    // false later, and the run then goes on headless.
    bool windowed = !opt.headless && app::window::display_available();
    if (windowed && !wopt.scene_given) opt.scene = app::window::kWindowScene;
    if (!windowed && wopt.asks_for_window()) {
        std::fprintf(stderr, "vandrel: --screenshot and --script need a window, and there is "
                             "none (no usable display, or --headless)\n");
        return 1;
    }
    // Seeded before any scene is loaded, so that random draws made during loading and start-up
    // repeat with the seed as well.
    if (opt.seed) platform::Random::shared().seed(*opt.seed);

    platform::World world;
    const std::string content = platform::current_settings().content_dir.string();
    const std::filesystem::path scenes = std::filesystem::path(content) / "scenes";
    world.set_scene_directory(scenes.string());
    std::error_code ec;
    // Tested ahead of the load so that a mistyped name gets the list of scenes. An error while
    // looking counts as no file.
    if (!std::filesystem::is_regular_file(scenes / (opt.scene + ".json"), ec)) {
        std::fprintf(stderr, "vandrel: there is no scene '%s' in %s; the scenes are: %s\n",
                     opt.scene.c_str(), scenes.c_str(), scene_names(scenes).c_str());
        return 1;
    }
    // For a level scene this loads other scenes and steps the world, so it must run before the
    // requested scene is loaded. For other scenes it returns true at once.
    if (!app::prepare_survivor_level(world, opt, windowed)) return 1;
    try {
        world.load_scene_now(opt.scene);
    } catch (const platform::SceneError& e) {
        std::fprintf(stderr, "vandrel: %s\n", e.what());
        return 1;
    }
    // Can only be asked after the load, since it is the loaded scene that shows whether the
    // component is there.
    if (windowed && world.find_first<data::DataStartup>(true)) {
        // The start-up scene is a report for the terminal: it quits after its first frame.
        std::fprintf(stderr,
                     "vandrel: the scene '%s' prints a report and quits; it runs without "
                     "a window\n",
                     opt.scene.c_str());
        windowed = false;
    }
    // A bot run returns here and never reaches the window code. 72000 frames are 1200 s at 1/60 s
    // each; opt.frames cannot serve as the default because it holds 600 when nothing was typed.
    if (!opt.bot.empty()) return app::run_bot(world, opt, wopt.frames_given ? opt.frames : 72000);
    std::int64_t frames = 0;
    if (windowed) {
        // Without --frames the window gets no number at all, so the headless default of 600 does
        // not end it after ten seconds.
        auto run = app::window::run_window(
            world, wopt, content,
            wopt.frames_given ? std::optional<std::int64_t>(opt.frames) : std::nullopt);
        if (run.status != 0) return run.status;
        // When no window was opened and the status is still 0, the loop below takes over from the
        // frame count returned here.
        windowed = run.opened;
        frames = run.frames;
    }
    // Skipped as a whole after a window run. A quit request is seen before the next step, so
    // frames counts only steps that were made.
    while (!windowed && frames < opt.frames && !world.quit_requested()) {
        world.step(kFrame);
        ++frames;
    }
    std::printf("%s\n", summary(world, opt.scene, frames).c_str());
    // Checked after the summary is printed, so a run with errors still shows its numbers.
    if (std::size_t errors = platform::reported_error_count()) {
        std::fprintf(stderr, "vandrel: %zu error%s reported during the run (see above)\n", errors,
                     errors == 1 ? " was" : "s were");
        return 1;
    }
    return 0;
}
