// Runs the vandrel program on the start-up scene, headless, with a save folder of its own.

#include <gtest/gtest.h>

#include "app/RunProgram.h"
#include "platform/TempDir.h"
#include "platform/save/SaveStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// A content folder in `dir` made of links to the game's content, with its own settings file
// (none when `defaults` is null) and, when `drop_table` is given, that table file missing.
fs::path content_copy(const TempDir& dir, const char* defaults, const char* drop_table = nullptr) {
    const fs::path game(VANDREL_CONTENT_DIR);
    const fs::path copy = dir.path() / "content";
    fs::create_directories(copy / "settings");
    for (const char* part : {"scenes", "clips", "sounds", "sprites", "tilegen"})
        fs::create_directory_symlink(fs::absolute(game / part), copy / part);
    fs::create_directories(copy / "tables" / "dungeon");
    for (const auto& e : fs::directory_iterator(game / "tables" / "dungeon"))
        if (!drop_table || e.path().filename() != drop_table)
            fs::create_symlink(fs::absolute(e.path()),
                               copy / "tables" / "dungeon" / e.path().filename());
    if (defaults) std::ofstream(copy / "settings" / "defaults.conf") << defaults;
    return copy;
}

// Runs the start-up scene with its own home, data folder and extra arguments.
app_test::Outcome run_startup(const TempDir& dir, const std::string& env, const std::string& args) {
    return app_test::run_command(
        "env -u VANDREL_SETTINGS -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u VANDREL_SAVE_PASSWORD "
        "-u VANDREL_CONTENT_DIR HOME=" +
        dir.path().string() + " VANDREL_DATA_DIR=" + (dir.path() / "data").string() + " " + env +
        " " + app_test::program_path("vandrel") + " --headless --scene startup " + args);
}

// Lines of `text` that contain `part`.
int lines_with(const std::string& text, const std::string& part) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        n += text.substr(start, end - start).find(part) != std::string::npos;
        start = end + 1;
    }
    return n;
}

// Files in the save folder whose names hold ".damaged-".
int damaged_files(const TempDir& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir.path() / "data" / "vandrel_"))
        n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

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

TEST(StartupRun, TheContentFolderCarriesTheSettingsAndAPasswordProblemMovesNoSave) {
    TempDir dir;
    const std::string key = "vandrel_/shezhi_.bytes";
    platform::save_raw(key, R"({"jinbi_shuliang": 4321})",
                       {platform::SaveEncryption::Aes, "qelmorvit", dir.path() / "data"});
    const fs::path save = dir.path() / "data" / key;
    const std::string bytes = TempDir::read(save);

    // A bad line in the content folder's settings file is named once; the password below it
    // still holds, so the save loads.
    fs::path good = content_copy(dir, "colour = red\nsave_password = qelmorvit\n");
    app_test::Outcome r = run_startup(dir, "", "--content " + good.string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(lines_with(r.out, (good / "settings/defaults.conf").string() + " line 1"), 1)
        << r.out;
    EXPECT_NE(r.out.find("coins 4321"), std::string::npos) << r.out;
    fs::remove_all(good);

    // No password at all (the content folder ships none), then a wrong one: the start-up goes
    // on with the defaults, names the setting, and leaves the save as it was.
    struct Case {
        const char* defaults;
        const char* env;
    };
    for (Case c : {Case{nullptr, ""},
                   Case{"save_password = qelmorvit\n", "VANDREL_SAVE_PASSWORD=notmypass"}}) {
        fs::path content = content_copy(dir, c.defaults);
        r = run_startup(dir, c.env, "--content " + content.string());
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("coins 0"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"save_password\""), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("notmypass"), std::string::npos) << "the password is never shown";
        EXPECT_EQ(TempDir::read(save), bytes);
        EXPECT_EQ(damaged_files(dir), 0);
        fs::remove_all(content);
    }
}

TEST(StartupRun, AMissingTableStopsTheStartUpWithStatusOneNamingItsFileOnce) {
    TempDir dir;
    fs::path content = content_copy(dir, "save_password = qelmorvit\n", "05_skills.tsv");
    app_test::Outcome r = run_startup(dir, "", "--content " + content.string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(lines_with(r.out, (content / "tables/dungeon/05_skills.tsv").string()), 1) << r.out;
    EXPECT_EQ(r.out.find("title:"), std::string::npos) << "the start-up stopped there";
}

} // namespace
