// Runs the vandrel program's dungeon bots headless from the dungeon's first scene.

#include <gtest/gtest.h>

#include <string>

#include "app/RunProgram.h"

namespace {

TEST(DungeonBotRun, RefusesAnUnknownBot) {
    app_test::Outcome r = app_test::run_command(app_test::program_path("vandrel") +
                                                " --headless --scene dungeon --bot nobody");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("--bot needs one of dungeon, dungeon_defeat, got 'nobody'"),
              std::string::npos)
        << r.out;
}

} // namespace
