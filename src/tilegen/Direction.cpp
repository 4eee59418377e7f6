/*
 * Computes a neighbour's cell by offset arithmetic and reports through the return value whether
 * the connectivity has that neighbour at all.
 */
#include "tilegen/Direction.h"

namespace Lorvane {

bool NeighbourPosition(Connectivity con, Direction d, platform::Cell pos, std::int32_t startY,
                       platform::Cell& out) {
    const std::int32_t x = pos.x, y = pos.y;
    switch (d) {
    // The four straight cases fill out before testing con, so callers must go by the return value
    // and not by a changed out.
    case Direction::Left:
        out = {x - 1, y};
        return con == Connectivity::FourWay || con == Connectivity::EightWay ||
               con == Connectivity::Hexagonal;
    case Direction::Right:
        out = {x + 1, y};
        return con == Connectivity::FourWay || con == Connectivity::EightWay ||
               con == Connectivity::Hexagonal;
    case Direction::Bottom:
        out = {x, y - 1};
        return con == Connectivity::FourWay || con == Connectivity::EightWay;
    case Direction::Top:
        out = {x, y + 1};
        return con == Connectivity::FourWay || con == Connectivity::EightWay;
    default:
        break;
    }
    const bool top = d == Direction::TopLeft || d == Direction::TopRight;
    const bool left = d == Direction::BottomLeft || d == Direction::TopLeft;
    const std::int32_t ny = top ? y + 1 : y - 1;
    if (con == Connectivity::EightWay) {
        out = {left ? x - 1 : x + 1, ny};
        return true;
    }
    if (con == Connectivity::Hexagonal) {
        // The parity comes from the absolute row: with startY -3 and y 2 the row is -1, odd, so
        // TopLeft of (4, 2) is (4, 3), not (3, 3).
        const bool odd = IsOddRow(startY, y);
        out = {left ? (odd ? x : x - 1) : (odd ? x + 1 : x), ny};
        return true;
    }
    return false;
}

} // namespace Lorvane
