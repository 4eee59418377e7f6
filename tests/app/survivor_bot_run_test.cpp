// Runs the vandrel program's survivor bot headless from the survivor's first scene: from the
// menu into level 0, a card at every level-up, past 600 s of level time (which opens level 1),
// a death, the advert revive, the final game over, back to the menu and a talent bought; the
// saved settings file holds the coins and the talent, and the same seed twice gives the same run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "app/RunProgram.h"
#include "platform/TempDir.h"
#include "platform/core/Reflect.h"
#include "platform/save/RecordFile.h"
#include "platform/settings/Settings.h"

namespace {

// The survivor fields of the saved settings record that the run must leave behind.
struct SavedSurvivor {
    std::vector<std::string> xixuegui_tianfu;
    std::vector<std::string> guanka_shezhi;
    float jinbishuliang = -1;
    void reflect(platform::Visitor& v) {
        platform::visit(v, "xixuegui_tianfu", xixuegui_tianfu);
        platform::visit(v, "guanka_shezhi", guanka_shezhi);
        platform::visit(v, "jinbishuliang", jinbishuliang);
    }
};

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

// The number that follows the first `after` found from `from` on in `out`; -1 when none.
float number_after(const std::string& out, const std::string& after, std::size_t from = 0) {
    std::size_t at = out.find(after, from);
    return at == std::string::npos ? -1 : std::strtof(out.c_str() + at + after.size(), nullptr);
}

// The survivor settings record the run saved below `data`.
SavedSurvivor saved_settings(const std::filesystem::path& data) {
    platform::Settings s = platform::load_settings([&](std::string_view name) {
        if (name == "VANDREL_DATA_DIR") return std::optional<std::string>(data.string());
        return platform::process_environment()(name);
    });
    SavedSurvivor saved;
    EXPECT_EQ(platform::load_record("vandrel_/shezhi__.bytes", saved,
                                    {platform::SaveEncryption::Aes, s.save_password, s.data_dir}),
              platform::LoadOutcome::Loaded);
    return saved;
}

TEST(SurvivorBotRun, PlaysPast600SecondsToTheMenuAndSavesCoinsAndTalentAlikeForOneSeed) {
    test_support::TempDir first, second;
    // The two runs are long: they play side by side.
    std::future<app_test::Outcome> other =
        std::async(std::launch::async, [&] { return bot_run(second.path()); });
    app_test::Outcome a = bot_run(first.path());
    app_test::Outcome b = other.get();
    ASSERT_EQ(a.status, 0) << a.out;
    for (const char* step :
         {"starts level 0", "in the level", "takes level-up offer 1", "600 s of level time passed",
          "the next level's entry reads 1#1", "watches the advert", "revived by the advert",
          "final game over at level time", "clicks Menu", "back in the menu", "buys talent",
          "settings saved", "bot survivor: reached its goal"})
        EXPECT_NE(a.out.find(step), std::string::npos) << step << "\n" << a.out;
    EXPECT_GE(number_after(a.out, "final game over at level time "), 600.0f) << a.out;

    // The file holds what the bot last saw: the coins left after the price of the talent it
    // bought ("sees C coins; buys talent N at level L/M for P"), that talent one level up, and
    // level 1 open.
    SavedSurvivor saved = saved_settings(first.path());
    const std::size_t buy = a.out.find("; buys talent ");
    ASSERT_NE(buy, std::string::npos) << a.out;
    const float seen = number_after(a.out, "sees ", a.out.rfind("bot frame", buy));
    const float price = number_after(a.out, " for ", buy);
    EXPECT_GT(price, 0.0f);
    EXPECT_NEAR(saved.jinbishuliang, seen - price, 0.01f);
    EXPECT_NEAR(saved.jinbishuliang, number_after(a.out, "settings saved: coins "), 0.01f);
    const auto talent = static_cast<std::size_t>(number_after(a.out, "; buys talent "));
    const int level = static_cast<int>(number_after(a.out, " at level ", buy));
    ASSERT_GE(talent, 1u);
    ASSERT_GE(saved.xixuegui_tianfu.size(), talent);
    const std::string& entry = saved.xixuegui_tianfu[talent - 1];
    EXPECT_EQ(entry.substr(entry.rfind('#') + 1), std::to_string(level + 1)) << entry;
    ASSERT_GT(saved.guanka_shezhi.size(), 1u);
    EXPECT_EQ(saved.guanka_shezhi[1], "1#1");

    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(bot_lines(a.out), bot_lines(b.out));
}

} // namespace
