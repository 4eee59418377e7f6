#include "platform/tilemap/Grid.h"

namespace platform {

Vec3 Grid::cell_to_local(Cell3 c) const {
    if (layout == GridLayout::Hexagonal) {
        float shift = (c.y & 1) != 0 ? 0.5f : 0.0f;
        return {(float(c.x) + 0.5f + shift) * cell_size.x, (0.5f + 0.75f * float(c.y)) * cell_size.y,
                float(c.z) * cell_size.z};
    }
    return {(float(c.x) + 0.5f) * cell_size.x, (float(c.y) + 0.5f) * cell_size.y, float(c.z) * cell_size.z};
}

Vec3 Grid::local_to_world(Vec3 local) const { return position + rotation * local; }

}  // namespace platform
