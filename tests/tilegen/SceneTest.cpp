// The example scenes: their generators fill their areas from the shipped models when the
// scenes start.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tilegen/AreaValidation.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/TilegenTypes.h"

using namespace Lorvane;

// Loads two scenes in turn, each into a fresh world, and steps that world once by a sixtieth of a
// second, which must be enough for its generator to fill its area. The target maps are then read
// back as tile indices, where a negative one fails the test. Log capture starts before loading, so
// a warning from the load itself counts too.
TEST(ExampleScenes, GeneratorsFillTheirAreasWhenTheSceneStarts) {
    register_tilegen_types();
    for (const char* scene : {"tilegen_terrain", "tilegen_pipes"}) {
        SCOPED_TRACE(scene);
        platform::World world;
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        platform::LogCapture log;
        world.load_scene_now(scene);
        auto* gen = world.find_first<LorvaneGenerator>();
        ASSERT_NE(gen, nullptr);
        ASSERT_GT(gen->NumUniqueTiles(), 0);
        world.step(1.0f / 60.0f);
        EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty());
        std::vector<const platform::TileMap*> maps;
        for (platform::TileMap* m : gen->TargetMaps()) maps.push_back(m);
        const auto indices = ReadAreaIndices(maps, gen->Area(), gen->tiles);
        for (std::int32_t k : indices) ASSERT_GE(k, 0);
        EXPECT_TRUE(ValidateArea(maps, gen->Area(), gen->tiles, gen->connectivity).empty());
    }
}
