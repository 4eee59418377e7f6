// Runs the vandrel program on the survivor spell showcase, headless: every sample spell is cast
// and makes its objects, monsters die, and the same seed prints the same run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/RunProgram.h"

namespace {

app_test::Outcome run_showcase(const std::filesystem::path& saves) {
    return app_test::run_command("VANDREL_DATA_DIR=" + saves.string() + " " +
                                 app_test::program_path("vandrel") +
                                 " --headless --scene survivor_spells --frames 600 --seed 5");
}

TEST(SurvivorSpellsRun, EverySpellIsCastAndTheSameSeedGivesTheSameRun) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vandrel_survivor_spells_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app_test::Outcome a = run_showcase(dir);
    app_test::Outcome b = run_showcase(dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    for (const char* line : {"cast spell 1: 1 made", "cast spell 2: 1 made", "cast spell 5: 1 made",
                             "cast spell 6: 3 made", "cast spell 7: 1 made", "cast spell 8: 1 made",
                             "cast spell 10: 1 made"})
        EXPECT_NE(a.out.find(line), std::string::npos) << line << "\n" << a.out;
    EXPECT_EQ(a.out.find(", 0 killed so far", a.out.rfind("cast spell")), std::string::npos)
        << "nothing died:\n"
        << a.out;
}

} // namespace
