#pragma once
// Limits on the cell boxes the generator and the builder work on. A box comes from outside
// input (scene files, the tool's arguments), and every cell of it costs a candidate set and the
// predictor's grids, so a box is refused when its cells do not all have 32-bit coordinates, when
// a size is negative, or when it holds more cells than a run can afford.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tilemap/Cell.h"

namespace Lorvane {

/// The most cells along x or y of an area to fill or an example's bounds.
inline constexpr std::int32_t kMaxAreaSide = 4096;
/// The most cells of an area to fill or an example's bounds (1024 × 1024).
inline constexpr std::int64_t kMaxAreaCells = 1 << 20;

/// Why `box` cannot be worked on (x and y sizes 0 to kMaxAreaSide, at most kMaxAreaCells
/// cells, z size 0 or 1, every cell's coordinates within 32 bits), or nothing when it can.
std::optional<std::string> AreaProblem(const platform::CellBox& box);

} // namespace Lorvane
