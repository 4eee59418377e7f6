// Generators in scene files: a model trained in a scene is written with the component and read
// back whole, and scene values a generator or builder cannot work with (an area too large or
// reaching past the 32-bit cells, a stored model that does not fit together) are refused naming
// the file, the object and the field.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "WorldFixture.h"
#include "platform/core/SceneError.h"
#include "platform/core/SceneWriter.h"
#include "tilegen/StoredModel.h"
#include "tilegen/TilegenTypes.h"

using namespace Lorvane;

namespace {

/// A scratch scene folder, removed at the end of the test.
struct SceneFolder {
    // The process id keeps test processes running side by side out of each other's folder. Within
    // one process the path stays the same, so the tests rely on the destructor emptying it before
    // the next one begins.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tilegen_scene_model_" + std::to_string(::getpid()));
    SceneFolder() { std::filesystem::create_directories(dir); }
    ~SceneFolder() { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded right afterwards.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / (name + ".json")) << text;
    }
};

} // namespace

TEST(GeneratorInScene, ATrainedModelSurvivesASaveAndGeneratesTheSame) {
    register_tilegen_types();
    platform::World world;
    tgworld::Layers ex = tgworld::AddLayers(
        world,
        platform::parse_tile_map_text(
            tgworld::MapText("tile a scn-a ff0000\ntile b scn-b 00ff00\ntile c scn-c 0000ff\n",
                             {{"abcab", "bcabc", "cabca"}}),
            "f"));
    // The 25 training epochs come back as epochsTrained, which the loaded model must still report.
    LorvaneGenerator& trained = tgworld::BuildGenerator(world, {ex}, 25);
    trained.boundsToFill = {{0, 0, 0}, {9, 7, 1}};
    SceneFolder folder;
    folder.Write("saved",
                 platform::write_scene({{&ex[0]->object(), &trained.object()}, {}, nullptr}));

    // A second world holds nothing from the first, so the generator found in it can only have come
    // from the file.
    platform::World again;
    again.set_scene_directory(folder.dir.string());
    again.load_scene_now("saved");
    auto* back = again.find_first<LorvaneGenerator>();
    ASSERT_NE(back, nullptr);
    const LoadedModel a = trained.CurrentModel(), b = back->CurrentModel();
    EXPECT_EQ(b.layerCount, a.layerCount);
    // Fatal on a mismatch, because the loop below indexes b.tiles by the size of a.tiles.
    ASSERT_EQ(b.tiles.size(), a.tiles.size());
    for (std::size_t k = 0; k < a.tiles.size(); ++k) EXPECT_EQ(b.tiles[k], a.tiles[k]);
    // Weights are compared exactly, without a tolerance: a value that is merely close could tip a
    // choice in the generation below.
    EXPECT_EQ(b.weights.weights, a.weights.weights);
    EXPECT_EQ(b.weights.epochsTrained, 25);
    EXPECT_EQ(b.connectivity.rightConnectivity, a.connectivity.rightConnectivity);
    EXPECT_EQ(b.neighborhoodRadius, a.neighborhoodRadius);

    // Both fill their own (empty) targets alike from the same seed.
    tgworld::Layers t1 = tgworld::EmptyLayers(world, 1), t2 = tgworld::EmptyLayers(again, 1);
    trained.mapToFill = t1;
    back->mapToFill = t2;
    trained.StartGenerationWithSeed(4);
    back->StartGenerationWithSeed(4);
    // 9 x 7 cells, all filled. Without this count, two runs that wrote nothing would also compare
    // equal on the next line.
    EXPECT_EQ(t1[0]->map->tile_count(), 63u);
    EXPECT_EQ(t1[0]->map->tiles_block(trained.Area()), t2[0]->map->tiles_block(back->Area()));
}

TEST(GeneratorInScene, ValuesItCannotWorkWithAreRefusedNamingTheField) {
    register_tilegen_types();
    struct Case {
        const char* name;
        std::string fields;
        const char* field;
        const char* fragment;
    };
    // A template for one bounds field: %X, %W and %H each occur once and are replaced by area(),
    // while y, z and the depth stay fixed.
    const std::string box = R"("boundsToFill": {"position": {"x": %X, "y": 0, "z": 0},
                               "size": {"x": %W, "y": %H, "z": 1}})";
    // Takes the numbers as text and works on a copy of the template, so each case starts from
    // unreplaced markers.
    auto area = [&](const char* x, const char* w, const char* h) {
        std::string s = box;
        s.replace(s.find("%X"), 2, x);
        s.replace(s.find("%W"), 2, w);
        s.replace(s.find("%H"), 2, h);
        return R"({"type": "LorvaneGenerator", "fields": {)" + s + "}}";
    };
    // Each area breaks one limit at a time. 2048 x 2048 has sides within 4096 but 4194304 cells,
    // over 1048576. The area at 2147483000 has only 10000 cells, but 2147483000 + 1000 =
    // 2147484000 lies past the largest 32-bit value, 2147483647.
    const Case cases[] = {
        {"an area of 100000 x 100000 cells", area("0", "100000", "100000"),
         "LorvaneGenerator.boundsToFill", "must be 0 to 4096"},
        {"an area of 2048 x 2048 cells", area("0", "2048", "2048"), "LorvaneGenerator.boundsToFill",
         "more than 1048576"},
        {"an area ending past the 32-bit cells", area("2147483000", "1000", "10"),
         "LorvaneGenerator.boundsToFill", "beyond the 32-bit"},
        {"a negative size", area("0", "-5", "10"), "LorvaneGenerator.boundsToFill",
         "must be 0 to 4096"},
        {"a stored model naming an unknown tile",
         R"({"type": "LorvaneGenerator", "fields": {"tiles": [["no-such-tile-id"]]}})",
         "LorvaneGenerator.tiles", "tile id 'no-such-tile-id' is unknown"},
        {"example bounds of a billion cells",
         R"({"type": "LorvaneBuilder", "fields": {"buildMaps": [{"manualBounds": true,
            "bounds": {"position": {"x": 0, "y": 0, "z": 0},
                       "size": {"x": 1000000000, "y": 1000000000, "z": 1}}}]}})",
         "LorvaneBuilder.buildMaps[0].bounds", "must be 0 to 4096"},
    };
    SceneFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same bad.json, and the object is named Area because the error
        // must report that name.
        folder.Write("bad", R"({"format": 1, "objects": [{"name": "Area", "components": [)" +
                                c.fields + "]}]}");
        platform::World world;
        world.set_scene_directory(folder.dir.string());
        try {
            world.load_scene_now("bad");
            // Not fatal, so a case that loads by mistake does not keep the later ones from
            // running.
            ADD_FAILURE() << "loaded";
        } catch (const platform::SceneError& e) {
            EXPECT_EQ(e.file(), (folder.dir / "bad.json").string());
            EXPECT_EQ(e.object(), "Area");
            EXPECT_EQ(e.field(), c.field);
            // Only a fragment of the message is compared; the file, object and field are checked
            // exactly above.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // A refused load must not leave a generator behind in the world.
        EXPECT_EQ(world.find_first<LorvaneGenerator>(), nullptr);
    }
}

// Here the bounds are set in code, not read from a scene, so the run itself has to refuse them.
TEST(GeneratorInScene, ARunOverAnAreaBeyondTheLimitsIsRefused) {
    platform::World world;
    tgworld::Layers ex = tgworld::AddLayers(
        world,
        platform::parse_tile_map_text(
            tgworld::MapText("tile a scn-a ff0000\ntile b scn-b 00ff00\n", {{"ab", "ba"}}), "f"));
    LorvaneGenerator& gen = tgworld::BuildGenerator(world, {ex}, 0);
    gen.mapToFill = tgworld::EmptyLayers(world, 1);
    // Only 80 cells, so the size is no reason to refuse: 2147483640 + 20 = 2147483660 ends past
    // the 32-bit range.
    gen.boundsToFill = {{2147483640, 0, 0}, {20, 4, 1}};
    EXPECT_THROW(gen.StartGeneration(), std::invalid_argument);
    // The refusal must come before the first tile is written.
    EXPECT_EQ(gen.mapToFill[0]->map->tile_count(), 0u);
}
