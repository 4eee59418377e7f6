// Settings layers (built-in, shipped file, user file, environment) and their errors.
#include <gtest/gtest.h>

#include <map>

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

using namespace platform;
using test_support::TempDir;

namespace {

// An environment made of a fixed table.
EnvLookup table_env(std::map<std::string, std::string> vars) {
    // The table is captured by value because the parameter is gone when the returned lookup is
    // called. A missing name gives nullopt, which differs from a name set to an empty string, and
    // the tests never depend on the real environment.
    return [vars](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

} // namespace

TEST(Settings, BuiltInDefaultsFollowTheDataDirectoryConvention) {
    TempDir home;
    // No content folder with a shipped file: everything comes from the built-in layer.
    Settings s =
        load_settings(table_env({{"HOME", home.path().string()},
                                 {"VANDREL_CONTENT_DIR", (home.path() / "nothing").string()}}));
    // With neither a data directory nor XDG_DATA_HOME set, the path is built from HOME.
    EXPECT_EQ(s.data_dir, home.path() / ".local/share/vandrel");
    EXPECT_TRUE(s.web_addresses.empty());
    EXPECT_TRUE(s.save_password.empty());
    // Lists files that were really read, so the absent shipped file does not appear.
    EXPECT_TRUE(s.files_read.empty());

    // An absolute XDG_DATA_HOME takes the place of HOME/.local/share, and "vandrel" is still
    // added.
    s = load_settings(table_env({{"HOME", home.path().string()}, {"XDG_DATA_HOME", "/srv/data"}}));
    EXPECT_EQ(s.data_dir, std::filesystem::path("/srv/data/vandrel"));
    s = load_settings(
        table_env({{"HOME", home.path().string()}, {"XDG_DATA_HOME", "relative/ignored"}}));
    // A relative XDG_DATA_HOME is passed over and the HOME path is used again.
    EXPECT_EQ(s.data_dir, home.path() / ".local/share/vandrel");
    // The content folder defaults to the build's content folder, which ships the password.
    EXPECT_EQ(s.content_dir, std::filesystem::path(VANDREL_CONTENT_DIR));
}

TEST(Settings, ShippedPasswordIsNineLowerCaseLetters) {
    TempDir home;
    Settings s = load_settings(table_env({{"HOME", home.path().string()}}));
    ASSERT_EQ(s.save_password.size(), 9u);
    for (char c : s.save_password) EXPECT_TRUE(c >= 'a' && c <= 'z');
    EXPECT_EQ(s.save_password, "qelmorvit");
    // The home folder is empty, so the shipped file is the only one read.
    ASSERT_EQ(s.files_read.size(), 1u);
    EXPECT_EQ(s.files_read[0],
              std::filesystem::path(VANDREL_CONTENT_DIR) / "settings/defaults.conf");
}

TEST(Settings, LayersOverrideInOrder) {
    TempDir dir;
    dir.write("content/settings/defaults.conf",
              "save_password = shipped\nweb_addresses = http://a.example\n");
    dir.write("user/settings.conf",
              "# the player's own file\n"
              "\n"
              "  content_dir = ../content  \n"
              "data_dir = saves\n"
              "web_addresses = http://b.example, http://c.example http://d.example\n");
    auto base = std::map<std::string, std::string>{
        {"HOME", dir.path().string()},
        {"VANDREL_SETTINGS", (dir.path() / "user/settings.conf").string()}};
    Settings s = load_settings(table_env(base));
    // The folder is named relative to the user file, giving user/../content, hence the
    // normalising. Only the user file names it, so that file must be read before the shipped one
    // can be found, even though its values win over the shipped ones.
    EXPECT_EQ(s.content_dir.lexically_normal(), (dir.path() / "content").lexically_normal());
    EXPECT_EQ(s.data_dir, dir.path() / "user/saves"); // relative to the file's folder
    EXPECT_EQ(s.save_password, "shipped");
    // Commas and spaces both separate addresses. The user's list replaces the shipped one:
    // a.example is gone, not joined to it.
    EXPECT_EQ(s.web_addresses, (std::vector<std::string>{"http://b.example", "http://c.example",
                                                         "http://d.example"}));
    EXPECT_EQ(s.files_read.size(), 2u);

    // Same files as before with the environment on top, so each value that differs now comes from
    // a variable.
    auto env = base;
    env["VANDREL_DATA_DIR"] = "/tmp/elsewhere";
    env["VANDREL_SAVE_PASSWORD"] = "fromenv";
    env["VANDREL_WEB_ADDRESSES"] = "http://e.example";
    env["VANDREL_CONTENT_DIR"] = ""; // empty counts as unset
    s = load_settings(table_env(env));
    EXPECT_EQ(s.data_dir, std::filesystem::path("/tmp/elsewhere"));
    EXPECT_EQ(s.save_password, "fromenv");
    EXPECT_EQ(s.web_addresses, std::vector<std::string>{"http://e.example"});
    EXPECT_EQ(s.content_dir.lexically_normal(), (dir.path() / "content").lexically_normal());
}

TEST(Settings, BadLinesAreNamedAndSkippedAndEveryOtherSettingHolds) {
    TempDir dir;
    dir.write("content/settings/defaults.conf", "save_password = shippedpw\n");
    struct Case {
        const char* text;
        int line;
    };
    for (Case c : {Case{"data_dir = saves\nqelmorvit\n", 2},
                   Case{"# c\nsave_pasword = qelmorvit\ndata_dir = saves\n", 2},
                   Case{"data_dir = saves\nweb_addresses http://x.example\n", 2}}) {
        auto file = dir.write("user/bad.conf", c.text);
        Settings s =
            load_settings(table_env({{"VANDREL_SETTINGS", file.string()},
                                     {"VANDREL_CONTENT_DIR", (dir.path() / "content").string()}}));
        // Must be an ASSERT, since the lines below index the first problem.
        ASSERT_EQ(s.problems.size(), 1u) << c.text;
        EXPECT_EQ(s.problems[0].file, file);
        EXPECT_EQ(s.problems[0].line, c.line);
        std::string what = s.problems[0].text();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find("line " + std::to_string(c.line)), std::string::npos) << what;
        // The message gives file and line but not the text, because a mistyped line may well hold
        // the password.
        EXPECT_EQ(what.find("qelmorvit"), std::string::npos) << what;
        // The shipped password and the good lines of the same file still hold.
        EXPECT_EQ(s.save_password, "shippedpw") << c.text;
        EXPECT_EQ(s.data_dir, dir.path() / "user/saves") << c.text;
    }
    // A file named explicitly must exist; the default user file may be absent.
    Settings s =
        load_settings(table_env({{"VANDREL_SETTINGS", (dir.path() / "none.conf").string()},
                                 {"VANDREL_CONTENT_DIR", (dir.path() / "content").string()}}));
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0].line, 0);
    EXPECT_EQ(s.save_password, "shippedpw");
    EXPECT_TRUE(load_settings(table_env({{"HOME", dir.path().string()}})).problems.empty());
}

TEST(Settings, ACommandLineContentFolderOverridesEveryLayer) {
    TempDir dir;
    dir.write("mine/settings/defaults.conf", "save_password = minepassw\n");
    auto user = dir.write("user.conf", "content_dir = elsewhere\n");
    // The user file says "elsewhere" and the environment "/nowhere"; the folder passed as an
    // argument beats both.
    Settings s = load_settings(
        table_env({{"VANDREL_SETTINGS", user.string()}, {"VANDREL_CONTENT_DIR", "/nowhere"}}),
        dir.path() / "mine");
    EXPECT_EQ(s.content_dir, dir.path() / "mine");
    EXPECT_EQ(s.save_password, "minepassw") << "the shipped file of that folder is read";
}

TEST(Settings, DescribeAndTheLogNeverShowThePassword) {
    TempDir dir;
    auto file =
        dir.write("s.conf", "save_password = hunter2xyz\nweb_addresses = http://a.example\n");
    Settings s = load_settings(table_env({{"VANDREL_SETTINGS", file.string()}}));
    ASSERT_EQ(s.save_password, "hunter2xyz");
    std::string text = s.describe();
    EXPECT_EQ(text.find("hunter2xyz"), std::string::npos);
    // Tells the reader that a password is set without giving its value.
    EXPECT_NE(text.find("save_password = (set, hidden)"), std::string::npos);
    EXPECT_NE(text.find("http://a.example"), std::string::npos);

    // The current settings are shared by the whole process, so the old ones are put back at the
    // end; otherwise later tests would run with this password. The checks between are EXPECTs,
    // which do not return early, so the restore is reached when one fails.
    Settings previous = current_settings();
    set_current_settings(s);
    EXPECT_EQ(current_settings().save_password, "hunter2xyz");
    LogCapture capture;
    // Logs the text the way a program would, to check the captured output as well as the string.
    log(current_settings().describe());
    EXPECT_FALSE(capture.contains("hunter2xyz"));
    set_current_settings(previous);
}
