#pragma once
// Registration of the dungeon world pieces (portal, fall zone, floors, edges, walls, traps).

namespace platform {
class TypeRegistry;
}

namespace dungeon {

/// Registers the world pieces with their named operations.
void register_world_piece_types(platform::TypeRegistry& r);

} // namespace dungeon
