#pragma once
// Neighbour directions of a cell and where each neighbour lies.
//
// Cells are area-relative (x to the right, y upwards). FourWay and EightWay use the plain
// offsets; Hexagonal has no Bottom or Top neighbour, and its diagonals depend on the parity of
// the absolute row (area minimum y + relative y; a negative row such as -1 is odd): odd rows
// are shifted half a cell to the right, so
//   BottomLeft  even (x-1, y-1)  odd (x, y-1)      BottomRight even (x, y-1)  odd (x+1, y-1)
//   TopLeft     even (x-1, y+1)  odd (x, y+1)      TopRight    even (x, y+1)  odd (x+1, y+1)

#include <cstdint>

#include "platform/tilemap/Cell.h"
#include "tilegen/Connectivity.h"

namespace Lorvane {

/// A neighbour direction (stored values, do not renumber).
enum class Direction : std::int32_t {
    Bottom = 0,
    Top = 1,
    Left = 2,
    Right = 3,
    BottomLeft = 4,
    BottomRight = 5,
    TopLeft = 6,
    TopRight = 7,
};

/// Number of directions.
inline constexpr int kDirectionCount = 8;

/// True when the absolute row of relative row y is odd.
constexpr bool IsOddRow(std::int32_t startY, std::int32_t y) {
    return ((startY + y) & 1) != 0;
}

/// The neighbour of pos in direction d under con; false when con has no such neighbour.
/// The position is not checked against any area.
bool NeighbourPosition(Connectivity con, Direction d, platform::Cell pos, std::int32_t startY,
                       platform::Cell& out);

} // namespace Lorvane
