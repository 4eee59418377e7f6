// Runs the tilegen tool: training from the example maps with its progress and status, a seeded
// generation printed as text and written as PNG, validation of the result, and clear errors
// for bad arguments and files.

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

Outcome Tool(const std::string& args) {
    return app_test::run_command(app_test::program_path("tilegen") + " " + args);
}

const std::string kContent = VANDREL_CONTENT_DIR;

} // namespace

TEST(TilegenTool, TrainsGeneratesAndValidates) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tilegen_tool_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string model = (dir / "terrain.json").string();
    Outcome train = Tool("train " + kContent +
                         "/tilegen/terrain.tilemap --epochs 20 --radius 1 --out " + model);
    EXPECT_EQ(train.status, 0) << train.out;
    EXPECT_NE(train.out.find("epoch 20/20"), std::string::npos) << train.out;
    EXPECT_NE(train.out.find("result: Success (5 unique tiles"), std::string::npos) << train.out;

    const std::string map = (dir / "out.tilemap").string(), png = (dir / "out.png").string();
    Outcome gen = Tool("generate --model " + model + " --size 20x12 --seed 5 --timeout 5 --out " +
                       map + " --png " + png + " --scale 2");
    EXPECT_EQ(gen.status, 0) << gen.out;
    EXPECT_NE(gen.out.find("generated: 20x12, seed 5"), std::string::npos) << gen.out;
    Outcome again = Tool("generate --model " + model + " --size 20x12 --seed 5");
    std::ifstream written(map);
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_NE(again.out.find(text), std::string::npos)
        << again.out; // the same seed prints the same map

    std::ifstream image(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(image)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(std::uint8_t(bytes[19]), 40u); // width 20 cells × 2 pixels
    EXPECT_EQ(std::uint8_t(bytes[23]), 24u);

    Outcome valid = Tool("validate --model " + model + " " + map);
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_NE(valid.out.find("valid: 20 x 12 cells, 0 faults"), std::string::npos) << valid.out;
    std::filesystem::remove_all(dir);
}

TEST(TilegenTool, BadArgumentsAndFilesGiveClearErrors) {
    struct Case {
        std::string args;
        std::string fragment;
    };
    const std::string model = kContent + "/tilegen/models/terrain.json";
    const Case cases[] = {
        {"", "usage"},
        {"frob", "unknown command 'frob'"},
        {"train " + kContent + "/tilegen/terrain.tilemap", "--out"},
        {"train missing.tilemap --out x.json", "missing.tilemap: cannot open the file"},
        {"generate --model " + kContent + "/tilegen/terrain.tilemap --size 4x4",
         "terrain.tilemap: not valid JSON"},
        {"generate --model " + model + " --size 0x4", "--size width"},
        {"generate --model " + model + " --size 4x4 --seed abc", "--seed"},
        {"validate --model " + model + " " + kContent + "/tilegen/pipes.tilemap",
         "1 layers, the model has 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = Tool(c.args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    }
}

TEST(TilegenTool, GenerationStoppedByTheTimeLimitIsAFailure) {
    // The pipes model counts the empty cell as a tile, so an area left empty by an aborted
    // search still passes validation: only the logged abort tells that the run failed.
    Outcome r = Tool("generate --model " + kContent +
                     "/tilegen/models/pipes.json --size 64x64 --seed 3 --timeout 0.001");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("ABORTED. Generation time exceeded timeout maximum of 0.001 seconds."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("failed: 64x64, seed 3"), std::string::npos) << r.out;
}
