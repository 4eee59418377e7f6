#pragma once
// Outline of a cell box of one tile map, as four world-space lines around every cell of the
// box. The rectangle is worked out in the grid's local space (cell corners from the grid's
// cell centres, half a cell back; hexagonal rows 0.75 cells apart, odd rows half a cell to
// the right, so the rectangle spans the widest of the corner rows) and then turned into world
// space by the grid's placement. A box of size 0 on x or y holds no cell and draws nothing; a
// negative size counts its cells backwards from the position.

#include <functional>

#include "platform/math/Vec.h"
#include "platform/tilemap/TileMap.h"

namespace Lorvane {

/// Draws box outlines through a given line operation.
class TileSelectionDrawer {
public:
    using LineFn = std::function<void(platform::Vec3 from, platform::Vec3 to)>;

    /// Outlines `bounds` on `map`, handing every edge to drawLine.
    static void DrawBounds(const platform::TileMap& map, const platform::CellBox& bounds,
                           const LineFn& drawLine);
    /// Draws the four edges a-b, b-c, c-d, d-a.
    static void DrawRect(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Vec3 d,
                         const LineFn& drawLine);
};

} // namespace Lorvane
