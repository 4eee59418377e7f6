#pragma once
// Registration of the navigation components (PathAgent, Seeker, AvoidanceAgent, GroundMover)
// and their named operations.

namespace platform {

class TypeRegistry;

/// Registers the navigation component types. Safe to call more than once.
void register_nav_types(TypeRegistry& registry);

} // namespace platform
