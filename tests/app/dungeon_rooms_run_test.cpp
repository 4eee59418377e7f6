// Runs the vandrel program on the dungeon rooms scene, headless, with a save folder of its own:
// the bot walks into each combat room, which seals, sends three waves of 9 (grade 0) or 18
// (grade 1) monsters that land 2.5 s after their warnings, and opens when its last wave is down;
// the same seed prints the same run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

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

TEST(DungeonRoomsRun, EveryRoomSealsFightsThreeWavesAndOpens) {
    const app_test::Outcome r = run_rooms("7");
    const std::string& out = r.out;
    ASSERT_EQ(r.status, 0) << out;
    EXPECT_NE(out.find("level 1: chapter 0, sub-level 0, monster pool of 8880 ids"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("player Player made at (0.0, 2.0, 0.0)"), std::string::npos) << out;
    struct Room {
        const char* name;
        int per_wave, blockers;
    };
    for (const Room& room : {Room{"RoomA", 9, 2}, Room{"RoomB", 18, 1}}) {
        SCOPED_TRACE(room.name);
        const std::string name = room.name;
        const long sealed = frame_of(out, name + " sealed: doors guanmen, " +
                                              std::to_string(room.blockers) + " blockers solid");
        ASSERT_GT(sealed, 0) << out;
        EXPECT_NE(out.find(name + " sealed: doors guanmen"), std::string::npos);
        EXPECT_NE(out.find("camera held in 14.0 x 8.0"), std::string::npos);
        long previous = sealed;
        for (int wave = 1; wave <= 3; ++wave) {
            const std::string w = name + " wave " + std::to_string(wave);
            const long started = frame_of(out, w + " of 3 started: warnings up");
            const long landed =
                frame_of(out, w + ": " + std::to_string(room.per_wave) + " monsters landed");
            const long down = frame_of(out, w + ": every monster down");
            ASSERT_GE(started, previous) << out;
            EXPECT_EQ(landed - started, 151) << "2.5 s at 60 frames a second, rounded up";
            ASSERT_GT(down, landed) << out;
            previous = down;
        }
        const long cleared = frame_of(out, name + " cleared: doors kaimen, 0 blockers solid, "
                                                  "marker ClearedMarker, camera free");
        EXPECT_EQ(cleared, previous) << "the room opens in the frame its last wave is down";
    }
    EXPECT_NE(out.find("auto-aggro: "), std::string::npos) << out;
    EXPECT_NE(out.find("every combat room cleared; the bot stops"), std::string::npos) << out;
    EXPECT_NE(out.find("(quit)"), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

TEST(DungeonRoomsRun, TheSameSeedGivesTheSameRun) {
    const app_test::Outcome a = run_rooms("11"), b = run_rooms("11");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
}

} // namespace
