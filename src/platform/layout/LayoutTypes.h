#pragma once
// Registration of the dungeon-layout module's component types, so that scene files can name
// them.

namespace platform {

class TypeRegistry;

/// Registers DungeonLayout and RoomTile. Safe to call more than once.
void register_layout_types(TypeRegistry& registry);

} // namespace platform
