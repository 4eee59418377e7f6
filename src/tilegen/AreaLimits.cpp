/*
 * Decides whether a cell box is small enough and placed so that it can be worked on, and words the
 * reason when it is not. The checks run in order and the first failure is reported. An empty box
 * passes.
 */
#include "tilegen/AreaLimits.h"

#include <climits>

namespace Lorvane {
namespace {

/// True when position + size stays within the 32-bit range (the exclusive maximum included).
bool FitsIn32Bits(std::int32_t position, std::int32_t size) {
    // The sum is taken in 64 bits because it could overflow in 32. Position 2147483640 with size 7
    // ends at 2147483647 and fits; size 8 does not.
    const std::int64_t end = std::int64_t(position) + std::int64_t(size);
    return end >= INT32_MIN && end <= INT32_MAX;
}

} // namespace

std::optional<std::string> AreaProblem(const platform::CellBox& box) {
    const platform::Cell3& s = box.size;
    if (s.x < 0 || s.y < 0 || s.x > kMaxAreaSide || s.y > kMaxAreaSide)
        return "the size " + std::to_string(s.x) + " x " + std::to_string(s.y) + " must be 0 to " +
               std::to_string(kMaxAreaSide) + " cells along x and y";
    // The sides are known to be 0 to 4096 here, so the product is not negative. 4096 x 256 is
    // exactly the limit and passes.
    if (std::int64_t(s.x) * s.y > kMaxAreaCells)
        return "the area holds " + std::to_string(std::int64_t(s.x) * s.y) + " cells, more than " +
               std::to_string(kMaxAreaCells);
    if (s.z < 0 || s.z > 1)
        return "the z size " + std::to_string(s.z) + " must be 0 or 1 (one layer of cells)";
    if (!FitsIn32Bits(box.position.x, s.x) || !FitsIn32Bits(box.position.y, s.y) ||
        !FitsIn32Bits(box.position.z, s.z))
        return "the area reaches beyond the 32-bit cell coordinates";
    return std::nullopt;
}

} // namespace Lorvane
