#include "tilegen/examples/TileSelectionDrawer.h"

#include <algorithm>

namespace Lorvane {

void TileSelectionDrawer::DrawRect(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c,
                                   platform::Vec3 d, const LineFn& drawLine) {
    drawLine(a, b);
    drawLine(b, c);
    drawLine(c, d);
    drawLine(d, a);
}

void TileSelectionDrawer::DrawBounds(const platform::TileMap& map, const platform::CellBox& bounds,
                                     const LineFn& drawLine) {
    if (bounds.size.x == 0 || bounds.size.y == 0) return;
    const platform::Grid& grid = *map.grid();
    const platform::Vec3 cell = grid.cell_size;
    // The cells at the box's corners (counting backwards for a negative size).
    auto last = [](std::int32_t p, std::int32_t s) { return s > 0 ? p + s - 1 : p + s + 1; };
    const std::int32_t x0 = std::min(bounds.position.x, last(bounds.position.x, bounds.size.x));
    const std::int32_t x1 = std::max(bounds.position.x, last(bounds.position.x, bounds.size.x));
    const std::int32_t y0 = std::min(bounds.position.y, last(bounds.position.y, bounds.size.y));
    const std::int32_t y1 = std::max(bounds.position.y, last(bounds.position.y, bounds.size.y));
    const platform::Cell3 corners[] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    // The rectangle is worked out in the layout's own axes (a cell's x along x by cell_size.x)
    // and turned into local space by the grid's axis swap at the end.
    auto swapped = [&](platform::Vec3 p) {
        return grid.swap_xy ? platform::Vec3{p.y, p.x, p.z} : p;
    };
    float left = 0, right = 0, bottom = 0, top = 0;
    for (int i = 0; i < 4; ++i) {
        platform::Vec3 c = swapped(grid.cell_to_local(corners[i]));
        float l = c.x - 0.5f * cell.x, r = c.x + 0.5f * cell.x, b = c.y - 0.5f * cell.y,
              t = c.y + 0.5f * cell.y;
        left = i == 0 ? l : std::min(left, l);
        right = i == 0 ? r : std::max(right, r);
        bottom = i == 0 ? b : std::min(bottom, b);
        top = i == 0 ? t : std::max(top, t);
    }
    // Hexagonal rows other than the corner rows may be shifted the other way: widen to both.
    if (grid.layout == platform::GridLayout::Hexagonal && y1 > y0) {
        left = std::min(left, float(x0) * cell.x);
        right = std::max(right, (float(x1) + 1.5f) * cell.x);
    }
    auto world = [&](float x, float y) { return grid.local_to_world(swapped({x, y, 0})); };
    DrawRect(world(left, bottom), world(left, top), world(right, top), world(right, bottom),
             drawLine);
}

} // namespace Lorvane
