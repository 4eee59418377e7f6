// The example scripts on scripted input and time, and the selection outlines.

#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/log/DebugDraw.h"
#include "platform/log/Log.h"
#include "tilegen/examples/Example2Movement.h"
#include "tilegen/examples/Example4Movement.h"
#include "tilegen/examples/Example5Generation.h"
#include "tilegen/examples/Example7Movement.h"
#include "tilegen/examples/Examples168Controller.h"
#include "tilegen/examples/TileSelectionDrawer.h"
#include "tilegen/examples/TileSelectionOutline.h"

using namespace Lorvane;
using platform::InputEvent;
using platform::Key;
using tgworld::Layers;

namespace {

// A generator without a model: every run logs the no-tiles error once, which counts runs.
LorvaneGenerator& CountingGenerator(platform::World& world, platform::Object* parent = nullptr) {
    auto& g = world.create_object("gen", parent).add_component<LorvaneGenerator>();
    // With running at start switched off, the error count grows just by the runs a test sets off
    // itself.
    g.generateOnStart = false;
    return g;
}

// Counts the captured errors whose text equals kNoTilesError; each match adds 1 and other errors
// add nothing. The capture has to be open before the runs it is meant to count.
std::size_t Runs(const platform::LogCapture& log) {
    std::size_t n = 0;
    for (const auto& t : log.texts(platform::LogLevel::Error)) n += t == kNoTilesError;
    return n;
}

} // namespace

TEST(Examples, ControllerMovesWithHeldKeysAndActsOncePerPress) {
    platform::World world;
    platform::ScriptedInput script;
    // Key events come from the script: one pushed before a step takes effect in that step, and a
    // key stays held until its key_up is pushed.
    world.system<platform::InputSystem>().set_source(&script);
    platform::Object& camObj = world.create_object("camera");
    // A size other than 1 makes the scaling of the movement by the camera's size visible in the
    // expected positions.
    camObj.add_component<platform::Camera>().orthographic_size = 2.0f;
    auto& ctl = camObj.add_component<Examples168Controller>();
    ctl.speed = 1.0f;
    platform::Object& ui = world.create_object("ui");
    LorvaneGenerator& a = CountingGenerator(world);
    LorvaneGenerator& b = CountingGenerator(world);
    ctl.schematics = {&a, &b};
    ctl.ui = &ui;
    // Opened before the first step, so a run at start would show up as an error too many in the
    // counts below.
    platform::LogCapture log;

    world.step(0.5f); // starts: takes the camera
    script.push(InputEvent::key_down(Key::W));
    script.push(InputEvent::key_down(Key::D));
    world.step(0.5f); // W and D together: diagonal, 0.5 s × 1 × size 2 each way
    EXPECT_EQ(camObj.position(), (platform::Vec3{1, 1, 0}));
    script.push(InputEvent::key_up(Key::W));
    script.push(InputEvent::key_down(Key::A));
    // W is released in the same step, so y stays at 1 as well.
    world.step(0.5f); // A and D cancel out
    EXPECT_EQ(camObj.position(), (platform::Vec3{1, 1, 0}));
    script.push(InputEvent::key_up(Key::A));
    script.push(InputEvent::key_up(Key::D));
    script.push(InputEvent::key_down(Key::S));
    // S alone takes y down by 0.5 × 1 × 2 = 1, and x keeps its value.
    world.step(0.5f);
    EXPECT_EQ(camObj.position(), (platform::Vec3{1, 0, 0}));
    script.push(InputEvent::key_up(Key::S));

    script.push(InputEvent::key_down(Key::R));
    for (int i = 0; i < 3; ++i) world.step(0.1f); // held for three frames: one regeneration each
    // Two generators times one press. Acting on each held frame would give 6.
    EXPECT_EQ(Runs(log), 2u);
    script.push(InputEvent::key_up(Key::R));
    // The release gets a step of its own, so the next key_down is a fresh press and not a
    // continued hold.
    world.step(0.1f);
    script.push(InputEvent::key_down(Key::R));
    world.step(0.1f);
    // The capture is not cleared in between, so this is the total: 2 from the first press and 2
    // from the second.
    EXPECT_EQ(Runs(log), 4u);

    // F switches the object between active and inactive. It starts active, so the first press
    // hides it and the second one shows it again.
    script.push(InputEvent::key_down(Key::F));
    world.step(0.1f);
    EXPECT_FALSE(ui.active_self());
    world.step(0.1f); // still held: no second switch
    EXPECT_FALSE(ui.active_self());
    script.push(InputEvent::key_up(Key::F));
    world.step(0.1f);
    script.push(InputEvent::key_down(Key::F));
    world.step(0.1f);
    EXPECT_TRUE(ui.active_self());
}

TEST(Examples, ControllerWithoutItsUiLogsAndTheFrameGoesOn) {
    platform::World world;
    platform::ScriptedInput script;
    world.system<platform::InputSystem>().set_source(&script);
    platform::Object& camObj = world.create_object("camera");
    camObj.add_component<platform::Camera>();
    // The ui pointer stays unset here. The press of F must end in a log message, and an exception
    // escaping from step would fail the test.
    camObj.add_component<Examples168Controller>();
    platform::LogCapture log;
    world.step(0.1f);
    script.push(InputEvent::key_down(Key::F));
    world.step(0.1f);
    EXPECT_TRUE(log.contains("Examples168Controller.ui is not set"));
}

TEST(Examples, ScrollingCameraGeneratesOverlappingChunks) {
    platform::World world;
    // The example alternates a and b along each row, so a chunk that continues an earlier one has
    // to keep the alternation going across the seam.
    Layers ex = tgworld::AddLayers(
        world,
        platform::parse_tile_map_text(
            tgworld::MapText("tile a ea ff0000\ntile b eb 00ff00\n", {{"abab", "abab"}}), "f"));
    LorvaneGenerator& model = tgworld::BuildGenerator(world, {ex}, 0);
    Layers target = tgworld::EmptyLayers(world, 1);
    auto& bottom = world.create_object("bottom").add_component<LorvaneGenerator>();
    auto& top = world.create_object("top").add_component<LorvaneGenerator>();
    for (LorvaneGenerator* g : {&bottom, &top}) {
        // Both generators are built from the same model and write into the same target layer, one
        // below the other.
        g->Build(target, 1, model.tiles, model.connectivity, model.weights,
                 model.neighborhoodRadius);
        g->generateOnStart = false;
    }
    // The bottom generator has rows 0 and 1, the top one rows 2 and 3. The width of 25 is just a
    // starting value: the first chunk sets it to 10.
    bottom.boundsToFill = {{3, 0, 0}, {25, 2, 1}};
    top.boundsToFill = {{3, 2, 0}, {25, 2, 1}};
    platform::Object& cam = world.create_object("camera");
    auto& mover = world.create_object("mover").add_component<Example4Movement>();
    mover.mainCamera = &cam;
    mover.bottomSchematic = &bottom;
    mover.topSchematic = &top;
    const platform::TileMap& map = *target[0]->map;
    // Counts filled columns from x = 3 up to the first gap. Row 0 belongs to the bottom generator
    // and row 3 to the top one, so a column counts only when both have filled it.
    auto filledColumns = [&] {
        int n = 0;
        while (map.tile({3 + n, 0, 0}) && map.tile({3 + n, 3, 0})) ++n;
        return n;
    };

    world.step(0.5f); // the camera moves 1 unit: the first chunk, columns 3 to 12
    EXPECT_EQ(bottom.boundsToFill.size, (platform::Cell3{10, 2, 1}));
    EXPECT_EQ(filledColumns(), 10);
    // The boxes already stand at the next chunk: 3 + 10 − 2 = 11. Columns 11 and 12 are covered
    // twice, which ties the new chunk to tiles already placed.
    EXPECT_EQ(bottom.boundsToFill.position, (platform::Cell3{11, 0, 0}));
    EXPECT_EQ(top.boundsToFill.position, (platform::Cell3{11, 2, 0}));
    for (int i = 0; i < 7; ++i) world.step(0.5f); // 8 units: not past the next chunk yet
    EXPECT_EQ(filledColumns(), 10);
    world.step(0.5f); // 9 units: columns 11 to 20
    // Columns 3 to 20 without a gap: 10 + 10 less the 2 shared ones.
    EXPECT_EQ(filledColumns(), 18);
    // Each chunk advances by 10 − 2 = 8 columns, which makes 16 after two.
    EXPECT_EQ(mover.lastChunkLocation, 16);
    // 18 columns × 4 rows, which also shows that nothing was written outside the two strips.
    EXPECT_EQ(map.tile_count(), 72u);
}

TEST(Examples, PeriodicRegenerationWaitsUntilTheTimerIsPast) {
    platform::World world;
    platform::Object& root = world.create_object("root");
    root.add_component<Example5Generation>();
    CountingGenerator(world, &root);
    CountingGenerator(world, &root);
    platform::LogCapture log;
    // Steps of 0.5 add up without rounding error, so the timer is exactly 2 here and the test can
    // tell "past 2" from "reached 2".
    for (int i = 0; i < 4; ++i) world.step(0.5f); // timer exactly 2: not yet
    EXPECT_EQ(Runs(log), 0u);
    world.step(0.5f);
    EXPECT_EQ(Runs(log), 2u); // both generators below the object
    // The timer restarts from 0; the 0.5 s by which it had passed the limit is not carried over.
    EXPECT_EQ(root.get_component<Example5Generation>()->timer, 0.0f);
}

TEST(Examples, MoversLoopBackToTheirStart) {
    platform::World world;
    auto& side = world.create_object("side").add_component<Example2Movement>();
    // The start value is used only on looping back: the object begins at x 0, so the first step of
    // 2 × 0.5 = 1 gives 1 and not 0.
    side.xStart = -1;
    side.xEnd = 2;
    side.speed = 2;
    auto& diag = world.create_object("diag").add_component<Example7Movement>();
    diag.start = {0, 0, 0};
    // The first step takes y to 0.5, past 0.2, while x only equals its end. A mover that looped on
    // a single axis would jump back one step too early.
    diag.end = {1, 0.2f, 0};
    diag.speed = 2;
    std::vector<float> xs;
    std::vector<platform::Vec3> diagonal;
    for (int i = 0; i < 4; ++i) {
        world.step(0.5f);
        xs.push_back(side.object().position().x);
        diagonal.push_back(diag.object().position());
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, -1, 0})); // past 2 at the third step: back to -1
    // (1, 0.5) is not past x 1; (2, 1) is past the end in x and y: back to the start.
    EXPECT_EQ(diagonal,
              (std::vector<platform::Vec3>{{1, 0.5f, 0}, {0, 0, 0}, {1, 0.5f, 0}, {0, 0, 0}}));
}

TEST(Examples, SelectionOutlinesEncloseTheirAreas) {
    platform::World world;
    Layers layers = tgworld::EmptyLayers(world, 2);
    auto& gen = world.create_object("g").add_component<LorvaneGenerator>();
    // The depth of 0 is deliberate: drawing with a target map has to raise it to 1, and drawing
    // without one must not.
    gen.boundsToFill = {{1, 2, 0}, {3, 2, 0}};
    platform::DebugDrawCapture capture;
    DrawSelectedGenerator(gen); // no target maps: nothing, and the box stays as it is
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(gen.boundsToFill.size.z, 0);

    gen.mapToFill = {layers[0]};
    DrawSelectedGenerator(gen);
    EXPECT_EQ(gen.boundsToFill.size.z, 1);
    const platform::Color blue{0, 0, 1, 1};
    // The edges form a closed loop: up the left side, along the top, down the right side and back.
    // Position (1, 2) plus size (3, 2) gives the far corner (4, 4).
    const std::vector<platform::DebugLine> expected{{{1, 2, 0}, {1, 4, 0}, blue},
                                                    {{1, 4, 0}, {4, 4, 0}, blue},
                                                    {{4, 4, 0}, {4, 2, 0}, blue},
                                                    {{4, 2, 0}, {1, 2, 0}, blue}};
    EXPECT_EQ(capture.lines(), expected);

    // Drops the generator's four lines, so the count below holds the builder's lines alone.
    capture.clear();
    auto& builder = world.create_object("b").add_component<LorvaneBuilder>();
    GeneratorMap m = tgworld::Example(layers);
    // The layers hold no tiles, so the box is given by hand.
    m.manualBounds = true;
    m.bounds = {{0, 0, 0}, {2, 2, 1}};
    builder.buildMaps = {m};
    DrawSelectedBuilder(builder);
    ASSERT_EQ(capture.lines().size(), 8u); // one rectangle per layer
    for (const auto& l : capture.lines()) EXPECT_EQ(l.color, (platform::Color{1, 0, 0, 1}));

    // A hexagonal box: every cell centre lies inside the outline.
    platform::TileMap hex(
        std::make_shared<platform::Grid>(platform::Grid{platform::GridLayout::Hexagonal}));
    std::vector<platform::Vec3> corners;
    // Each edge starts where the previous one ended, so keeping only the start points yields the
    // four corners in drawing order.
    TileSelectionDrawer::DrawBounds(
        hex, {{0, 0, 0}, {3, 3, 1}},
        [&](platform::Vec3 from, platform::Vec3) { corners.push_back(from); });
    ASSERT_EQ(corners.size(), 4u);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            platform::Vec3 c = hex.grid()->cell_to_world({x, y, 0});
            // Half a cell is added around the centre, so the outline has to clear the cell's width
            // and height too. Corners 0 and 2 are opposite: lower left and upper right.
            EXPECT_GE(c.x - 0.5f, corners[0].x);
            EXPECT_LE(c.x + 0.5f, corners[2].x);
            EXPECT_GE(c.y - 0.5f, corners[0].y);
            EXPECT_LE(c.y + 0.5f, corners[2].y);
        }
}

TEST(Examples, SelectionOutlinesEncloseTheCellsOfSwappedGrids) {
    // With the axis swap a cell's x runs along local y: the outline must follow, for either
    // layout (the middle row of the hexagonal box is shifted along local y).
    struct Case {
        platform::GridLayout layout;
        platform::Vec3 cellSize;
    };
    // The rectangular cells are 2 by 1, so an outline that mixed up the two axes would come out
    // with the wrong extents; square cells could hide that.
    const Case cases[] = {{platform::GridLayout::Rectangular, {2, 1, 1}},
                          {platform::GridLayout::Hexagonal, {1, 1, 1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.layout));
        platform::Grid grid{k.layout, k.cellSize};
        grid.swap_xy = true;
        platform::TileMap map(std::make_shared<platform::Grid>(grid));
        std::vector<platform::Vec3> corners;
        TileSelectionDrawer::DrawBounds(
            map, {{0, 0, 0}, {3, 3, 1}},
            [&](platform::Vec3 from, platform::Vec3) { corners.push_back(from); });
        ASSERT_EQ(corners.size(), 4u);
        // With swapped axes the corner order no longer tells which corner is the lowest, so the
        // limits are taken over all four.
        platform::Vec3 lo = corners[0], hi = corners[0];
        for (const platform::Vec3& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), 0};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), 0};
        }
        // The swap exchanges the cell's sides as well: for size (2, 1) the half extents are 0.5
        // along local x and 1 along local y.
        const float halfX = 0.5f * k.cellSize.y, halfY = 0.5f * k.cellSize.x; // local extents
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                platform::Vec3 c = map.grid()->cell_to_world({x, y, 0});
                EXPECT_GE(c.x - halfX, lo.x) << x << ", " << y;
                EXPECT_LE(c.x + halfX, hi.x) << x << ", " << y;
                EXPECT_GE(c.y - halfY, lo.y) << x << ", " << y;
                EXPECT_LE(c.y + halfY, hi.y) << x << ", " << y;
            }
    }
}
