/*
 * Stores layer collisions as one bit mask per layer, all on at first; set writes both rows, so
 * argument order does not matter, and out-of-range layers never collide.
 */
#include "platform/core/World.h"

namespace platform {

LayerMatrix::LayerMatrix() {
    for (auto& r : rows_) r = 0xffffffffu;
}

bool LayerMatrix::collides(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (rows_[a] >> b) & 1u;
}

void LayerMatrix::set(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

} // namespace platform
