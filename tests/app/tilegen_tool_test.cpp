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

// The arguments are joined on as plain text with no quoting, so a path put into them must hold no
// spaces. The caller gets the exit status and the printed text together, and the tests below check
// both.
Outcome Tool(const std::string& args) {
    return app_test::run_command(app_test::program_path("tilegen") + " " + args);
}

const std::string kContent = VANDREL_CONTENT_DIR;

} // namespace

// The steps form a chain: training writes the model that both generations and the validation read,
// and the first generation writes the map that is validated. The order therefore matters, and an
// early failure tends to bring down the checks after it.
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
    EXPECT_NE(gen.out.find("generated: 20x12 at (0, 0), seed 5"), std::string::npos) << gen.out;
    // Run without --out, so the map itself is printed. That text can then be compared with the
    // file the first run wrote from the same model, size and seed.
    Outcome again = Tool("generate --model " + model + " --size 20x12 --seed 5");
    std::ifstream written(map);
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // An unreadable or empty file would give an empty string, which find() locates in any output,
    // so the comparison below would pass without proving anything.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(again.out.find(text), std::string::npos)
        << again.out; // the same seed prints the same map

    std::ifstream image(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(image)), std::istreambuf_iterator<char>());
    // Guards the fixed offsets read below, the highest of which is 23. A PNG holds its width in
    // bytes 16 to 19 and its height in bytes 20 to 23, high byte first, so for sizes under 256 the
    // last byte of each field is the whole value.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(std::uint8_t(bytes[19]), 40u); // width 20 cells × 2 pixels
    // Height: 12 cells × 2 pixels = 24.
    EXPECT_EQ(std::uint8_t(bytes[23]), 24u);

    Outcome valid = Tool("validate --model " + model + " " + map);
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_NE(valid.out.find("valid: 20 x 12 cells, 0 faults"), std::string::npos) << valid.out;
    std::filesystem::remove_all(dir);
}

// Pairs a command line with a piece of the message it must print. The pieces name the option, file
// or command at fault, so a general error text would not be enough to pass.
TEST(TilegenTool, BadArgumentsAndFilesGiveClearErrors) {
    struct Case {
        std::string args;
        std::string fragment;
    };
    // A good model, so that the cases using it can fail only through the other argument they
    // carry. In "--seed --png x.png", for instance, the next option must not be swallowed as the
    // seed's value.
    const std::string model = kContent + "/tilegen/models/terrain.json";
    const Case cases[] = {
        {"", "usage"},
        {"frob", "unknown command 'frob'"},
        {"train " + kContent + "/tilegen/terrain.tilemap", "--out"},
        {"train missing.tilemap --out x.json", "missing.tilemap: cannot open the file"},
        {"generate --model " + kContent + "/tilegen/terrain.tilemap --size 4x4",
         "terrain.tilemap: not valid JSON"},
        {"generate --model " + model + " --size 0x4", "--size width"},
        {"generate --model " + model + " --timeout 0", "--timeout must be above 0"},
        {"generate --model " + model + " --seed --png x.png", "--seed needs a value"},
        {"generate --model " + model + " --out /no/such/folder/x.tilemap",
         "the folder /no/such/folder does not exist"},
        {"train --commonality 2 " + kContent + "/tilegen/terrain.tilemap --out x.json",
         "--commonality must follow the map"},
        {"generate --model " + model + " --size 4x4 --seed abc", "--seed"},
        {"validate --model " + model + " " + kContent + "/tilegen/pipes.tilemap",
         "1 layers, the model has 2"},
    };
    for (const Case& c : cases) {
        // Adds the arguments to any failure report, since the checks in this loop share the same
        // source lines for every case.
        SCOPED_TRACE(c.args);
        Outcome r = Tool(c.args);
        // Status 2 stands for arguments or files the tool refuses. A run that starts properly but
        // ends in a failed generation or an invalid map gives 1, as the later tests expect.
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
    // The summary has the same form as a successful one, but opens with "failed:" instead of
    // "generated:".
    EXPECT_NE(r.out.find("failed: 64x64 at (0, 0), seed 3"), std::string::npos) << r.out;
}

namespace {

/// A scratch folder with small maps, removed at the end of the test.
struct ToolFolder {
    // The process id keeps test programs running at the same time out of each other's folders.
    // Tests within one process share the name, which works because they run one after another and
    // each removes the folder when it ends.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tilegen_tool_more_" + std::to_string(getpid()));
    ToolFolder() { std::filesystem::create_directories(dir); }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~ToolFolder() { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of its statement, so the text is fully on disk
    // before the path is returned and handed to the tool. An existing file of that name is
    // overwritten.
    std::string Put(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// Only the head of a map: two tiles, a and b, and one layer. Tests append the rows themselves,
// where '.' marks an empty cell.
const std::string kChecker = "tilemap 1\ntile a cka ff0000\ntile b ckb 00ff00\nlayer l0\n";

} // namespace

TEST(TilegenTool, AFailedGenerationLeavesEarlierOutputsAlone) {
    ToolFolder f;
    // Known contents are put in place first, so that an output opened or emptied before the
    // generation has succeeded would show up below.
    const std::string map = f.Put("out.tilemap", "earlier map"), png = f.Put("out.png", "earlier");
    Outcome r = Tool("generate --model " + kContent +
                     "/tilegen/models/pipes.json --size 64x64 --seed 3 --timeout 0.001 --out " +
                     map + " --png " + png);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(f.Read("out.tilemap"), "earlier map");
    EXPECT_EQ(f.Read("out.png"), "earlier");
}

TEST(TilegenTool, MapsOfOneLayoutTrainAModelOfThatLayout) {
    ToolFolder f;
    // The layout line is what sets this map apart; kChecker has none, and maps built from it count
    // as rectangular.
    const std::string hex =
        f.Put("hex.tilemap", "tilemap 1\nlayout hexagonal\ntile a hxa ff0000\ntile b hxb "
                             "00ff00\nlayer l0\nabab\nbaba\nabab\n");
    const std::string model = (f.dir / "hex.json").string();
    Outcome train = Tool("train " + hex + " --epochs 3 --radius 1 --out " + model);
    ASSERT_EQ(train.status, 0) << train.out;
    EXPECT_NE(f.Read("hex.json").find("\"layout\": \"hexagonal\""), std::string::npos);
    Outcome gen = Tool("generate --model " + model + " --size 6x3 --seed 2");
    EXPECT_EQ(gen.status, 0) << gen.out;
    EXPECT_NE(gen.out.find("layout hexagonal"), std::string::npos) << gen.out;

    const std::string rect = f.Put("rect.tilemap", kChecker + "ab\nba\n");
    struct Case {
        std::string args, fragment;
    };
    // Two layouts clash when validating, when generating around a map and when training on several
    // maps. The last two cases fail within one layout or map: a connectivity that hexagonal maps
    // do not accept, and a map of empty cells only.
    const Case cases[] = {
        {"validate --model " + model + " " + rect, "layout rectangular, but the model"},
        {"generate --model " + model + " --around " + rect, "layout rectangular, but the model"},
        {"train " + hex + " " + rect + " --out " + model, "layout rectangular, but"},
        {"train " + hex + " --connectivity four --out " + model, "hexagonal maps need"},
        {"train " + f.Put("empty.tilemap", kChecker + "....\n") + " --out " + model,
         "holds no tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = Tool(c.args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    }
}

TEST(TilegenTool, ReachesTheBuilderAndTheGeneratorSettings) {
    ToolFolder f;
    const std::string checker = f.Put("checker.tilemap", kChecker + "abab\nbaba\nabab\nbaba\n");
    const std::string model = (f.dir / "m.json").string();
    // The base model, with 10 epochs. The continued runs write to files of their own, so their
    // totals count from it: 10 + 5 = 15 and 10 + 0 = 10.
    ASSERT_EQ(Tool("train " + checker + " --epochs 10 --radius 1 --out " + model).status, 0);

    // Continued training adds to the epochs; a refresh build (no epochs) keeps the weights.
    Outcome more = Tool("train " + checker + " --continue " + model + " --epochs 5 --out " +
                        (f.dir / "more.json").string());
    EXPECT_NE(more.out.find("(15 epochs in all)"), std::string::npos) << more.out;
    // Cuts out the key and its value up to the closing quote. The opening quote sits at offset 11
    // from the key's start, so searching from 13 passes over it. If the key is missing, substr
    // throws, so two files without weights cannot compare as equal.
    auto weightsOf = [&](const std::string& name) {
        std::string t = f.Read(name);
        std::size_t at = t.find("\"weights\": \"");
        return t.substr(at, t.find('"', at + 13) - at);
    };
    Outcome refresh = Tool("train " + checker + " --continue " + model + " --epochs 0 --out " +
                           (f.dir / "refresh.json").string());
    EXPECT_NE(refresh.out.find("(10 epochs in all)"), std::string::npos) << refresh.out;
    EXPECT_EQ(weightsOf("refresh.json"), weightsOf("m.json"));

    // Manual bounds leave out the tile outside them; a commonality must not be negative.
    const std::string three = f.Put("three.tilemap", "tilemap 1\ntile a cka ff0000\ntile b ckb "
                                                     "00ff00\ntile c ckc 0000ff\nlayer l0\nabc\n");
    // The bounds take in the first two cells of the row "abc", so a and b are counted and c is
    // left out.
    Outcome part = Tool("train " + three + " --bounds 0,0,2,1 --epochs 0 --out " +
                        (f.dir / "part.json").string());
    EXPECT_NE(part.out.find("(2 unique tiles"), std::string::npos) << part.out;
    // This names the model that the steps below still read, so the refused command has to leave it
    // usable.
    EXPECT_EQ(Tool("train " + three + " --commonality -1 --out " + model).status, 2);

    // Generating around a map keeps its tiles and fills its holes; the area can be placed.
    const std::string holes = f.Put("holes.tilemap", kChecker + "a.ab\nb.ba\n");
    Outcome around = Tool("generate --model " + model + " --around " + holes + " --seed 1");
    EXPECT_EQ(around.status, 0) << around.out;
    EXPECT_NE(around.out.find("abab\nbaba\n"), std::string::npos) << around.out;
    // Two a's side by side break the checker's rule. As they are given tiles, --no-forceful leaves
    // the generation no way out, and the same map serves as the invalid one for the validation
    // below.
    const std::string clash = f.Put("clash.tilemap", kChecker + "aa..\n....\n");
    Outcome strict =
        Tool("generate --model " + model + " --around " + clash + " --seed 1 --no-forceful");
    EXPECT_EQ(strict.status, 1) << strict.out;
    EXPECT_NE(strict.out.find("Impossible to generate"), std::string::npos) << strict.out;
    Outcome placed = Tool("generate --model " + model + " --at 5,-3 --size 4x2 --seed 1");
    EXPECT_NE(placed.out.find("origin 5 -3"), std::string::npos) << placed.out;

    // Validation names the tiles by the map's symbols.
    Outcome bad = Tool("validate --model " + model + " " + clash);
    EXPECT_EQ(bad.status, 1) << bad.out;
    // Rows count from the bottom: the clash is in the upper of two rows, which is y = 1.
    EXPECT_NE(bad.out.find("cell (0, 1): tile 'a' may not stand right of tile 'a'"),
              std::string::npos)
        << bad.out;
}

TEST(TilegenTool, ARandomSeedIsPrintedAndReplaysTheRun) {
    const std::string model = kContent + "/tilegen/models/terrain.json";
    Outcome first = Tool("generate --model " + model + " --size 12x8");
    ASSERT_EQ(first.status, 0) << first.out;
    const std::size_t at = first.out.find("seed ");
    ASSERT_NE(at, std::string::npos) << first.out;
    // Takes the text between "seed " (5 characters) and the next comma, so "seed 42, ..." would
    // give "42".
    const std::string seed = first.out.substr(at + 5, first.out.find(',', at) - at - 5);
    Outcome replay = Tool("generate --model " + model + " --size 12x8 --seed " + seed);
    // Without --out the map is printed ahead of the summary, so what comes before "generated:" is
    // the map to look for in the replay.
    const std::string map = first.out.substr(0, first.out.find("generated:"));
    EXPECT_NE(replay.out.find(map), std::string::npos) << replay.out;
    for (const char* command : {"train", "generate", "validate"}) {
        Outcome help = Tool(std::string(command) + " --help");
        // Help that was asked for is a success, while the empty command line above prints its
        // usage with status 2.
        EXPECT_EQ(help.status, 0) << help.out;
        EXPECT_NE(help.out.find(std::string("usage: tilegen ") + command), std::string::npos);
    }
    // Ties the help texts to these default values; changing a default means changing it here too.
    EXPECT_NE(Tool("train --help").out.find("default 1000"), std::string::npos);
    EXPECT_NE(Tool("generate --help").out.find("default 20"), std::string::npos);
}
