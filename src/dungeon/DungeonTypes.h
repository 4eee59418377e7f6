#pragma once
// Registration of the dungeon run's component types (room and run controllers, the path-graph
// manager, the doorway trigger, the test room) with their named operations.

namespace platform {
class TypeRegistry;
}

namespace dungeon {

/// Registers the dungeon component types (and the data types they build on).
void register_dungeon_types(platform::TypeRegistry& registry);

} // namespace dungeon
