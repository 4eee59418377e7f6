// The example scenes: their generators fill their areas from the shipped models when the
// scenes start; a scene whose model or map file is missing logs the file and goes on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tilemap/TileMapText.h"
#include "tilegen/AreaValidation.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/TilegenTypes.h"

using namespace Lorvane;

TEST(ExampleScenes, GeneratorsFillTheirAreasWhenTheSceneStarts) {
    register_tilegen_types();
    for (const char* scene : {"tilegen_terrain", "tilegen_pipes"}) {
        SCOPED_TRACE(scene);
        platform::World world;
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        // Opened before the load, so that warnings from loading and from the first step are both
        // caught.
        platform::LogCapture log;
        world.load_scene_now(scene);
        auto* gen = world.find_first<LorvaneGenerator>();
        ASSERT_NE(gen, nullptr);
        ASSERT_GT(gen->NumUniqueTiles(), 0);
        // A single step has to be enough: the checks below expect the whole area to be filled
        // after it.
        world.step(1.0f / 60.0f);
        EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty());
        // TargetMaps gives pointers to mutable maps, and a vector of those does not convert to the
        // vector of const pointers used below, so they are copied over.
        std::vector<const platform::TileMap*> maps;
        for (platform::TileMap* m : gen->TargetMaps()) maps.push_back(m);
        const auto indices = ReadAreaIndices(maps, gen->Area(), gen->tiles);
        // A negative index would be a cell holding none of the model's tiles, such as one left
        // empty.
        for (std::int32_t k : indices) ASSERT_GE(k, 0);
        EXPECT_TRUE(ValidateArea(maps, gen->Area(), gen->tiles, gen->connectivity).empty());
    }
}

TEST(ExampleScenes, AMissingModelOrMapIsLoggedNamingTheFile) {
    register_tilegen_types();
    const auto dir =
        std::filesystem::temp_directory_path() / ("tilegen_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The layer's id "l" is what mapToFill refers to. Both missing files sit in one scene, so the
    // test also shows that the missing map does not keep the missing model from being reported.
    std::ofstream(dir / "broken.json") << R"({"format": 1, "objects": [{"name": "G", "components": [
        {"type": "TileMapLayer", "id": "l", "fields": {"source": "tilegen/no-such-map.tilemap"}},
        {"type": "LorvaneGenerator", "fields": {"mapToFill": ["l"], "model": "tilegen/models/no-such-model.json"}}]}]})";
    platform::World world;
    world.set_scene_directory(dir.string());
    platform::LogCapture log;
    world.load_scene_now("broken");
    world.step(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("tilegen/no-such-map.tilemap"));
    EXPECT_TRUE(log.contains("tilegen/models/no-such-model.json"));
    EXPECT_TRUE(log.contains(kNoTilesError)); // the generator starts without a model
    // The checks above do not end the test when they fail, so the folder is removed in that case
    // too.
    std::filesystem::remove_all(dir);
}
