// Runs the vandrel program on the dungeon test room, headless, with a save folder of its own:
// the start-up runs, the room's mesh is built, the monsters close in on the player, and the
// scripted hits kill the target monster.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunProgram.h"

namespace {

/// The distance printed after `name` on the first line holding `prefix` and then `name`.
/// A plain search: GCC 12 reports false uninitialised-use warnings inside std::regex under the
/// sanitizer build.
float distance_after(const std::string& out, const std::string& prefix, const std::string& name) {
    for (std::size_t start = out.find(prefix); start != std::string::npos;
         start = out.find(prefix, start + 1)) {
        const std::size_t end = std::min(out.find('\n', start), out.size());
        const std::size_t at = out.find(name + " ", start + prefix.size());
        if (at == std::string::npos || at >= end) continue;
        const std::string number = out.substr(at + name.size() + 1, end - at - name.size() - 1);
        if (number.empty() ||
            !(std::isdigit(static_cast<unsigned char>(number[0])) || number[0] == '.'))
            continue;
        return std::strtof(number.c_str(), nullptr);
    }
    return -1;
}

TEST(DungeonRoomRun, StartsUpPathsTowardThePlayerAndKillsTheTarget) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vandrel_dungeon_room_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app_test::Outcome r = app_test::run_command("VANDREL_DATA_DIR=" + dir.string() + " " +
                                                app_test::program_path("vandrel") +
                                                " --headless --scene dungeon_test_room");
    std::filesystem::remove_all(dir);
    const std::string& out = r.out;
    ASSERT_EQ(r.status, 0) << out;
    EXPECT_NE(out.find("start-up: 8 character entries (3 open), first run: hint shown, coins 0, "
                       "camera-limit box made"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Player: kind 9, side 1, layer 12, health 1500.0/1500.0, speed 6.0"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("TamedRaider: kind 51, side 2, layer 12"), std::string::npos) << out;
    EXPECT_NE(out.find("BogSlime: kind 50, side 0, layer 13, health 260.0/260.0"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("navigation mesh '0' built over 30.0 x 4.0 x 20.0"), std::string::npos)
        << out;
    for (const char* name : {"FireImp", "CinderKing"}) {
        const float before = distance_after(out, "monsters from the player", name);
        const float after = distance_after(out, "frame 600: monsters from the player", name);
        EXPECT_GT(before, 10) << name << "\n" << out;
        EXPECT_GE(after, 0) << name << "\n" << out;
        EXPECT_LT(after, 3) << name << "\n" << out;
    }
    EXPECT_NE(out.find("frame 300: Player hits BogSlime for 120.0, health -100.0\n"
                       "frame 300: BogSlime died; it left the room's live list (2 left)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("scene dungeon_test_room: 600 frames"), std::string::npos) << out;
}

} // namespace
