/*
 * Fills a scene component's tile map when the component is created. on_created() picks between
 * load(), which takes one layer out of a parsed map text, and build_from_rows(), which turns
 * characters into palette tiles. Both put another TileMap in `map` rather than edit the old one,
 * so other holders of the old map keep it as it was.
 */
#include "platform/tilemap/TileMapLayer.h"

#include <cctype>

#include "platform/assets/TextAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/tilemap/TileMapText.h"

namespace platform {

namespace {

// Palette index of a row character, or -1 for an empty cell.
int palette_index(char c) {
    // The <cctype> functions need a non-negative value, which a plain char may not be.
    auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u)) return c - '0';
    if (std::isalpha(u)) return 10 + (std::tolower(u) - 'a');
    return -1;
}

} // namespace

void TileMapLayer::on_created() {
    if (!source.empty()) {
        if (!rows.empty() || !palette.empty())
            log_warning(source.path +
                        ": the tile map layer reads this file; its rows and palette are ignored");
        load(source.path);
    } else if (!rows.empty()) {
        build_from_rows();
    }
}

void TileMapLayer::load(const std::string& path) {
    TileMapDocument doc = parse_tile_map_text(read_text_asset(AssetRef{path}), path);
    if (layer < 0 || static_cast<std::size_t>(layer) >= doc.layers.size())
        throw TileMapTextError(path, 0,
                               "no layer " + std::to_string(layer) + " (the file has " +
                                   std::to_string(doc.layers.size()) + ")");
    map = doc.layers[static_cast<std::size_t>(layer)];
}

void TileMapLayer::build_from_rows() {
    auto grid = std::make_shared<Grid>();
    grid->cell_size = {cell_size.x, cell_size.y, 1};
    map = std::make_shared<TileMap>(grid);
    // Each palette entry becomes one asset shared by its cells, so equal characters give equal
    // TileRefs.
    std::vector<TileRef> tiles;
    for (std::size_t i = 0; i < palette.size(); ++i)
        tiles.push_back(TileRef::make("palette " + std::to_string(i), palette[i]));
    int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        for (std::size_t x = 0; x < row.size(); ++x) {
            int k = palette_index(row[x]);
            if (k < 0 || k >= static_cast<int>(tiles.size())) continue;
            // Row 0 is the top: with 3 rows it lands at y 2, and row 2 at y 0.
            map->set_tile({static_cast<int>(x), height - 1 - r, 0},
                          tiles[static_cast<std::size_t>(k)]);
        }
    }
}

} // namespace platform
