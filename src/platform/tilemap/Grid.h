#pragma once
// The geometry of a tile-map grid, shared by the tile maps (layers) drawn on it.
//
// Two layouts are supported (the isometric ones are not):
// - Rectangular: cell (x, y, z) covers [x·sx, (x+1)·sx) × [y·sy, (y+1)·sy) in local space; its
//   centre is ((x + 0.5)·sx, (y + 0.5)·sy, z·sz).
// - Hexagonal, pointed top, rows along x: odd rows (y odd, negative rows included, so y = -1 is
//   odd) are shifted half a cell to the right of even rows, and rows are 0.75·sy apart. The
//   centre of cell (x, y, z) is ((x + 0.5 + 0.5·odd(y))·sx, (0.5 + 0.75·y)·sy, z·sz), so cell
//   (0, 0) starts at the local origin in both layouts.
// Axis swap (the XY cell swizzle): with `swap_xy` the layout's local point has its x and y
// exchanged, so a cell's x runs along local y (by cell_size.x) and its y along local x.
// Local space is turned into world space by the grid's rotation, then moved by its position:
// world = position + rotation · local.

#include <cstdint>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/tilemap/Cell.h"

namespace platform {

/// Cell arrangement of a grid.
enum class GridLayout { Rectangular, Hexagonal };

/// Grid geometry: layout, cell size and the grid's placement in the world.
struct Grid {
    GridLayout layout = GridLayout::Rectangular;
    /// Size of one cell in local units.
    Vec3 cell_size{1, 1, 1};
    /// Exchanges the local x and y of every cell (see above).
    bool swap_xy = false;
    /// World position of the local origin.
    Vec3 position{};
    /// World rotation of the local axes.
    Quat rotation = Quat::identity();

    /// The centre of a cell in local space (see the layout rules above).
    Vec3 cell_to_local(Cell3 c) const;
    /// A local point in world space.
    Vec3 local_to_world(Vec3 local) const;
    /// The centre of a cell in world space.
    Vec3 cell_to_world(Cell3 c) const { return local_to_world(cell_to_local(c)); }
};

} // namespace platform
