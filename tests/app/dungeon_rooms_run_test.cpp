// Runs the vandrel program on the dungeon rooms scene, headless, with a save folder of its own:
// on a generated layout the bot walks into each combat room, which seals, sends three waves of
// 9 (grade 0) or 18 (grade 1) monsters that land 2.5 s after their warnings, and opens when its
// last wave is down; then the exit portal takes the player. The same seed prints the same run,
// layout included.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/RunProgram.h"

namespace {

app_test::Outcome run_rooms(const std::string& seed) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vandrel_dungeon_rooms_" + std::to_string(getpid()) + "_" + seed);
    std::filesystem::create_directories(dir);
    app_test::Outcome r = app_test::run_command(
        "VANDREL_DATA_DIR=" + dir.string() + " " + app_test::program_path("vandrel") +
        " --headless --scene dungeon_rooms --frames 20000 --seed " + seed);
    std::filesystem::remove_all(dir);
    return r;
}

// The frame number of the first line that holds `text`, or -1.
long frame_of(const std::string& out, const std::string& text) {
    const std::size_t at = out.find(text);
    if (at == std::string::npos) return -1;
    const std::size_t line = out.rfind('\n', at);
    const std::size_t start = line == std::string::npos ? 0 : line + 1;
    if (out.compare(start, 6, "frame ") != 0) return -1;
    return std::stol(out.substr(start + 6));
}

// The combat rooms of the printed layout line, with their grades, in layout order.
std::vector<std::pair<std::string, int>> combat_rooms(const std::string& out) {
    std::vector<std::pair<std::string, int>> rooms;
    const std::size_t start = out.find("layout (seed ");
    if (start == std::string::npos) return rooms;
    const std::string line = out.substr(start, out.find('\n', start) - start);
    const std::string tag = " (combat, grade ";
    for (std::size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at + 1)) {
        const std::size_t name_start = line.rfind(' ', at - 1) + 1;
        rooms.emplace_back(line.substr(name_start, at - name_start), line[at + tag.size()] - '0');
    }
    return rooms;
}

TEST(DungeonRoomsRun, EveryRoomSealsFightsThreeWavesAndOpensThenThePortalEndsTheLevel) {
    const app_test::Outcome r = run_rooms("7");
    const std::string& out = r.out;
    ASSERT_EQ(r.status, 0) << out;
    EXPECT_NE(out.find("level 1: chapter 0, sub-level 0, monster pool of 8880 ids"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("player HeroTemplate made at (0.0, 2.0, 0.0)"), std::string::npos) << out;
    const auto rooms = combat_rooms(out);
    ASSERT_EQ(rooms.size(), 2u) << out;
    long previous = 0;
    for (const auto& [name, grade] : rooms) {
        SCOPED_TRACE(name);
        const long sealed = frame_of(out, name + " sealed: doors guanmen, ");
        ASSERT_GT(sealed, previous) << out;
        EXPECT_GT(frame_of(out, name + " ready: "), 0);
        previous = sealed;
        for (int wave = 1; wave <= 3; ++wave) {
            const std::string w = name + " wave " + std::to_string(wave);
            const long started = frame_of(out, w + " of 3 started: warnings up");
            const long landed =
                frame_of(out, w + ": " + std::to_string(9 * (grade + 1)) + " monsters landed");
            const long down = frame_of(out, w + ": every monster down");
            ASSERT_GE(started, previous) << out;
            EXPECT_EQ(landed - started, 151) << "2.5 s at 60 frames a second, rounded up";
            ASSERT_GT(down, landed) << out;
            previous = down;
        }
        const long cleared = frame_of(out, name + " cleared: doors kaimen, 0 blockers solid, "
                                                  "marker ClearedRoomMarker, camera free");
        EXPECT_EQ(cleared, previous) << "the room opens in the frame its last wave is down";
    }
    EXPECT_NE(out.find("auto-aggro: "), std::string::npos) << out;
    EXPECT_GT(frame_of(out, "the exit portal took the player"), previous) << out;
    EXPECT_NE(out.find("level done; the bot stops"), std::string::npos) << out;
    EXPECT_NE(out.find("(quit)"), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

TEST(DungeonRoomsRun, TheSameSeedGivesTheSameRun) {
    const app_test::Outcome a = run_rooms("11"), b = run_rooms("11");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
}

} // namespace
