/*
 * Adds the tile-map layer component to the type registry it is handed.
 */
#include "platform/tilemap/TileMapTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/tilemap/TileMapLayer.h"

namespace platform {

void register_tilemap_types(TypeRegistry& registry) {
    registry.add<TileMapLayer>();
}

} // namespace platform
