#pragma once
// Grid connectivity of the generator's adjacency tables (stored values, do not renumber).

#include <cstdint>

namespace Lorvane {

/// Which neighbours a cell has.
enum class Connectivity : std::int32_t {
    FourWay = 0,   ///< left, right, bottom, top
    EightWay = 1,  ///< the four plus the four diagonals
    Hexagonal = 2, ///< left, right and four diagonals; odd rows shifted half a cell right
};

} // namespace Lorvane
