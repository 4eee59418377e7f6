// Runs the vandrel program on the demo scene, headless, and checks its summary line and its
// handling of bad arguments.

#include <gtest/gtest.h>

#include "app/RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using app_test::Outcome;

/// The game program, built next to this test.
std::string program() {
    return app_test::program_path("vandrel");
}

Outcome run(const std::string& args) {
    return app_test::run_command(program() + " " + args);
}

TEST(DemoRun, TenSecondsOfTheDemoSceneGiveTheExpectedCounts) {
    ASSERT_TRUE(std::filesystem::exists(program())) << program();
    // A copy every second from the spawner's start (frames 61, 121, ... 541 in 600), each
    // destroyed 3.5 s after its own start on the next frame (frames 272, 332, ... 572): 9 made,
    // 6 gone, 3 alive with a child each, plus the counter, the spawner and the ground.
    Outcome r = run("--headless --seed 7");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(
        r.out,
        "scene demo: 600 frames, 10.000 s simulated, 9 objects alive, spawned 9, expired 6\n");
    Outcome longer = run("--headless --frames 1200 --seed 7");
    EXPECT_EQ(
        longer.out,
        "scene demo: 1200 frames, 20.000 s simulated, 9 objects alive, spawned 19, expired 16\n");
    Outcome none = run("--headless --frames 0");
    EXPECT_EQ(none.out,
              "scene demo: 0 frames, 0.000 s simulated, 3 objects alive, spawned 0, expired 0\n");
}

TEST(DemoRun, TheSceneCanEndTheRunEarly) {
    // A copy of the demo scene whose counter quits after two copies have expired.
    auto dir = std::filesystem::temp_directory_path() / ("vandrel_app_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ifstream in(std::string(VANDREL_CONTENT_DIR) + "/scenes/demo.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find("\"quit_after\": 0");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 15, "\"quit_after\": 2");
    std::ofstream(dir / "scenes" / "quits.json") << text;
    Outcome r = run("--headless --scene quits --frames 100000 --content " + dir.string());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.status, 0) << r.out;
    // The second copy is made at frame 121, starts at frame 122 and goes 3.5 s (210 frames)
    // later, at the end of frame 332; copies 3 to 5 are alive then.
    EXPECT_EQ(r.out, "scene quits: 332 frames, 5.533 s simulated, 9 objects alive, spawned 5, "
                     "expired 2 (quit)\n");
}

TEST(DemoRun, BadArgumentsGiveAClearErrorAndStatusTwo) {
    struct Case {
        const char* args;
        const char* message;
    };
    for (Case c :
         {Case{"--frames", "option --frames needs a value"},
          Case{"--frames -3", "--frames needs a whole number of frames (0 or more), got '-3'"},
          Case{"--frames 12x", "got '12x'"}, Case{"--seed abc", "--seed needs an unsigned integer"},
          Case{"--colour red", "unknown argument '--colour'"},
          Case{"--scene --headless", "option --scene needs a value"},
          Case{"--content --headless", "option --content needs a value"},
          Case{"--screenshot --headless", "option --screenshot needs a value"}}) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find("usage: vandrel"), std::string::npos) << c.args;
    }
    Outcome no_content = run("--content /nonexistent/vandrel-content");
    EXPECT_EQ(no_content.status, 2);
    EXPECT_NE(
        no_content.out.find("the content folder '/nonexistent/vandrel-content' does not exist"),
        std::string::npos)
        << no_content.out;
    Outcome missing = run("--scene nowhere");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("there is no scene 'nowhere'"), std::string::npos) << missing.out;
    EXPECT_NE(missing.out.find("the scenes are: demo, "), std::string::npos) << missing.out;
    EXPECT_NE(missing.out.find(", startup, "), std::string::npos) << missing.out;
    Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* opt : {"--scene", "--frames", "--seed", "--headless", "--help"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
}

} // namespace

TEST(DemoRun, TheTileMapScenesSayHowMuchTheyFilledWhenHeadless) {
    struct Case {
        const char* scene;
        const char* fragment;
    };
    const Case cases[] = {{"tilegen_terrain", "tile maps: 1 generator, 960 of 960 cells filled"},
                          {"tilegen_pipes", "tile maps: 1 generator, 640 of 640 cells filled"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Outcome r = run(std::string("--headless --frames 3 --seed 2 --scene ") + c.scene);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    }
}
