/*
 * Builds, reads and compares stacks of tiles, treating a missing array as a stack of zero layers.
 */
#include "tilegen/LayeredTile.h"

namespace Lorvane {

LayeredTile::LayeredTile(std::int32_t layerCount)
    : tiles(std::make_shared<std::vector<platform::TileRef>>(
          layerCount > 0 ? std::size_t(layerCount) : 0)) {}

platform::TileRef LayeredTile::Layer(std::int32_t l) const {
    if (!tiles || l < 0 || l >= LayerCount()) return {};
    return (*tiles)[std::size_t(l)];
}

bool LayeredTile::IsEmpty() const {
    if (!tiles) return true;
    for (const auto& t : *tiles)
        if (!t.is_null()) return false;
    return true;
}

bool LayeredTile::Equals(const LayeredTile& x, const LayeredTile& y) {
    // Equal counts also guard the loop: a null array counts 0 layers, so neither array is
    // dereferenced when one is missing.
    if (x.LayerCount() != y.LayerCount()) return false;
    for (std::int32_t l = 0; l < x.LayerCount(); ++l)
        if (!((*x.tiles)[std::size_t(l)] == (*y.tiles)[std::size_t(l)])) return false;
    return true;
}

std::int32_t LayeredTile::GetHashCode(const LayeredTile& obj) {
    std::int32_t h = 0;
    if (!obj.tiles) return h;
    // XOR ignores order, so stacks with swapped layers share a hash and rely on Equals.
    for (const auto& t : *obj.tiles) h ^= t.hash();
    return h;
}

} // namespace Lorvane
