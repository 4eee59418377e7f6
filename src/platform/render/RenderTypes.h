#pragma once
// Registration of the render module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers every renderer type. Safe to call more than once.
void register_render_types(TypeRegistry& registry);

} // namespace platform
