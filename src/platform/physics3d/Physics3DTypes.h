#pragma once
// Registration of the physics3d module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers the 3D collider and body components. Safe to call more than once.
void register_physics3d_types(TypeRegistry& registry);

} // namespace platform
