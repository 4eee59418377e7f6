#pragma once
// Integer cell coordinates of tile-map grids and boxes of cells.
// A CellBox is a position (its minimum corner) and a size per axis; its maximum is exclusive,
// so a box holds the cells min.x <= x < min.x + size.x (and so on for y and z). A box with a
// size of 0 (or below) on any axis holds no cell.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// A 2D grid cell (x, y).
struct Cell {
    std::int32_t x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

/// The cell's text form "(x, y)", used by debugging texts.
std::string to_string(Cell c);

/// A 3D grid cell (x, y, z); tile maps of the game use z = 0.
struct Cell3 {
    std::int32_t x = 0, y = 0, z = 0;
    constexpr bool operator==(const Cell3&) const = default;
};

/// The cell's text form "(x, y, z)".
std::string to_string(Cell3 c);

/// A box of cells: minimum corner `position`, extent `size`, exclusive maximum.
struct CellBox {
    Cell3 position;
    Cell3 size;
    constexpr bool operator==(const CellBox&) const = default;

    /// The exclusive maximum corner (position + size).
    constexpr Cell3 max() const {
        return {position.x + size.x, position.y + size.y, position.z + size.z};
    }
    /// Number of cells (0 when any size is 0 or negative).
    constexpr std::int64_t volume() const {
        if (size.x <= 0 || size.y <= 0 || size.z <= 0) return 0;
        return std::int64_t(size.x) * size.y * size.z;
    }
    /// True when the cell lies inside the box (the sums are taken in 64 bits, so a box that
    /// ends beyond the 32-bit range still answers).
    constexpr bool contains(Cell3 c) const {
        auto in = [](std::int32_t v, std::int32_t lo, std::int32_t n) {
            return v >= lo && std::int64_t(v) < std::int64_t(lo) + n;
        };
        return in(c.x, position.x, size.x) && in(c.y, position.y, size.y) &&
               in(c.z, position.z, size.z);
    }
};

/// Hash of a 3D cell for unordered containers.
struct Cell3Hash {
    std::size_t operator()(Cell3 c) const noexcept {
        std::uint64_t h = std::uint32_t(c.x);
        h = h * 0x9E3779B97F4A7C15ull ^ std::uint32_t(c.y);
        h = h * 0x9E3779B97F4A7C15ull ^ std::uint32_t(c.z);
        return std::size_t(h ^ (h >> 29));
    }
};

} // namespace platform
