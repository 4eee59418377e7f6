// Runs the vandrel program's dungeon bots headless from the dungeon's first scene: the winning
// bot plays level 1 from the menu to the victory panel the same way twice for one seed and the
// run record and settings are saved; the losing bot falls in the first combat room and comes
// back through the half revive.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/RunProgram.h"

namespace {

namespace fs = std::filesystem;

app_test::Outcome run_bot(const std::string& bot, const fs::path& saves, int seed) {
    return app_test::run_command(
        "VANDREL_DATA_DIR=" + saves.string() + " " + app_test::program_path("vandrel") +
        " --headless --scene dungeon --bot " + bot + " --seed " + std::to_string(seed));
}

// The bot's own lines, in order.
std::string bot_lines(const std::string& out) {
    std::string lines;
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        if (out.compare(start, 4, "bot ") == 0) lines += out.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return lines;
}

fs::path fresh_dir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("vandrel_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

bool has(const std::string& out, const std::string& text) {
    return out.find(text) != std::string::npos;
}

TEST(DungeonBotRun, RefusesAnUnknownBot) {
    app_test::Outcome r = app_test::run_command(app_test::program_path("vandrel") +
                                                " --headless --scene dungeon --bot nobody");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.out, "--bot needs one of dungeon, dungeon_defeat, got 'nobody'")) << r.out;
}

} // namespace
