// Runs the vandrel program's survivor bot headless from the survivor's first scene: from the
// menu into level 0, a card at every level-up, a death, the advert revive, the second death's
// game over with the coins saved; the same seed twice gives the same run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/RunProgram.h"
#include "platform/TempDir.h"

namespace {

app_test::Outcome bot_run(const std::filesystem::path& data) {
    return app_test::run_command("VANDREL_DATA_DIR=" + data.string() + " " +
                                 app_test::program_path("vandrel") +
                                 " --headless --scene survivor --bot survivor --seed 11");
}

// The bot's own lines and the closing summary.
std::string bot_lines(const std::string& out) {
    std::string lines;
    std::size_t at = 0;
    while (at < out.size()) {
        std::size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(at, end - at);
        if (line.rfind("bot ", 0) == 0) lines += line + "\n";
        at = end + 1;
    }
    return lines;
}

TEST(SurvivorBotRun, PlaysToTheSecondGameOverAndTheSameSeedRepeatsIt) {
    test_support::TempDir first, second;
    app_test::Outcome a = bot_run(first.path());
    ASSERT_EQ(a.status, 0) << a.out;
    for (const char* step : {"starts level 0", "in the level", "takes level-up offer 1",
                             "game over; watches the advert", "revived by the advert",
                             "game over again", "bot survivor: reached its goal"})
        EXPECT_NE(a.out.find(step), std::string::npos) << step << "\n" << a.out;
    EXPECT_TRUE(std::filesystem::exists(first.path() / "vandrel_" / "shezhi__.bytes"));
    app_test::Outcome b = bot_run(second.path());
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(bot_lines(a.out), bot_lines(b.out));
}

} // namespace
