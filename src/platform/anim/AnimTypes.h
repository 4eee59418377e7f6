#pragma once
// Registration of the anim module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers the clip player and the animator, with their named operations. Safe to call more than once.
void register_anim_types(TypeRegistry& registry);

} // namespace platform
