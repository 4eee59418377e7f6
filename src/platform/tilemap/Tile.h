#pragma once
// Tile assets and references to them.
// A Tile is an immutable asset (a stable id used when maps are saved, and a colour for the
// viewer). Code holds tiles through TileRef, a shared reference whose null value means "no
// tile". Two references are equal when they point at the same asset (identity, not id), and
// hash() is derived from that identity, so it is stable within one process run only; use
// id() for anything that is persisted.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vec.h"

namespace platform {

/// One tile asset.
class Tile {
public:
    Tile(std::string id, Color color = Color::white()) : id_(std::move(id)), color_(color) {}
    /// The stable id for persistence.
    const std::string& id() const { return id_; }
    /// The tile's colour in the viewer.
    Color color() const { return color_; }

private:
    std::string id_;
    Color color_;
};

/// A reference to a tile asset, or null for no tile.
class TileRef {
public:
    /// The null reference (no tile).
    TileRef() = default;
    explicit TileRef(std::shared_ptr<const Tile> tile) : tile_(std::move(tile)) {}
    /// A reference to a new asset with this id and colour.
    static TileRef make(std::string id, Color color = Color::white()) {
        return TileRef(std::make_shared<const Tile>(std::move(id), color));
    }

    /// True when the reference is null.
    bool is_null() const { return tile_ == nullptr; }
    explicit operator bool() const { return tile_ != nullptr; }
    /// The asset, or nullptr.
    const Tile* get() const { return tile_.get(); }
    const Tile* operator->() const { return tile_.get(); }

    /// Identity: the same asset (two nulls are equal).
    bool operator==(const TileRef& o) const { return tile_ == o.tile_; }
    /// A 32-bit hash of the identity, stable within the process; 0 for null.
    std::int32_t hash() const;

private:
    std::shared_ptr<const Tile> tile_;
};

/// Hash functor for unordered containers keyed by TileRef.
struct TileRefHash {
    std::size_t operator()(const TileRef& t) const noexcept {
        return std::size_t(std::uint32_t(t.hash()));
    }
};

} // namespace platform
