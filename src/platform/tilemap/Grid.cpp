/*
 * Turns cell coordinates into centre points, first in layout space, then with the optional axis
 * swap, then in the world.
 */
#include "platform/tilemap/Grid.h"

namespace platform {

namespace {

Vec3 layout_point(GridLayout layout, Vec3 size, Cell3 c) {
    if (layout == GridLayout::Hexagonal) {
        // The low bit is also set for negative odd rows: with unit cells, (2, -1) lands at x 3, y
        // -0.25.
        float shift = (c.y & 1) != 0 ? 0.5f : 0.0f;
        return {(float(c.x) + 0.5f + shift) * size.x, (0.5f + 0.75f * float(c.y)) * size.y,
                float(c.z) * size.z};
    }
    return {(float(c.x) + 0.5f) * size.x, (float(c.y) + 0.5f) * size.y, float(c.z) * size.z};
}

} // namespace

Vec3 Grid::cell_to_local(Cell3 c) const {
    Vec3 p = layout_point(layout, cell_size, c);
    return swap_xy ? Vec3{p.y, p.x, p.z} : p;
}

Vec3 Grid::local_to_world(Vec3 local) const {
    return position + rotation * local;
}

} // namespace platform
