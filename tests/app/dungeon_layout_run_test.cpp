// Runs the vandrel program on the dungeon's scenes, headless: the layout view prints the same
// rooms of level 8 on each run of its fixed seed, and the dungeon's first scene loads cleanly.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/RunProgram.h"

namespace {

app_test::Outcome run_scene(const std::string& scene, const std::filesystem::path& saves) {
    return app_test::run_command("VANDREL_DATA_DIR=" + saves.string() + " " +
                                 app_test::program_path("vandrel") + " --headless --scene " +
                                 scene + " --frames 3");
}

// The lines the view printed about the rooms, in order.
std::string layout_lines(const std::string& out) {
    std::string lines;
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        if (out.compare(start, 5, "room ") == 0) lines += out.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return lines;
}

TEST(DungeonLayoutRun, ViewPrintsTheSameLayoutForItsSeed) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vandrel_dungeon_layout_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app_test::Outcome a = run_scene("dungeon_layout", dir);
    app_test::Outcome b = run_scene("dungeon_layout", dir);
    app_test::Outcome first = run_scene("dungeon", dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("layout of tile set 'dungeon_tiles', seed 20261227: 9 rooms"),
              std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("room 0: Start (the start room) at 0, 0, doorways"), std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("room 8: Gate (the exit room)"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("(the mutation room)"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("(a grade-2 combat room)"), std::string::npos) << a.out;
    EXPECT_FALSE(layout_lines(a.out).empty());
    EXPECT_EQ(layout_lines(a.out), layout_lines(b.out));
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("scene dungeon: 3 frames"), std::string::npos) << first.out;
}

} // namespace
