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

// The variable assignment in front of the program name applies to this one command, so each run
// gets its own save folder and the test's own environment stays unchanged.
app_test::Outcome run_bot(const std::string& bot, const fs::path& saves, int seed) {
    return app_test::run_command(
        "VANDREL_DATA_DIR=" + saves.string() + " " + app_test::program_path("vandrel") +
        " --headless --scene dungeon --bot " + bot + " --seed " + std::to_string(seed));
}

// The bot's own lines, in order.
std::string bot_lines(const std::string& out) {
    std::string lines;
    // A last line without a newline is kept too: "bot a\nx\nbot b" gives "bot a\nbot b\n", and
    // start then lies past the end, which stops the loop.
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        if (out.compare(start, 4, "bot ") == 0) lines += out.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return lines;
}

// The process id keeps test programs running at the same time apart, and removing first clears
// what an earlier process with the same id left. Within one process each caller needs its own
// name.
fs::path fresh_dir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("vandrel_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

bool has(const std::string& out, const std::string& text) {
    return out.find(text) != std::string::npos;
}

TEST(DungeonBotRun, WinsLevelOneFromTheMenuAndReplaysItsSeed) {
    // Separate folders keep the second run from starting with the first one's saves, which would
    // spoil the comparison.
    const fs::path a_dir = fresh_dir("bot_win_a"), b_dir = fresh_dir("bot_win_b");
    app_test::Outcome a = run_bot("dungeon", a_dir, 11);
    app_test::Outcome b = run_bot("dungeon", b_dir, 11);
    // The files are looked up before the folders go, and the folders go before the first ASSERT,
    // which would leave the test early and skip the removal.
    const bool record = fs::exists(a_dir / "vandrel_" / "cundang1.bytes");
    const bool settings = fs::exists(a_dir / "vandrel_" / "shezhi_.bytes");
    fs::remove_all(a_dir);
    fs::remove_all(b_dir);
    ASSERT_EQ(a.status, 0) << a.out;
    // Each text is searched from the start of the output, so this proves that the step happened,
    // not when.
    for (const char* step :
         {"clicks btn_start", "clicks btn_hero_go", "scene rouge1 loaded", "the player stands at",
          "seals its doors", "monsters land", "opens its doors: cleared", "clicks Card",
          "walks into the exit portal", "Screen7Victory",
          "the victory panel reads Victory | + | 100", "clicks btn_claim",
          "bot dungeon: reached its goal"})
        EXPECT_TRUE(has(a.out, step)) << "missing '" << step << "' in:\n" << a.out;
    EXPECT_TRUE(record) << "no run record of level 1 saved";
    EXPECT_TRUE(settings) << "no dungeon settings saved";
    EXPECT_EQ(b.status, 0) << b.out;
    // Only the bot's lines have to match; other output may differ without failing the test.
    EXPECT_EQ(bot_lines(a.out), bot_lines(b.out));
}

TEST(DungeonBotRun, LosesInTheFirstRoomAndTakesTheHalfRevive) {
    const fs::path dir = fresh_dir("bot_lose");
    app_test::Outcome r = run_bot("dungeon_defeat", dir, 5);
    fs::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::size_t fell = r.out.find("the player falls");
    const std::size_t defeat = r.out.find("Screen6Defeat");
    const std::size_t revive = r.out.find("clicks btn_revive_half");
    const std::size_t up = r.out.find("the player stands up again");
    // A missing text gives npos, the largest value, which would pass as the right side of
    // EXPECT_LT, so all four must be found before the order is compared.
    ASSERT_NE(fell, std::string::npos) << r.out;
    ASSERT_NE(defeat, std::string::npos) << r.out;
    ASSERT_NE(revive, std::string::npos) << r.out;
    ASSERT_NE(up, std::string::npos) << r.out;
    // The fall and the defeat screen must both come before the revive click, but their order
    // between themselves is left open.
    EXPECT_LT(fell, revive);
    EXPECT_LT(defeat, revive);
    EXPECT_LT(revive, up);
    // The winning run has to click a card, while this one must finish without doing so.
    EXPECT_FALSE(has(r.out, "clicks Card")) << r.out;
}

TEST(DungeonBotRun, RefusesAnUnknownBot) {
    app_test::Outcome r = app_test::run_command(app_test::program_path("vandrel") +
                                                " --headless --scene dungeon --bot nobody");
    // Status 2 is what the program also returns for other bad arguments, as opposed to 1 for an
    // unknown scene.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(
        r.out, "--bot needs one of dungeon, dungeon_defeat, survivor, survivor_soak, got 'nobody'"))
        << r.out;
}

} // namespace
