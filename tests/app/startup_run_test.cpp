// Runs the vandrel program on the start-up scene, headless, with a save folder of its own.

#include <gtest/gtest.h>

#include "app/RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(StartupRun, PrintsTheTableSizesAndTheTranslatedTitle) {
    auto dir =
        std::filesystem::temp_directory_path() / ("vandrel_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app_test::Outcome r =
        app_test::run_command("VANDREL_DATA_DIR=" + dir.string() + " " +
                              app_test::program_path("vandrel") + " --headless --scene startup");
    std::filesystem::remove_all(dir);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_NE(
        out.find("tables: guai_shuxing_str 170, donghua_peibiao_str 1, jianzhu_peibiao_str 551, "
                 "guanka_peibiao_str 41, jineng_shanghaishuxing_peibiao_str 707"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("title: Vandrel: the Dungeon\n"), std::string::npos) << out;
    EXPECT_NE(out.find("scene startup: 1 frames"), std::string::npos) << out;
}

} // namespace
