#pragma once
// A stack of tiles, one per layer, that the generator learns and places as one unit.
// Layer l holds the tile of the l-th tile map in the generator's layer list; a null TileRef
// means the layer has no tile in that cell.
//
// Like the value type it models, a LayeredTile holds a shared reference to its array: the
// array constructor uses the caller's array directly (no copy), and copies of a LayeredTile
// share it. Equality is by value (same length, same tile on every layer); the hash is the XOR
// of the layers' tile hashes, so a tile standing on two layers cancels itself out in the hash
// (equality still tells such stacks apart).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tilemap/Tile.h"

namespace Lorvane {

/// One tile per layer.
struct LayeredTile {
    /// The layers' tiles; a null array counts as zero layers.
    std::shared_ptr<std::vector<platform::TileRef>> tiles;

    /// Zero layers.
    LayeredTile() = default;
    /// A new array of `layerCount` empty layers.
    explicit LayeredTile(std::int32_t layerCount);
    /// Uses `array` itself as the layers (not a copy).
    explicit LayeredTile(std::shared_ptr<std::vector<platform::TileRef>> array)
        : tiles(std::move(array)) {}

    /// Number of layers.
    std::int32_t LayerCount() const { return tiles ? std::int32_t(tiles->size()) : 0; }
    /// Layer l's tile (null when l is outside the layers).
    platform::TileRef Layer(std::int32_t l) const;

    /// True when no layer holds a tile (a zero-layer tile is empty).
    bool IsEmpty() const;
    /// Same length and the same tile on every layer.
    static bool Equals(const LayeredTile& x, const LayeredTile& y);
    /// XOR of the layers' tile hashes (empty layers give 0).
    static std::int32_t GetHashCode(const LayeredTile& obj);

    bool operator==(const LayeredTile& o) const { return Equals(*this, o); }
};

/// Stateless comparer for hash maps keyed by LayeredTile; it serves both as the hash and as
/// the equality of std::unordered_map.
struct LayeredTileComparer {
    static bool Equals(const LayeredTile& x, const LayeredTile& y) {
        return LayeredTile::Equals(x, y);
    }
    static std::int32_t GetHashCode(const LayeredTile& obj) {
        return LayeredTile::GetHashCode(obj);
    }
    std::size_t operator()(const LayeredTile& t) const {
        return std::size_t(std::uint32_t(GetHashCode(t)));
    }
    bool operator()(const LayeredTile& x, const LayeredTile& y) const { return Equals(x, y); }
};

} // namespace Lorvane
