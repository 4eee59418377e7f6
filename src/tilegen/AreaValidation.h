#pragma once
// Checks a filled area against a model's learnt tables: every cell must hold one of the unique
// tiles (its stack on all layers), every pair of neighbours must be a pair the tables allow,
// and every cell on an enforced side must be allowed on that side.

#include <functional>
#include <string>
#include <vector>

#include "platform/tilemap/TileMap.h"
#include "tilegen/CSPConnectivity.h"
#include "tilegen/LayeredTile.h"

namespace Lorvane {

/// One fault of an area.
struct AreaFault {
    platform::Cell cell; ///< area-relative
    std::string what;
};

/// The unique index of each cell (x + y·w), -1 where the stack is not a unique tile.
std::vector<std::int32_t> ReadAreaIndices(const std::vector<const platform::TileMap*>& layers,
                                          const platform::CellBox& area,
                                          const std::vector<LayeredTile>& tiles);
/// How a fault names unique tile k (by default "tile k").
using TileNamer = std::function<std::string(std::int32_t)>;
/// Every fault of the area (empty when it is valid).
std::vector<AreaFault> ValidateArea(const std::vector<const platform::TileMap*>& layers,
                                    const platform::CellBox& area,
                                    const std::vector<LayeredTile>& tiles,
                                    const CSPConnectivity& connectivity,
                                    const TileNamer& nameOf = {});

} // namespace Lorvane
