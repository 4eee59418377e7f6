#pragma once
// Registration of the physics2d module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers the 2D body, collider and scene settings components. Safe to call more than once.
void register_physics2d_types(TypeRegistry& registry);

} // namespace platform
