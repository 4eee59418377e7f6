// Tile references, tile maps (cells, bounds, blocks) and grid geometry.
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/tilemap/Grid.h"
#include "platform/tilemap/TileMap.h"

using namespace platform;

TEST(TileRef, IdentityNotIdDecidesEqualityAndHash) {
    TileRef a = TileRef::make("grass");
    TileRef a2 = a;
    TileRef other_grass = TileRef::make("grass");
    EXPECT_TRUE(TileRef().is_null());
    EXPECT_EQ(TileRef(), TileRef());
    EXPECT_EQ(TileRef().hash(), 0);
    EXPECT_EQ(a, a2);
    EXPECT_EQ(a.hash(), a2.hash());
    EXPECT_NE(a.hash(), 0);
    EXPECT_NE(a, other_grass); // same id, different asset
    EXPECT_EQ(a->id(), "grass");
    std::unordered_set<TileRef, TileRefHash> set{a, a2, other_grass, TileRef()};
    EXPECT_EQ(set.size(), 3u);
}

TEST(TileMap, CellBoundsIsTheTightBoxWithExclusiveMax) {
    TileMap map;
    EXPECT_EQ(map.cell_bounds(), CellBox{});
    TileRef t = TileRef::make("t");
    map.set_tile({0, 0, 0}, t);
    map.set_tile({4, 2, 0}, t);
    map.set_tile({-1, 1, 0}, t);
    CellBox b = map.cell_bounds();
    EXPECT_EQ(b.position, (Cell3{-1, 0, 0}));
    EXPECT_EQ(b.size, (Cell3{6, 3, 1}));
    EXPECT_EQ(b.max(), (Cell3{5, 3, 1}));
    // Clearing the extreme cell shrinks the box.
    map.set_tile({-1, 1, 0}, TileRef());
    EXPECT_EQ(map.cell_bounds().position, (Cell3{0, 0, 0}));
    EXPECT_EQ(map.cell_bounds().size, (Cell3{5, 3, 1}));
    EXPECT_EQ(map.tile_count(), 2u);
}

TEST(TileMap, BlockRoundTripInXFastestOrder) {
    TileRef a = TileRef::make("a"), b = TileRef::make("b");
    TileMap map;
    CellBox box{{2, -1, 0}, {3, 2, 2}};
    std::vector<TileRef> block(12);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = (i % 3 == 0) ? a : (i % 3 == 1 ? b : TileRef());
    map.set_tiles_block(box, block);
    EXPECT_EQ(map.tiles_block(box), block);
    // Entry x + y·sx + z·sx·sy is cell position + (x, y, z): entry 1 + 1·3 + 1·6 = 10.
    EXPECT_EQ(map.tile({3, 0, 1}), block[10]);
    EXPECT_EQ(map.tile({2, -1, 0}), a);
    EXPECT_EQ(map.tile_count(), 8u);
    // A larger read returns nulls around the block; writing nulls clears.
    CellBox wider{{1, -1, 0}, {5, 2, 2}};
    auto read = map.tiles_block(wider);
    EXPECT_TRUE(read[0].is_null());
    EXPECT_EQ(read[1], a);
    map.set_tiles_block(box, std::vector<TileRef>(12));
    EXPECT_EQ(map.tile_count(), 0u);
    EXPECT_TRUE(map.tiles_block(CellBox{{0, 0, 0}, {0, 4, 1}}).empty());
    EXPECT_THROW(map.set_tiles_block(box, std::vector<TileRef>(11)), std::invalid_argument);
}

TEST(TileMap, LayersShareOneGridAndKeepTheirTint) {
    auto grid = std::make_shared<Grid>();
    TileMap ground(grid), decor(grid);
    decor.set_color({1, 0, 0, 0.5f});
    EXPECT_EQ(ground.grid(), decor.grid());
    EXPECT_EQ(ground.color(), Color::white());
    EXPECT_EQ(decor.color(), (Color{1, 0, 0, 0.5f}));
}

TEST(Grid, CellCentresOfBothLayouts) {
    Grid rect;
    rect.cell_size = {2, 3, 1};
    EXPECT_EQ(rect.cell_to_local({0, 0, 0}), (Vec3{1, 1.5f, 0}));
    EXPECT_EQ(rect.cell_to_local({-1, 2, 1}), (Vec3{-1, 7.5f, 1}));

    Grid hex;
    hex.layout = GridLayout::Hexagonal;
    hex.cell_size = {1, 1, 1};
    EXPECT_EQ(hex.cell_to_local({0, 0, 0}), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(hex.cell_to_local({0, 1, 0}), (Vec3{1.0f, 1.25f, 0}));   // odd row shifted right
    EXPECT_EQ(hex.cell_to_local({0, -1, 0}), (Vec3{1.0f, -0.25f, 0})); // negative odd row too
    EXPECT_EQ(hex.cell_to_local({2, 2, 0}), (Vec3{2.5f, 2.0f, 0}));

    // The axis swap exchanges local x and y: a cell's x runs along local y.
    rect.swap_xy = true;
    EXPECT_EQ(rect.cell_to_local({0, 0, 0}), (Vec3{1.5f, 1, 0}));
    EXPECT_EQ(rect.cell_to_local({-1, 2, 1}), (Vec3{7.5f, -1, 1}));
    hex.swap_xy = true;
    EXPECT_EQ(hex.cell_to_local({0, 1, 0}), (Vec3{1.25f, 1.0f, 0}));

    // World = position + rotation · local: a quarter turn about z maps +x to +y.
    Grid turned;
    turned.position = {10, 0, 0};
    float h = std::sqrt(0.5f);
    turned.rotation = Quat{0, 0, h, h};
    Vec3 w = turned.cell_to_world({0, 0, 0}); // local (0.5, 0.5, 0)
    EXPECT_NEAR(w.x, 9.5f, 1e-5f);
    EXPECT_NEAR(w.y, 0.5f, 1e-5f);
}
