/*
 * Passes the module's two component classes to the caller's registry and keeps no state itself.
 */
#include "platform/layout/LayoutTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/layout/RoomTile.h"

namespace platform {

void register_layout_types(TypeRegistry& registry) {
    registry.add<DungeonLayout>();
    registry.add<RoomTile>();
}

} // namespace platform
