// Runs the dungeon fight headless twice from one seed: the bot's input script moves the player,
// every unit fights by its own behaviour until one side is dead, and both runs print the same
// event log.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/RunProgram.h"

namespace {

app_test::Outcome fight(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vandrel_dungeon_fight_" + tag + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app_test::Outcome r = app_test::run_command(
        "VANDREL_DATA_DIR=" + dir.string() + " " + app_test::program_path("vandrel") +
        " --headless --scene dungeon_fight --seed 7 --frames 20000");
    std::filesystem::remove_all(dir);
    return r;
}

int count(const std::string& out, const std::string& what) {
    int n = 0;
    for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
    return n;
}

TEST(DungeonFightRun, OneSideWinsAndTwoRunsOfASeedPrintTheSameLog) {
    app_test::Outcome a = fight("a"), b = fight("b");
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_NE(a.out.find("fight: Player against 7 monsters"), std::string::npos) << a.out;
    const bool player_won = a.out.find("Player wins") != std::string::npos;
    const bool monsters_won = a.out.find("the monsters win") != std::string::npos;
    EXPECT_TRUE(player_won != monsters_won) << a.out;
    if (player_won) {
        EXPECT_EQ(count(a.out, " dies\n"), 7) << a.out;
    } else {
        EXPECT_NE(a.out.find("Player dies"), std::string::npos) << a.out;
    }
    // Every attack kind of the room was played: swings, shots, pounces, jumps and smashes.
    for (const char* clip :
         {"hero@Combo", "melee@", "archer@Projectile Attack", "raider@Pounce", "brute@Jump Attack"})
        EXPECT_NE(a.out.find(std::string("plays ") + clip), std::string::npos) << clip;
    EXPECT_NE(a.out.find("-> "), std::string::npos) << "units take damage";
    EXPECT_EQ(a.out, b.out) << "the same seed and input give the same fight";
}

} // namespace
