#pragma once
// Registers the combat library's component types, so that scene files can hold them.

namespace platform {
class TypeRegistry;
}

namespace combat {

/// Adds the dungeon unit, its weapon and the buff holder it attaches to `registry`. Safe to
/// call more than once.
void register_combat_types(platform::TypeRegistry& registry);

} // namespace combat
