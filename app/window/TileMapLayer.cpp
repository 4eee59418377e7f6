/*
 * Fills a tile map from rows of text, turning each character into a palette index and each index
 * into a shared tile. A map set by code before creation is kept, while calling build_from_rows
 * directly replaces it.
 */
#include "window/TileMapLayer.h"

#include <cctype>

namespace app::window {

namespace {

// Palette index of a row character, or -1 for an empty cell.
int palette_index(char c) {
    // The character functions need a non-negative value, which a plain char may not be.
    auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u)) return c - '0';
    // 'c' and 'C' both give 12.
    if (std::isalpha(u)) return 10 + (std::tolower(u) - 'a');
    return -1;
}

}  // namespace

void TileMapLayer::on_created() {
    if (!map) build_from_rows();
}

void TileMapLayer::build_from_rows() {
    auto grid = std::make_shared<platform::Grid>();
    grid->cell_size = {cell_size.x, cell_size.y, 1};
    map = std::make_shared<platform::TileMap>(grid);
    std::vector<platform::TileRef> tiles;
    for (std::size_t i = 0; i < palette.size(); ++i)
        tiles.push_back(platform::TileRef::make("palette " + std::to_string(i), palette[i]));
    int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        for (std::size_t x = 0; x < row.size(); ++x) {
            int k = palette_index(row[x]);
            if (k < 0 || k >= static_cast<int>(tiles.size())) continue;
            // Rows read downwards but y grows upwards: of 3 rows, the first lands at y 2.
            map->set_tile({static_cast<int>(x), height - 1 - r, 0}, tiles[static_cast<std::size_t>(k)]);
        }
    }
}

}  // namespace app::window
