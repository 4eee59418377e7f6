/*
 * Stores one layer's tiles in a hash map keyed by cell, with entries for non-null tiles only.
 * set_tile() keeps that rule, and tile_count() and cell_bounds() depend on it. The block methods
 * go through tile() and set_tile() cell by cell.
 */
#include "platform/tilemap/TileMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

TileMap::TileMap() : grid_(std::make_shared<Grid>()) {}

// A null pointer gets a fresh default grid, so grid_ is set after either constructor.
TileMap::TileMap(std::shared_ptr<Grid> grid)
    : grid_(grid ? std::move(grid) : std::make_shared<Grid>()) {}

TileRef TileMap::tile(Cell3 cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? TileRef() : it->second;
}

void TileMap::set_tile(Cell3 cell, TileRef tile) {
    if (tile.is_null())
        cells_.erase(cell);
    else
        cells_[cell] = std::move(tile);
}

CellBox TileMap::cell_bounds() const {
    if (cells_.empty()) return {};
    // Starting from a stored cell, not from zero, keeps the origin out of the box unless tiles
    // reach it.
    Cell3 lo = cells_.begin()->first, hi = lo;
    for (const auto& [c, t] : cells_) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // The + 1 makes the maximum exclusive: tiles at x 2 and 5 give position 2 and size 4.
    return {lo, {hi.x - lo.x + 1, hi.y - lo.y + 1, hi.z - lo.z + 1}};
}

std::vector<TileRef> TileMap::tiles_block(const CellBox& box) const {
    std::vector<TileRef> out(static_cast<std::size_t>(box.volume()));
    if (out.empty()) return out;
    std::size_t i = 0;
    for (std::int32_t z = 0; z < box.size.z; ++z)
        for (std::int32_t y = 0; y < box.size.y; ++y)
            for (std::int32_t x = 0; x < box.size.x; ++x)
                out[i++] = tile({box.position.x + x, box.position.y + y, box.position.z + z});
    return out;
}

void TileMap::set_tiles_block(const CellBox& box, const std::vector<TileRef>& tiles) {
    // Checked before the first write, so a wrong length leaves the map unchanged.
    if (static_cast<std::int64_t>(tiles.size()) != box.volume())
        throw std::invalid_argument("TileMap::set_tiles_block: " + std::to_string(tiles.size()) +
                                    " tiles for a box of " + std::to_string(box.volume()) +
                                    " cells");
    std::size_t i = 0;
    for (std::int32_t z = 0; z < box.size.z; ++z)
        for (std::int32_t y = 0; y < box.size.y; ++y)
            for (std::int32_t x = 0; x < box.size.x; ++x)
                set_tile({box.position.x + x, box.position.y + y, box.position.z + z}, tiles[i++]);
}

} // namespace platform
