// The tile-map layer component: filled from rows and a palette or from a layer of a map text
// (which wins when both are given), named by scene files, refusing bad files by name, and
// copied with its object.

#include <gtest/gtest.h>

#include "../TempDir.h"
#include "../scene_files_support.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/tilemap/TileMapLayer.h"
#include "platform/tilemap/TileMapText.h"

using namespace platform;

namespace {

// Both layers are 3 by 2 cells from origin (2, 5), so the upper text row is y 6 and the lower one
// y 5. The ground has its one hole at (3, 5), and the only tree stands at (3, 6).
const char* kTwoLayers = "tilemap 1\norigin 2 5\ntile g grass 4caf50\ntile T tree 1b5e20\n"
                         "layer ground\nggg\ng.g\nlayer trees\n.T.\n...\n";

// A content folder holding maps/two.tilemap, installed as the current one while alive.
class ContentFolder {
public:
    ContentFolder() : previous_(current_settings()) {
        dir_.write("maps/two.tilemap", kTwoLayers);
        dir_.write("maps/broken.tilemap", "tilemap 1\ntile g grass 4caf50\nlayer l\ngg\ng\n");
        // Starting from a copy of the previous settings changes the content folder alone.
        Settings s = previous_;
        s.content_dir = dir_.path();
        set_current_settings(s);
    }
    // The body runs before the members are destroyed, so the settings stop naming the folder
    // before dir_ goes away.
    ~ContentFolder() { set_current_settings(previous_); }
    // A copy would put the previous settings back a second time, perhaps over settings installed
    // since.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

private:
    test_support::TempDir dir_;
    Settings previous_;
};

// A world that has loaded a one-object scene whose components are `components` (JSON).
struct LayerScene {
    World world;
    // Takes the world by reference, so it must stay declared after it.
    scene_test::SceneDir dir{world, "tilemap_layer"};
    // Plain pointers to components that the world above holds; they are good only while this scene
    // lives.
    std::vector<TileMapLayer*> layers;

    explicit LayerScene(const std::string& components) {
        // Registration comes before the load, which has to find "TileMapLayer" by its name.
        register_platform_types();
        dir.write("layers", R"({"format": 1, "objects": [{"name": "Map", "components": [)" +
                                components + "]}]}");
        world.load_scene_now("layers");
        // Goes from the first layer found to its object and takes all the layers there, so that
        // index l is the l-th layer in the JSON. The JSON must therefore give at least one
        // TileMapLayer.
        layers = world.find_first<TileMapLayer>()->object().get_components<TileMapLayer>();
    }
};

} // namespace

TEST(TileMapLayer, RowsPickPaletteEntriesTopRowFirstOnCellsOfTheGivenSize) {
    // Eleven entries with different colours: red, green, then blues from 0.2 to 1.0. The eleventh,
    // entry 10, is the first one that needs a letter as its symbol, and a colour alone tells which
    // entry a cell took.
    std::string palette = "[[1, 0, 0, 1], [0, 1, 0, 1]";
    for (int i = 2; i <= 10; ++i) palette += ", [0, 0, " + std::to_string(i / 10.0) + ", 1]";
    LayerScene s(R"({"type": "TileMapLayer", "fields": {"cell_size": [2, 0.5], "palette": )" +
                 palette + R"(], "rows": ["01 aA", "1.Z9?", "b"]}})");
    ASSERT_EQ(s.layers.size(), 1u);
    const TileMap& map = *s.layers[0]->map;
    // The field gives only x and y; z comes out as 1.
    EXPECT_EQ(map.grid()->cell_size, (Vec3{2, 0.5f, 1}));
    struct Case {
        Cell3 cell;
        int entry; // palette entry, -1 for an empty cell
    };
    // Digits stand for entries 0 to 9 and letters go on from 10. With three rows the first is y 2
    // and the last y 0, so '9' in "1.Z9?", at x 3 of the middle row, is cell (3, 1) with entry 9.
    // 'Z' would be entry 35, which the palette does not have, and its cell stays empty.
    const Case cases[] = {
        {{0, 2, 0}, 0},  {{1, 2, 0}, 1},  {{2, 2, 0}, -1}, // ' ' is empty
        {{3, 2, 0}, 10}, {{4, 2, 0}, 10},                  // letters in either case
        {{0, 1, 0}, 1},  {{1, 1, 0}, -1},                  // '.' is empty
        {{2, 1, 0}, -1}, {{3, 1, 0}, 9},  {{4, 1, 0}, -1}, // beyond the palette; not a symbol
        {{0, 0, 0}, -1},                                   // 'b' is entry 11: beyond the palette
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.cell.x << ", " << c.cell.y);
        TileRef t = map.tile(c.cell);
        if (c.entry < 0) {
            EXPECT_FALSE(t);
            continue;
        }
        ASSERT_TRUE(t);
        EXPECT_EQ(t->color(), s.layers[0]->palette[static_cast<std::size_t>(c.entry)]);
    }
    // Four tiles from "01 aA", two from "1.Z9?" and none from "b"; the count also shows that
    // nothing was placed outside the listed cells.
    EXPECT_EQ(map.tile_count(), 6u);
}

TEST(TileMapLayer, ASourceGivesItsLayerAndEachLayerItsOwnEqualGrid) {
    ContentFolder content;
    LayerScene s(R"({"type": "TileMapLayer", "fields": {"source": "maps/two.tilemap"}},
                    {"type": "TileMapLayer", "fields": {"source": "maps/two.tilemap", "layer": 1}},
                    {"type": "TileMapLayer"})");
    ASSERT_EQ(s.layers.size(), 3u);
    // The same text parsed directly gives the expected tiles, independent of the component and the
    // scene.
    const TileMapDocument doc = parse_tile_map_text(kTwoLayers, "two");
    // The first component names no layer and the second names layer 1, so component l should match
    // document layer l; a left-out field means layer 0.
    for (std::size_t l = 0; l < 2; ++l) {
        const TileMap& map = *s.layers[l]->map;
        EXPECT_EQ(map.tile_count(), doc.layers[l]->tile_count());
        EXPECT_EQ(map.cell_bounds(), doc.layers[l]->cell_bounds());
    }
    // Both references are checked first because the lines below reach through them for the id.
    ASSERT_TRUE(s.layers[0]->map->tile({3, 6, 0}) && s.layers[1]->map->tile({3, 6, 0}));
    EXPECT_EQ(s.layers[0]->map->tile({3, 6, 0})->id(), "grass"); // top row
    EXPECT_FALSE(s.layers[0]->map->tile({3, 5, 0}));             // bottom row, origin y
    EXPECT_EQ(s.layers[1]->map->tile({3, 6, 0})->id(), "tree");
    // grid() is compared as a pointer here: the components do not share a grid although they read
    // the same file. The next line compares the contents.
    EXPECT_NE(s.layers[0]->map->grid(), s.layers[1]->map->grid());
    EXPECT_EQ(s.layers[0]->map->grid()->cell_size, s.layers[1]->map->grid()->cell_size);
    // With neither a source nor rows, an empty map for a generator to fill.
    ASSERT_TRUE(s.layers[2]->map);
    EXPECT_EQ(s.layers[2]->map->tile_count(), 0u);
}

TEST(TileMapLayer, ASourceWinsOverRowsAndTheWarningNamesTheFile) {
    ContentFolder content;
    // Must exist before the scene is loaded, since the warning is logged during the load.
    LogCapture log;
    LayerScene s(R"({"type": "TileMapLayer", "fields": {"source": "maps/two.tilemap", "layer": 1,
                     "rows": ["00"], "palette": [[1, 0, 0, 1]], "cell_size": [3, 3]}})");
    const TileMap& map = *s.layers[0]->map;
    // The trees layer holds one tile, whereas the row "00" would have given two.
    EXPECT_EQ(map.tile_count(), 1u);
    ASSERT_TRUE(map.tile({3, 6, 0}));
    EXPECT_EQ(map.tile({3, 6, 0})->id(), "tree");
    EXPECT_FALSE(map.tile({0, 1, 0}));
    // The given cell size of 3 by 3 is set aside too; the grid is the one from the file, with unit
    // cells.
    EXPECT_EQ(map.grid()->cell_size, (Vec3{1, 1, 1}));
    EXPECT_TRUE(log.contains(
        "maps/two.tilemap: the tile map layer reads this file; its rows and palette are ignored"));
}

TEST(TileMapLayer, AFileThatCannotBeReadIsRefusedByName) {
    ContentFolder content;
    World world;
    // Added from code and not by a scene, so load() throws to this test and the message can be
    // examined.
    auto& layer = world.create_object("Map").add_component<TileMapLayer>();
    struct Case {
        const char* path;
        std::int32_t layer;
        const char* fragment;
    };
    // Layers count from 0, so 2 is the first index past the end of a file with two. The broken
    // file is reported with the line of its short row, and the absent one by its path.
    const Case cases[] = {
        {"maps/two.tilemap", 2, "no layer 2 (the file has 2)"},
        {"maps/two.tilemap", -1, "no layer -1"},
        {"maps/broken.tilemap", 0, "maps/broken.tilemap:5"},
        {"maps/none.tilemap", 0, "maps/none.tilemap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The field is set before load(), which takes the layer index from it. One component
        // serves all the cases, so a refused load must leave it fit for another.
        layer.layer = c.layer;
        try {
            layer.load(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // In a scene the error is logged naming the file, and the scene goes on.
    LogCapture log;
    LayerScene s(
        R"({"type": "TileMapLayer", "fields": {"source": "maps/none.tilemap"}}, {"type": "TileMapLayer"})");
    EXPECT_TRUE(log.contains("maps/none.tilemap"));
    // The component whose file failed stays on the object, and the one after it is still created.
    EXPECT_EQ(s.layers.size(), 2u);
}

TEST(TileMapLayer, ACopyReadsItsRowsAgainButSharesAMapThatCodePutThere) {
    World world;
    Object& original = world.create_object("Map");
    auto& from_rows = original.add_component<TileMapLayer>();
    from_rows.rows = {"0"};
    from_rows.palette = {Color{1, 0, 0, 1}};
    // Assigning the fields is followed by an explicit build. With a single row, '0' lands in cell
    // (0, 0, 0), where the copy is checked below.
    from_rows.build_from_rows();
    auto& from_code = original.add_component<TileMapLayer>();
    // The map exists as soon as the component is added. This layer has neither rows nor a source,
    // so a copy has nothing to rebuild these tiles from.
    from_code.map->set_tile({4, 4, 0}, TileRef::make("code", Color::white()));

    auto copies = world.instantiate(original).get_components<TileMapLayer>();
    ASSERT_EQ(copies.size(), 2u);
    // Pointers are compared: a layer with rows gets a map of its own, so later edits to one do not
    // show in the other, while the layer filled by code hands on the very same map.
    EXPECT_NE(copies[0]->map, from_rows.map);
    ASSERT_TRUE(copies[0]->map->tile({0, 0, 0}));
    EXPECT_EQ(copies[0]->map->tile({0, 0, 0})->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(copies[1]->map, from_code.map);
}
