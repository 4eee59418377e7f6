#pragma once
// The headless run's word on the tile-map scenes: how many generators the world holds and how
// many cells of their areas hold one of their model's tiles, so a run without a window still
// shows whether generation worked.

#include <string>

#include "platform/core/World.h"

namespace Lorvane {

/// "tile maps: 1 generator, 960 of 960 cells filled" (empty when there is no generator).
std::string TileMapSummary(const platform::World& world);

} // namespace Lorvane
