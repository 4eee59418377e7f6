#pragma once
// Registration of the tilemap module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers the tile-map layer component. Safe to call more than once.
void register_tilemap_types(TypeRegistry& registry);

} // namespace platform
