#pragma once
// One layer of tiles on a grid. Several tile maps share one Grid; a list of tile maps in layer
// order is how the game describes a multi-layer map (the first map is layer 0).
//
// Cells are sparse: only cells holding a tile are stored. cell_bounds() is the tight box of
// those cells (exclusive maximum); a map without tiles has an empty box at the origin.
// Blocks are read and written in x-fastest order: the cell (position + (x, y, z)) of a box is
// entry x + y·sx + z·sx·sy, and an empty cell reads as a null TileRef.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/tilemap/Cell.h"
#include "platform/tilemap/Grid.h"
#include "platform/tilemap/Tile.h"

namespace platform {

/// A single tile layer.
class TileMap {
public:
    /// A map on its own default rectangular grid.
    TileMap();
    /// A map on a grid shared with other layers.
    explicit TileMap(std::shared_ptr<Grid> grid);

    /// The grid this layer lies on.
    const std::shared_ptr<Grid>& grid() const { return grid_; }

    /// The tile at a cell (null when empty).
    TileRef tile(Cell3 cell) const;
    /// Puts a tile at a cell; a null tile clears the cell.
    void set_tile(Cell3 cell, TileRef tile);
    /// Number of cells holding a tile.
    std::size_t tile_count() const { return cells_.size(); }
    /// Removes every tile.
    void clear_all() { cells_.clear(); }

    /// The tight box of the cells holding tiles (position 0, size 0 when there are none).
    CellBox cell_bounds() const;
    /// The tiles of a box in x-fastest order; an empty box gives an empty array.
    std::vector<TileRef> tiles_block(const CellBox& box) const;
    /// Writes a box in x-fastest order (null entries clear). Throws std::invalid_argument when
    /// the array's length is not the box's volume.
    void set_tiles_block(const CellBox& box, const std::vector<TileRef>& tiles);

    /// The layer's tint colour (white by default).
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

private:
    std::shared_ptr<Grid> grid_;
    std::unordered_map<Cell3, TileRef, Cell3Hash> cells_;
    Color color_ = Color::white();
};

} // namespace platform
