// vandrel: loads a scene by name and steps it at 1/60 s per frame for a number of frames or
// until the scene quits, then prints a one-line summary. With a display and without
// --headless the same run happens in a window (app/window/), which only reads the world and
// feeds it input.

#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "data/DataTypes.h"
#include "demo/DemoComponents.h"
#include "dungeon/DungeonTypes.h"
#include "platform/core/SceneError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "tilegen/TilegenTypes.h"
#include "tilegen/examples/SceneSummary.h"
#include "window/Window.h"
#include "window/WindowTypes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string summary(const platform::World& world, const std::string& scene, std::int64_t frames) {
    char head[256];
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

} // namespace

int main(int argc, char** argv) {
    app::Options opt;
    app::window::WindowOptions wopt;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!app::window::take_window_options(args, wopt, error) ||
        !app::parse_options(args, opt, error)) {
        std::fprintf(stderr, "vandrel: %s\n%s%s", error.c_str(), app::usage().c_str(),
                     app::window::window_usage().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs((app::usage() + app::window::window_usage()).c_str(), stdout);
        return 0;
    }
    platform::register_platform_types();
    app::window::register_window_types();
    demo::register_demo_types();
    dungeon::register_dungeon_types(platform::TypeRegistry::global());
    Lorvane::register_tilegen_types();
    bool windowed = !opt.headless && app::window::display_available();
    if (windowed && !wopt.scene_given) opt.scene = app::window::kWindowScene;
    if (!windowed && wopt.asks_for_window())
        std::fprintf(stderr, "vandrel: no window; --screenshot and --script ignored\n");
    if (opt.seed) platform::Random::shared().seed(*opt.seed);

    platform::World world;
    std::string content =
        opt.content_dir.empty() ? std::string(VANDREL_CONTENT_DIR) : opt.content_dir;
    world.set_scene_directory(content + "/scenes");
    try {
        world.load_scene_now(opt.scene);
    } catch (const platform::SceneError& e) {
        std::fprintf(stderr, "vandrel: %s\n", e.what());
        return 1;
    }
    std::int64_t frames = 0;
    if (windowed) {
        auto run = app::window::run_window(
            world, wopt, content,
            wopt.frames_given ? std::optional<std::int64_t>(opt.frames) : std::nullopt);
        if (run.status != 0) return run.status;
        windowed = run.opened;
        frames = run.frames;
    }
    while (!windowed && frames < opt.frames && !world.quit_requested()) {
        world.step(kFrame);
        ++frames;
    }
    std::printf("%s\n", summary(world, opt.scene, frames).c_str());
    return 0;
}
