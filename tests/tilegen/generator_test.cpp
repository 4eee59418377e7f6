// The generator component: its checks and messages, candidates from existing tiles, the
// forceful path, the time limit, seeded runs and the shared random state, and runs over a
// filled area.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WorldFixture.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "tilegen/AreaValidation.h"

using namespace Lorvane;
using tgworld::Layers;

namespace {

const std::string kLegend = "tile a ga ff0000\ntile b gb 00ff00\ntile c gc 0000ff\n";

// Columns a b a b ...: a tile's right and left neighbours are always the other tile.
const std::vector<std::string> kStripes{"abababab", "abababab", "abababab", "abababab"};

struct GenScene {
    platform::World world;
    LorvaneGenerator* gen = nullptr;
    Layers target;

    explicit GenScene(const std::vector<std::vector<std::string>>& example, int layers = 1) {
        Layers ex = tgworld::AddLayers(
            world, platform::parse_tile_map_text(tgworld::MapText(kLegend, example), "fixture"));
        gen = &tgworld::BuildGenerator(world, {ex}, 0);
        target = tgworld::EmptyLayers(world, layers);
        gen->mapToFill = target;
        gen->boundsToFill = {{2, 1, 0}, {6, 5, 1}};
    }
    platform::TileRef Tile(const std::string& id) const { return *platform::TilePalette::find(id); }
    std::vector<const platform::TileMap*> Maps() const {
        std::vector<const platform::TileMap*> m;
        for (const auto& l : target) m.push_back(l->map.get());
        return m;
    }
    std::vector<AreaFault> Faults() const {
        return ValidateArea(Maps(), gen->Area(), gen->tiles, gen->connectivity);
    }
};

} // namespace

TEST(Generator, ModelChecksLogTheirMessageAndChangeNothing) {
    GenScene s({kStripes});
    {
        LorvaneGenerator empty;
        empty.mapToFill = s.target;
        platform::LogCapture log;
        empty.StartGeneration();
        EXPECT_EQ(log.texts(platform::LogLevel::Error), (std::vector<std::string>{kNoTilesError}));
    }
    s.gen->mapToFill.push_back(tgworld::EmptyLayers(s.world, 1)[0]);
    platform::LogCapture log;
    s.gen->StartGeneration();
    EXPECT_EQ(log.texts(platform::LogLevel::Error),
              (std::vector<std::string>{
                  "ERROR. This generator was built with 1 layers. But this generator's "
                  "mapToFill has 2 layers. These layer counts must match."}));
    EXPECT_EQ(s.target[0]->map->tile_count(), 0u);
}

TEST(Generator, FillsTheAreaWithAllowedPairsAndKeepsPlacedTiles) {
    GenScene s({kStripes});
    // Pre-placed tiles that fit together stay where they are.
    s.target[0]->map->set_tile({4, 3, 0}, s.Tile("gb"));
    s.target[0]->map->set_tile({7, 2, 0}, s.Tile("ga"));
    s.gen->StartGenerationWithSeed(11);
    EXPECT_EQ(s.target[0]->map->tile_count(), 30u);
    EXPECT_TRUE(s.Faults().empty());
    EXPECT_EQ(s.target[0]->map->tile({4, 3, 0}), s.Tile("gb"));
    EXPECT_EQ(s.target[0]->map->tile({7, 2, 0}), s.Tile("ga"));
    EXPECT_EQ(s.target[0]->map->tile({3, 3, 0}), s.Tile("ga")); // forced by its neighbour
    EXPECT_FALSE(s.target[0]->map->tile({1, 1, 0}));            // outside the area
}

TEST(Generator, LayersNarrowACellToTheirCommonTile) {
    // Hand-made model: tile 5 is the only one holding X on layer 0 and Y on layer 1.
    platform::World world;
    auto X = platform::TileRef::make("x"), Y = platform::TileRef::make("y"),
         Z = platform::TileRef::make("z");
    std::vector<LayeredTile> tiles;
    auto stack = [](platform::TileRef a, platform::TileRef b) {
        return LayeredTile(
            std::make_shared<std::vector<platform::TileRef>>(std::vector<platform::TileRef>{a, b}));
    };
    tiles = {stack(Z, Z),  stack(Z, {}), stack(X, Z), stack(Z, X),
             stack({}, Z), stack(X, Y),  stack(Z, Z), stack(Z, Y)};
    CSPConnectivity all(Connectivity::FourWay, 8, {});
    for (Direction d : all.Directions())
        for (auto& v : const_cast<std::vector<std::uint8_t>&>(all.Table(d))) v = 1;
    Layers target = tgworld::EmptyLayers(world, 2);
    LorvaneGenerator gen;
    gen.Build(target, 2, tiles, all, std::make_shared<SharedWeights>(GeneratorWeights(8, 1, {})),
              1);
    gen.boundsToFill = {{0, 0, 0}, {3, 3, 1}};
    // Layer 0: X belongs to tiles 2 and 5; layer 1: Y to tiles 5 and 7.
    target[0]->map->set_tile({1, 1, 0}, X);
    target[1]->map->set_tile({1, 1, 0}, Y);
    // A layer-1 tile of tile 7 only, with X: no common tile, so the cell is free.
    target[0]->map->set_tile({0, 0, 0}, X);
    target[1]->map->set_tile({0, 0, 0}, platform::TileRef::make("unknown to the model"));
    gen.StartGenerationWithSeed(2);
    auto idx = ReadAreaIndices({target[0]->map.get(), target[1]->map.get()}, gen.Area(), tiles);
    EXPECT_EQ(idx[4], 5);                    // (1, 1)
    EXPECT_TRUE(idx[0] == 2 || idx[0] == 5); // X alone narrows (0, 0) to 2 and 5
    for (int k : idx) EXPECT_GE(k, 0);
}

TEST(Generator, ContradictoryTilesRaiseOrAreFreedWhenForceful) {
    for (bool forceful : {false, true}) {
        SCOPED_TRACE(forceful);
        GenScene s({kStripes});
        s.gen->forceful = forceful;
        // Two a tiles side by side inside the area: never seen in the example.
        s.target[0]->map->set_tile({4, 3, 0}, s.Tile("ga"));
        s.target[0]->map->set_tile({5, 3, 0}, s.Tile("ga"));
        if (!forceful) {
            try {
                s.gen->StartGeneration();
                FAIL() << "no error";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), kImpossibleError);
            }
            EXPECT_EQ(s.target[0]->map->tile_count(),
                      2u); // the single-candidate cells stay written
        } else {
            s.gen->StartGenerationWithSeed(4);
            EXPECT_EQ(s.target[0]->map->tile_count(), 30u);
            EXPECT_TRUE(s.Faults().empty());
        }
    }
}

TEST(Generator, FreedAreaThatStillFailsRaisesItsOwnText) {
    // Only tile a may stand on the top edge and only b on the bottom edge, and a is never
    // below b: an area one row high cannot be filled even when freed.
    platform::World world;
    Layers ex = tgworld::AddLayers(
        world, platform::parse_tile_map_text(tgworld::MapText(kLegend, {{"aa", "bb"}}), "fixture"));
    LorvaneBuilderAdvanced adv;
    adv.enforceBorderConnectivity.top = true;
    adv.enforceBorderConnectivity.bottom = true;
    LorvaneGenerator& gen = tgworld::BuildGenerator(world, {ex}, 0, adv);
    gen.mapToFill = tgworld::EmptyLayers(world, 1);
    gen.boundsToFill = {{0, 0, 0}, {3, 1, 1}};
    try {
        gen.StartGeneration();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), kCompletelyImpossibleError);
    }
}

TEST(Generator, TimeLimitEndsAHopelessRunWithItsAbortText) {
    GenScene s({kStripes});
    s.gen->boundsToFill = {{0, 0, 0}, {30, 30, 1}};
    s.gen->timeoutSeconds = 0.05f;
    std::int64_t now = 0;
    s.gen->clock = [&now] { return now += 20; }; // every look at the clock costs 20 ms
    platform::LogCapture log;
    s.gen->StartGeneration();
    EXPECT_EQ(log.texts(platform::LogLevel::Error),
              (std::vector<std::string>{
                  "ABORTED. Generation time exceeded timeout maximum of 0.05 seconds."}));
    EXPECT_EQ(s.target[0]->map->tile_count(), 0u);
}

TEST(Generator, SeededRunsRepeatAndLeaveTheSharedSequenceAlone) {
    GenScene s({{"abcabc", "bcabca", "cabcab", "abcabc"}});
    auto& shared = platform::Random::shared();
    shared.seed(99);
    const std::uint64_t before = shared.state();
    s.gen->StartGenerationWithSeed(7);
    EXPECT_EQ(shared.state(), before);
    EXPECT_TRUE(s.Faults().empty());
    std::vector<platform::TileRef> first = s.target[0]->map->tiles_block(s.gen->Area());
    s.gen->ClearBounds();
    EXPECT_EQ(s.target[0]->map->tile_count(), 0u);
    s.gen->StartGenerationWithSeed(7);
    EXPECT_EQ(s.target[0]->map->tiles_block(s.gen->Area()), first);

    // A seeded run that raises puts the state back too.
    s.gen->forceful = false;
    s.gen->ClearBounds();
    s.target[0]->map->set_tile({4, 3, 0}, s.Tile("ga"));
    s.target[0]->map->set_tile({5, 3, 0}, s.Tile("ga"));
    EXPECT_THROW(s.gen->StartGenerationWithSeed(7), std::invalid_argument);
    EXPECT_EQ(shared.state(), before);
}

TEST(Generator, ASecondRunOverAFilledAreaChangesNothing) {
    GenScene s({kStripes});
    s.gen->StartGenerationWithSeed(5);
    const auto first = s.target[0]->map->tiles_block(s.gen->Area());
    platform::LogCapture log;
    s.gen->StartGenerationWithSeed(6);
    EXPECT_TRUE(log.texts(platform::LogLevel::Warning).empty());
    EXPECT_EQ(s.target[0]->map->tiles_block(s.gen->Area()), first);
}

TEST(Generator, NanWeightsStillFillFromTheTablesAlone) {
    GenScene s({{"abcabc", "bcabca", "cabcab"}});
    GeneratorWeights w = s.gen->weights->Snapshot();
    for (float& v : w.weights) v = std::numeric_limits<float>::quiet_NaN();
    s.gen->weights = std::make_shared<SharedWeights>(w);
    s.gen->StartGenerationWithSeed(1);
    EXPECT_EQ(s.target[0]->map->tile_count(), 30u);
    EXPECT_TRUE(s.Faults().empty());
}

TEST(Generator, TwoLayerModelWritesEveryLayer) {
    GenScene s({{"abab", "abab"}, {"c.c.", "c.c."}}, 2);
    s.gen->StartGenerationWithSeed(3);
    EXPECT_TRUE(s.Faults().empty());
    // Every a carries c on layer 1, every b nothing.
    for (int x = 2; x < 8; ++x)
        for (int y = 1; y < 6; ++y) {
            bool a = s.target[0]->map->tile({x, y, 0}) == s.Tile("ga");
            EXPECT_EQ(bool(s.target[1]->map->tile({x, y, 0})), a);
        }
}

TEST(Generator, AModelOfOneLayoutRefusesTargetsOfTheOther) {
    platform::World world;
    const std::string legend = "tile a lya ff0000\ntile b lyb 00ff00\n";
    Layers hex = tgworld::AddLayers(
        world, platform::parse_tile_map_text(
                   "tilemap 1\nlayout hexagonal\n" + legend + "layer l0\nab\nba\n", "hex"));
    LorvaneBuilderAdvanced advanced;
    advanced.connectivity = Connectivity::Hexagonal;
    LorvaneGenerator& gen = tgworld::BuildGenerator(world, {hex}, 0, advanced);
    EXPECT_EQ(gen.layout, platform::GridLayout::Hexagonal); // taken from the examples' grid
    gen.mapToFill = tgworld::EmptyLayers(world, 1);         // a rectangular grid
    gen.boundsToFill = {{0, 0, 0}, {4, 4, 1}};
    platform::LogCapture log;
    gen.StartGenerationWithSeed(1);
    EXPECT_TRUE(log.contains(
        LayoutError(platform::GridLayout::Hexagonal, platform::GridLayout::Rectangular)));
    EXPECT_EQ(gen.mapToFill[0]->map->tile_count(), 0u);
}
