// The tile-map text format: layers read bottom row last on one grid, faults refused by file and
// line, and written text that reads back to the same tiles.

#include <gtest/gtest.h>

#include "platform/tilemap/TileMapText.h"

using namespace platform;

TEST(MapText, ReadsLayersBottomRowLastAndRefusesFaultsByLine) {
    // The comment line comes before the header, so comments are skipped before the first real line
    // is required to be "tilemap 1".
    TileMapDocument doc = parse_tile_map_text("# two layers\ntilemap 1\nlayout hexagonal\norigin 3 "
                                              "-1\ntile a ma 102030\ntile b mb a0b0c0\n"
                                              "layer ground\nab\nba\nlayer top\n.a\n..\n",
                                              "maps/two.tilemap");
    EXPECT_EQ(doc.layout, GridLayout::Hexagonal);
    ASSERT_EQ(doc.layers.size(), 2u);
    // The origin is the cell of the bottom left symbol: two rows from y -1 put "ab" at y 0 and
    // "ba" at y -1.
    EXPECT_EQ(doc.box().position, (Cell3{3, -1, 0}));
    EXPECT_EQ(doc.box().size, (Cell3{2, 2, 1}));
    EXPECT_EQ(doc.layers[0]->tile({3, 0, 0})->id(), "ma"); // top row
    EXPECT_EQ(doc.layers[0]->tile({3, -1, 0})->id(), "mb");
    EXPECT_EQ(doc.layers[1]->tile_count(), 1u);
    EXPECT_EQ(doc.layers[1]->tile({4, 0, 0})->id(), "ma");
    // One pointer for both layers: within a document the grid is shared.
    EXPECT_EQ(doc.layers[0]->grid(), doc.layers[1]->grid());

    struct Case {
        const char* text;
        // Counted from 1; 0 stands for a fault that belongs to the text as a whole.
        int line;
        const char* fragment;
    };
    const std::vector<Case> cases{
        {"", 0, "empty"},
        {"tile a x 000000\n", 1, "tilemap 1"},
        {"tilemap 1\ntile a x 00000g\n", 2, "colour"},
        {"tilemap 1\ntile a x 000000\nlayer l\naa\na\n", 5, "width"},
        {"tilemap 1\ntile a x 000000\nlayer l\naz\n", 4, "unknown tile symbol 'z'"},
        {"tilemap 1\ntile a x 000000\nlayer l\na\nlayer m\na\na\n", 0, "rows"},
        {"tilemap 1\nlayout isometric\n", 2, "layout"},
        {"tilemap 1\ntile . x 000000\n", 2, "symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse_tile_map_text(c.text, "maps/bad.tilemap");
            ADD_FAILURE() << "no error";
        } catch (const TileMapTextError& e) {
            EXPECT_EQ(e.file(), "maps/bad.tilemap");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(MapText, WrittenTextReadsBackToTheSameTiles) {
    // Each layer has empty cells at its edges, and layer t has tiles only in opposite corners, so
    // a writer that trimmed or shifted rows would be noticed.
    TileMapDocument doc = parse_tile_map_text(
        "tilemap 1\ntile a wa 102030\ntile b wb a0b0c0\nlayer g\nab.\nbba\nlayer t\na..\n..b\n",
        "f");
    std::vector<const TileMap*> layers{doc.layers[0].get(), doc.layers[1].get()};
    // The box is passed in, so both layers are written at the same size, empty cells included.
    TileMapDocument back = parse_tile_map_text(write_tile_map_text(layers, doc.box()), "back");
    ASSERT_EQ(back.layers.size(), 2u);
    // Tile references are equal by identity and not by id, so this holds only if both parses give
    // the same tile for the same id and colour.
    for (std::size_t l = 0; l < 2; ++l)
        EXPECT_EQ(back.layers[l]->tiles_block(doc.box()), doc.layers[l]->tiles_block(doc.box()));
}

TEST(MapText, ManyTilesReadBackAndTextThatCannotIsRefused) {
    // 92 distinct tiles without symbols of their own: every printable symbol is used once.
    auto row = [](int count, const std::string& prefix) {
        TileMap map;
        // Tile i goes to x = i on one row, each with its own id, so the count is also the number
        // of symbols the writer needs.
        for (int i = 0; i < count; ++i)
            map.set_tile({i, 0, 0}, TileRef::make(prefix + std::to_string(i), Color::white()));
        return map;
    };
    // ASCII has 94 visible characters; without '.', the empty cell, and '#', which opens a
    // comment, 92 are left.
    TileMap many = row(92, "many-");
    const CellBox box{{0, 0, 0}, {92, 1, 1}};
    TileMapDocument back = parse_tile_map_text(write_tile_map_text({&many}, box), "back");
    const auto written = back.layers[0]->tiles_block(box);
    for (int i = 0; i < 92; ++i)
        EXPECT_EQ(written[std::size_t(i)]->id(), "many-" + std::to_string(i));

    // One tile more than there are symbols: the writer must refuse, since two tiles under one
    // symbol would read back as the same tile.
    TileMap tooMany = row(93, "more-");
    EXPECT_THROW(write_tile_map_text({&tooMany}, {{0, 0, 0}, {93, 1, 1}}), std::invalid_argument);
    TileMap blank;
    // Spaces separate the fields of a tile line, so an id with a space in it could not be read
    // back as one field.
    blank.set_tile({0, 0, 0}, TileRef::make("two words", Color::white()));
    EXPECT_THROW(write_tile_map_text({&blank}, {{0, 0, 0}, {1, 1, 1}}), std::invalid_argument);
}
