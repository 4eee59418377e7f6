// A bot run plays with saves of its own: without VANDREL_DATA_DIR its saves go to a fresh
// temporary folder that is gone after the run, and the player's data folder stays untouched.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/RunProgram.h"

namespace {

namespace fs = std::filesystem;

bool empty_dir(const fs::path& dir) {
    return fs::is_directory(dir) && fs::directory_iterator(dir) == fs::directory_iterator();
}

TEST(BotSaves, ABotRunLeavesThePlayersSavesAloneAndCleansUpItsOwn) {
    const fs::path dir =
        fs::temp_directory_path() / ("vandrel_bot_saves_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "tmp");
    const std::string env =
        "env -u VANDREL_DATA_DIR -u XDG_DATA_HOME HOME=" + (dir / "home").string() +
        " TMPDIR=" + (dir / "tmp").string() + " ";
    // 30 frames start the survivor menu, which saves the settings record.
    const std::string bot = app_test::program_path("vandrel") +
                            " --headless --scene survivor --bot survivor --frames 30";
    app_test::Outcome r = app_test::run_command(env + bot);
    EXPECT_NE(r.out.find("did not reach its goal after 30 frames"), std::string::npos) << r.out;
    EXPECT_TRUE(empty_dir(dir / "home")) << "the bot wrote into the player's data folder";
    EXPECT_TRUE(empty_dir(dir / "tmp")) << "the bot's save folder was left behind";

    // With VANDREL_DATA_DIR the run saves there, as every other run does.
    r = app_test::run_command(env + "VANDREL_DATA_DIR=" + (dir / "kept").string() + " " + bot);
    EXPECT_TRUE(fs::exists(dir / "kept" / "vandrel_" / "shezhi__.bytes")) << r.out;
    EXPECT_TRUE(empty_dir(dir / "home"));
    fs::remove_all(dir);
}

} // namespace
