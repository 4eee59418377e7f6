// The builder: its checks and result codes, the example areas and unique tiles, training on
// the worker (loss, save-and-quit, cancel, a refused second build) and the loaded-model modes.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "WorldFixture.h"
#include "platform/log/Log.h"

using namespace Lorvane;
using tgworld::Layers;

namespace {

// Runs a builder on small maps written as rows of letters. Build refuses bad input at once through
// its result code; otherwise a worker trains, and a test waits for it or stops it before reading
// final counts and weights. BuilderScene supplies a world and a builder, and the generator is
// looked up on the builder's own object. That generator links successive builds: in
// LoadFromGenerator mode a second Build goes on from the weights the first one left there.
const std::string kLegend =
    "tile a ta ff0000\ntile b tb 00ff00\ntile c tc 0000ff\ntile d td ffff00\n";

// Each inner list is one layer with its top row first, so the last string is y 0; a dot leaves its
// cell empty.
platform::TileMapDocument Doc(const std::vector<std::vector<std::string>>& layers) {
    return platform::parse_tile_map_text(tgworld::MapText(kLegend, layers), "fixture");
}

// Waits (bounded) until the builder has trained at least `n` epochs.
bool WaitForEpochs(const LorvaneBuilder& b, int n) {
    // 2000 sleeps of 5 ms allow about ten seconds, so a worker that never advances fails the test
    // instead of hanging it.
    for (int i = 0; i < 2000 && b.epoch.load() < n; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Reads the counter again, so an epoch that ends during the last sleep still counts.
    return b.epoch.load() >= n;
}

// Member order matters: obj and b are references made from world, so world must be declared, and
// thereby constructed, before them.
struct BuilderScene {
    platform::World world;
    platform::Object& obj = world.create_object("builder");
    LorvaneBuilder& b = obj.add_component<LorvaneBuilder>();
    Layers Layers1(const std::vector<std::string>& rows) {
        return tgworld::AddLayers(world, Doc({rows}));
    }
};

} // namespace

// Each case gets a fresh scene, so no result code or generator can carry over from the case
// before. A refused Build must leave neither a running worker nor a generator component behind.
TEST(Builder, FailedChecksSetTheirCodeAndStartNothing) {
    struct Case {
        const char* name;
        std::function<void(BuilderScene&)> setup;
        GeneratorBuildResult expected;
    };
    const std::vector<Case> cases{
        {"no examples", [](BuilderScene&) {}, GeneratorBuildResult::ZeroMaps},
        {"second example without layers",
         [](BuilderScene& s) {
             // The valid first example shows that the check goes on past the first entry.
             s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ab"})));
             s.b.buildMaps.push_back(tgworld::Example({}));
         },
         GeneratorBuildResult::NullMaps},
        {"negative commonality",
         [](BuilderScene& s) {
             s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ab"}), -1.0f));
         },
         GeneratorBuildResult::InvalidCommonality},
        {"all commonalities 0",
         [](BuilderScene& s) {
             // Neither value is negative, but they sum to 0, which leaves no shares to pick
             // examples by.
             s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ab"}), 0.0f));
             s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ba"}), 0.0f));
         },
         GeneratorBuildResult::InvalidCommonality},
        {"one and two layers",
         [](BuilderScene& s) {
             s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ab"})));
             s.b.buildMaps.push_back(
                 tgworld::Example(tgworld::AddLayers(s.world, Doc({{"ab"}, {"c."}}))));
         },
         GeneratorBuildResult::MismatchedLayers},
        {"an example without tiles",
         [](BuilderScene& s) {
             s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ab"})));
             // This example does have a layer, so it passes the NullMaps check and fails for
             // having no tile in it.
             s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"...."})));
         },
         GeneratorBuildResult::EmptyMap},
        {"manual bounds over no tile",
         [](BuilderScene& s) {
             GeneratorMap m = tgworld::Example(s.Layers1({"ab"}));
             m.manualBounds = true;
             // The box covers x and y 10 to 12, while the tiles stand at (0, 0) and (1, 0).
             m.bounds = {{10, 10, 0}, {3, 3, 1}};
             s.b.buildMaps.push_back(m);
         },
         GeneratorBuildResult::EmptyMap},
        {"manual bounds beyond the limits",
         [](BuilderScene& s) {
             GeneratorMap m = tgworld::Example(s.Layers1({"ab"}));
             m.manualBounds = true;
             // The box does contain the two tiles, so EmptyMap cannot be the reason; its
             // 10,000,000,000 cells are more than a 32-bit count can hold.
             m.bounds = {{0, 0, 0}, {100000, 100000, 1}};
             s.b.buildMaps.push_back(m);
         },
         GeneratorBuildResult::InvalidBounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuilderScene s;
        c.setup(s);
        s.b.Build();
        EXPECT_EQ(s.b.buildResult.load(), c.expected);
        EXPECT_FALSE(s.b.IsTraining());
        EXPECT_EQ(s.obj.get_component<LorvaneGenerator>(), nullptr);
    }
}

// Build writes the corrected depth into its own buildMaps entry, and the correction stays although
// the second example then ends the build with NullMaps.
TEST(Builder, ZeroDepthBoundsBecomeOneEvenWhenALaterExampleFails) {
    BuilderScene s;
    GeneratorMap first = tgworld::Example(s.Layers1({"ab"}));
    first.manualBounds = true;
    first.bounds = {{0, 0, 0}, {2, 1, 0}};
    s.b.buildMaps.push_back(first);
    s.b.buildMaps.push_back(tgworld::Example({}));
    s.b.Build();
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::NullMaps);
    // Read from the builder's list because push_back copied the example; the local one still has
    // depth 0.
    EXPECT_EQ(s.b.buildMaps[0].bounds.size.z, 1);
    EXPECT_EQ(s.b.buildMaps[0].bounds.size.x, 2);
}

TEST(Builder, AutomaticAreaIsTheExactUnionAndTeachesTheTopEdge) {
    BuilderScene s;
    // Cells x 0..4 and y 0..2: the top row (y 2) holds c and d only.
    Layers layers = s.Layers1({"cdcdc", "ababa", "babab"});
    GeneratorMap m = tgworld::Example(layers);
    platform::CellBox area = s.b.GetBoundsOfBuildMap(m);
    EXPECT_EQ(area.position, (platform::Cell3{0, 0, 0}));
    EXPECT_EQ(area.size, (platform::Cell3{5, 3, 1}));

    s.b.buildMaps.push_back(m);
    s.b.advanced.enforceBorderConnectivity.top = true;
    // With no epochs to train, the build still has to collect the tiles and learn the edge tables,
    // which is all this test needs.
    s.b.epochs = 0;
    s.b.Build();
    s.b.WaitForBuild();
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::Success);
    auto& gen = *s.obj.get_component<LorvaneGenerator>();
    ASSERT_EQ(gen.NumUniqueTiles(), 4);
    std::vector<std::string> top;
    // Collects ids in tile index order. Going up from y 0, the first column gives b, a, c and the
    // second adds d, so tc comes before td.
    for (int k = 0; k < 4; ++k)
        if (gen.connectivity.GetTopBorderConnectivity(k))
            top.push_back(gen.tiles[std::size_t(k)].Layer(0)->id());
    EXPECT_EQ(top, (std::vector<std::string>{"tc", "td"}));
}

TEST(Builder, UniqueTilesFollowFirstAppearanceAndEmptyCanBeATile) {
    for (bool emptyAsTile : {false, true}) {
        SCOPED_TRACE(emptyAsTile);
        BuilderScene s;
        // Column 0 holds a (y 0) then b (y 1); (1, 0) is empty.
        s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ba", "a."})));
        s.b.advanced.interpretEmptyAsTile = emptyAsTile;
        // The area is passed in by hand, since this calls the collecting step directly without
        // Build.
        std::vector<platform::CellBox> bounds{{{0, 0, 0}, {2, 2, 1}}};
        // Cells are stored at x + y * 2, so (1, 0) is entry 1 and (0, 1) is entry 2. Tiles are
        // numbered column by column, though: (0, 0), (0, 1), then (1, 0), which is why b gets 1
        // and the empty cell 2.
        std::vector<std::vector<std::int32_t>> grids{std::vector<std::int32_t>(4, -1)};
        CSPConnectivity tables;
        std::vector<LayeredTile> tiles = s.b.GetUniqueTilesAndIndicies(bounds, grids, 1, tables);
        ASSERT_EQ(tiles.size(), emptyAsTile ? 3u : 2u);
        EXPECT_EQ(tiles[0].Layer(0)->id(), "ta");
        EXPECT_EQ(tiles[1].Layer(0)->id(), "tb");
        EXPECT_EQ(grids[0][0], 0);                    // (0, 0) a
        EXPECT_EQ(grids[0][2], 1);                    // (0, 1) b
        EXPECT_EQ(grids[0][1], emptyAsTile ? 2 : -1); // (1, 0) empty
        if (emptyAsTile) {
            EXPECT_TRUE(tiles[2].IsEmpty());
        }
        EXPECT_EQ(tables.uniqueCount, std::int32_t(tiles.size()));
    }
}

TEST(Builder, LearningRateFallsGeometrically) {
    EXPECT_FLOAT_EQ(Logerp(0.1f, 0.001f, 0.0f), 0.1f);
    // Halfway gives the geometric mean, 0.1 * (0.001 / 0.1)^0.5 = 0.01; a linear blend would give
    // 0.0505.
    EXPECT_NEAR(Logerp(0.1f, 0.001f, 0.5f), 0.01f, 1e-7f);
    EXPECT_NEAR(Logerp(0.1f, 0.001f, 0.999f), 0.1f * std::pow(0.01f, 0.999f), 1e-8f);
}

TEST(Builder, ExamplesArePickedByTheirShareOfTheCommonality) {
    const std::vector<float> c{1.0f, 3.0f};
    EXPECT_EQ(LorvaneBuilder::PickExample(0.0, c, 4.0f), 0u);
    EXPECT_EQ(LorvaneBuilder::PickExample(0.2499, c, 4.0f), 0u);
    EXPECT_EQ(LorvaneBuilder::PickExample(0.25, c, 4.0f), 1u); // d exactly the first commonality
    EXPECT_EQ(LorvaneBuilder::PickExample(0.99999999, c, 4.0f), 1u);   // rounds to 1: the last one
    EXPECT_EQ(LorvaneBuilder::PickExample(0.1, c, std::nanf("")), 1u); // a NaN total: the last one
    // Over evenly spread draws the second example is picked three times as often.
    int second = 0;
    // The draws run from 0.0005 to 0.9995. Those from i = 250 (0.2505) on reach the second
    // example, which makes 1000 - 250 = 750.
    for (int i = 0; i < 1000; ++i)
        second += LorvaneBuilder::PickExample((i + 0.5) / 1000.0, c, 4.0f) == 1;
    EXPECT_EQ(second, 750);
}

TEST(Builder, TrainingLowersTheLossAndLoadingTrainsFurther) {
    BuilderScene s;
    // The letters shift by one from row to row, so a cell's tile follows from any one neighbour
    // and radius 1 is enough to learn it.
    s.b.buildMaps.push_back(
        tgworld::Example(s.Layers1({"abcdabcd", "bcdabcda", "cdabcdab", "dabcdabc"})));
    s.b.neighborhoodRadius = 1;
    s.b.epochs = 1;
    s.b.Build();
    s.b.WaitForBuild();
    ASSERT_EQ(s.b.buildResult.load(), GeneratorBuildResult::Success);
    const float first = s.b.lossLastEpoch.load();
    EXPECT_GT(first, 0.5f);
    // After a single epoch there is one loss to average, so both values must match exactly.
    EXPECT_EQ(s.b.avgLossLast20Epochs.load(), first);

    s.b.buildMode = BuildMode::LoadFromGenerator;
    s.b.epochs = 150;
    s.b.Build();
    s.b.WaitForBuild();
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::Success);
    EXPECT_EQ(s.b.epoch.load(), 150);
    // epoch counts this build alone, while totalEpochs goes on from the loaded weights: 1 + 150 =
    // 151.
    EXPECT_EQ(s.b.totalEpochs.load(), 151);
    // Compares the average, not the last loss, so that one uneven epoch does not decide the test.
    EXPECT_LT(s.b.avgLossLast20Epochs.load(), first * 0.5f);
    auto gens = s.obj.get_components<LorvaneGenerator>();
    ASSERT_EQ(gens.size(), 1u); // LoadFromGenerator reuses the generator
    EXPECT_EQ(gens[0]->weights->Snapshot().epochsTrained, 151);
    EXPECT_GT(s.b.EndTime().ms_since_min(), 0);
}

TEST(Builder, LoadingWeightsOfAnotherTileCountIsRefused) {
    BuilderScene s;
    s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"abc"})));
    s.b.epochs = 0;
    s.b.Build();
    s.b.WaitForBuild();
    auto& gen = *s.obj.get_component<LorvaneGenerator>();
    ASSERT_EQ(gen.NumUniqueTiles(), 3);

    // Four unique tiles now meet weights trained for three.
    s.b.buildMaps[0] = tgworld::Example(s.Layers1({"abcd"}));
    s.b.buildMode = BuildMode::LoadFromGenerator;
    s.b.epochs = 5;
    s.b.Build();
    // The refusal comes from Build itself, so there is nothing to wait for.
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::MismatchedModel);
    EXPECT_FALSE(s.b.IsTraining());
    // The mismatch must be found before the new tile list is stored; otherwise the generator would
    // hold four tiles with weights for three.
    EXPECT_EQ(gen.NumUniqueTiles(), 3);
    EXPECT_EQ(gen.weights->Snapshot().UniqueCount(), 3);
}

TEST(Builder, LoadingFromAGeneratorWithoutWeightsLogsAndStops) {
    BuilderScene s;
    s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"ab"})));
    // Added by hand and never built, so it has no weights to load.
    auto& gen = s.obj.add_component<LorvaneGenerator>();
    gen.neighborhoodRadius = 3;
    s.b.buildMode = BuildMode::LoadFromGenerator;
    platform::LogCapture log;
    s.b.Build();
    EXPECT_TRUE(log.contains(kNoWeightsError));
    // No result code reports this failure; the logged error is the sign of it.
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::None);
    EXPECT_FALSE(s.b.IsTraining());
    // The builder takes over the generator's radius in this mode, even when the load then fails.
    EXPECT_EQ(s.b.neighborhoodRadius, 3);
    EXPECT_EQ(gen.NumUniqueTiles(), 0);
}

TEST(Builder, SaveAndQuitEndsAfterTheEpochWithSuccess) {
    BuilderScene s;
    s.b.buildMaps.push_back(tgworld::Example(s.Layers1({"abcdabcd", "bcdabcda", "cdabcdab"})));
    // Far more epochs than can finish during the test, so the worker ends because it was asked to.
    s.b.epochs = 1000000;
    s.b.Build();
    // Waiting for one epoch makes sure the request arrives during training and leaves something to
    // save.
    ASSERT_TRUE(WaitForEpochs(s.b, 1));
    s.b.SaveAndQuitBuild();
    s.b.WaitForBuild();
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::Success);
    // Read after the wait, when the worker no longer moves it; the builder's total and the stored
    // weights must agree with it.
    const int done = s.b.epoch.load();
    EXPECT_GE(done, 1);
    EXPECT_LT(done, 1000000);
    EXPECT_EQ(s.b.totalEpochs.load(), done);
    EXPECT_EQ(s.obj.get_component<LorvaneGenerator>()->weights->Snapshot().epochsTrained, done);
}

TEST(Builder, CancelStopsTrainingWhileGenerationGoesOn) {
    BuilderScene s;
    s.b.buildMaps.push_back(
        tgworld::Example(s.Layers1({"abcdabcd", "bcdabcda", "cdabcdab", "dabcdabc"})));
    s.b.epochs = 1000000;
    s.b.Build();
    ASSERT_TRUE(WaitForEpochs(s.b, 2));
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::InProgress);

    { // a second build while the worker runs is refused
        platform::LogCapture log;
        s.b.Build();
        EXPECT_TRUE(log.contains(kBuildRunningError));
        EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::InProgress);
    }
    // The generator runs from the same weights while they are being trained.
    auto& gen = *s.obj.get_component<LorvaneGenerator>();
    Layers target = tgworld::EmptyLayers(s.world, 1);
    gen.mapToFill = target;
    gen.boundsToFill = {{0, 0, 0}, {8, 8, 1}};
    gen.StartGenerationWithSeed(3);
    // The 8 by 8 area has 64 cells, and all are filled by the time the call returns, with the
    // worker still training.
    EXPECT_EQ(target[0]->map->tile_count(), 64u);

    s.b.CancelBuild();
    // There is no WaitForBuild here: CancelBuild must not return before training has stopped.
    EXPECT_FALSE(s.b.IsTraining());
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::Cancelled);
    const int at = s.b.epoch.load();
    // Gives a worker that was still running time to show itself, by raising the epoch or replacing
    // Cancelled with another result.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(s.b.epoch.load(), at);
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::Cancelled);
}

TEST(Builder, EnablingResetsTheResult) {
    BuilderScene s;
    // Building without examples is the quickest way to get a result other than None, so that there
    // is something to reset.
    s.b.Build();
    ASSERT_EQ(s.b.buildResult.load(), GeneratorBuildResult::ZeroMaps);
    s.b.set_enabled(false);
    s.b.set_enabled(true);
    EXPECT_EQ(s.b.buildResult.load(), GeneratorBuildResult::None);
}

TEST(Builder, LoadingAgainWithNoEpochsRefreshesTheTilesAndKeepsTheWeights) {
    platform::World world;
    platform::Object& o = world.create_object("b");
    auto& layer = o.add_component<platform::TileMapLayer>();
    layer.map = platform::parse_tile_map_text(
                    "tilemap 1\ntile a ra ff0000\ntile b rb 00ff00\nlayer l\nabab\nbaba\n", "f")
                    .layers[0];
    auto& builder = o.add_component<LorvaneBuilder>();
    GeneratorMap m;
    m.mapLayers = {&layer};
    builder.buildMaps = {m};
    builder.epochs = 5;
    builder.Build();
    builder.WaitForBuild();
    auto& gen = *o.get_component<LorvaneGenerator>();
    // Taken before the second build, to compare the weights with afterwards.
    const GeneratorWeights trained = gen.weights->Snapshot();
    gen.tiles.clear(); // a generator whose tile list is missing
    builder.buildMode = BuildMode::LoadFromGenerator;
    // With no epochs, the second build has no training step that could change the weights.
    builder.epochs = 0;
    builder.Build();
    builder.WaitForBuild();
    EXPECT_EQ(builder.buildResult.load(), GeneratorBuildResult::Success);
    // The list was emptied above, so these two tiles were collected again from the example.
    EXPECT_EQ(gen.NumUniqueTiles(), 2);
    EXPECT_EQ(gen.weights->Snapshot().weights, trained.weights);
    // The total is still the 5 epochs of the first build, carried over with the loaded weights.
    EXPECT_EQ(builder.totalEpochs.load(), 5);
}
