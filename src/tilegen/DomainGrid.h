#pragma once
// The candidate sets of every cell of a w × h area being generated (cell (x, y) at
// x + y·width). Out-of-area cells throw std::out_of_range.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tilegen/SparseSet.h"

namespace Lorvane {

/// A grid of candidate sets.
struct DomainGrid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<SparseSet> cells;

    DomainGrid() = default;
    /// Every cell holds all `capacity` tiles (full) or none.
    DomainGrid(std::int32_t w, std::int32_t h, std::int32_t capacity, bool full)
        : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h),
          cells(std::size_t(width) * std::size_t(height), SparseSet(capacity, full)) {}

    bool Inside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    SparseSet& At(std::int32_t x, std::int32_t y) { return cells[Index(x, y)]; }
    const SparseSet& At(std::int32_t x, std::int32_t y) const { return cells[Index(x, y)]; }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        if (!Inside(x, y))
            throw std::out_of_range("DomainGrid: cell (" + std::to_string(x) + ", " +
                                    std::to_string(y) + ") outside the area");
        return std::size_t(x) + std::size_t(y) * std::size_t(width);
    }
};

} // namespace Lorvane
