// Runs the vandrel program on the survivor level guanka0, headless, twice with one seed and
// once with another, each with a save folder of its own: the countdown, spawning from the
// view's edge, monsters chasing the player, the altar's spells hitting them, the ground
// following the walk; the same seed prints the same run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunProgram.h"

namespace {

app_test::Outcome run_level(const std::string& seed, const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vandrel_survivor_" + tag + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app_test::Outcome r = app_test::run_command(
        "VANDREL_DATA_DIR=" + dir.string() + " " + app_test::program_path("vandrel") +
        " --headless --scene guanka0 --frames 2700 --seed " + seed);
    std::filesystem::remove_all(dir);
    return r;
}

/// The number printed right after `label` on the first line that holds it; -1 without one.
float number_after(const std::string& out, const std::string& label) {
    std::size_t at = out.find(label);
    if (at == std::string::npos) return -1;
    return std::strtof(out.c_str() + at + label.size(), nullptr);
}

TEST(SurvivorLevelRun, CountdownBatchesChaseHitsAndGroundSameForTheSameSeed) {
    app_test::Outcome first = run_level("7", "a");
    const std::string& out = first.out;
    ASSERT_EQ(first.status, 0) << out;
    EXPECT_NE(out.find("countdown: \"The altar wakes in 5 s\""), std::string::npos) << out;
    EXPECT_NE(out.find("countdown: \"The altar wakes in   1   s\""), std::string::npos) << out;
    EXPECT_NE(out.find("5.08 s: the countdown is over: spawning begins"), std::string::npos) << out;
    EXPECT_NE(out.find("batch of tier 1 starts"), std::string::npos) << out;
    // Monsters appear beyond the view's half height (8) and close in on the circling player.
    EXPECT_GT(number_after(out, "monsters made "), 10) << out;
    const std::size_t from = out.find("from the view centre");
    ASSERT_NE(from, std::string::npos) << out;
    const std::size_t open = out.rfind('(', from);
    EXPECT_GT(std::strtof(out.c_str() + open + 1, nullptr), 8) << out;
    EXPECT_LT(number_after(out, "monsters alive at a mean "), 12) << out;
    EXPECT_NE(out.find("first spell cast"), std::string::npos) << out;
    EXPECT_GT(number_after(out, "hits taken by monsters "), 0) << out;
    EXPECT_GT(number_after(out, "ground tiles "), 9) << out;
    EXPECT_GT(number_after(out, "player at ("), 30) << out; // the walk east
    EXPECT_NE(out.find("scene guanka0: 2700 frames"), std::string::npos) << out;

    app_test::Outcome again = run_level("7", "b");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, out);
    app_test::Outcome other = run_level("8", "c");
    EXPECT_EQ(other.status, 0) << other.out;
    EXPECT_NE(other.out, out);
}

} // namespace
