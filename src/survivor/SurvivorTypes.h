#pragma once
// Registration of the survivor mode's component types.

namespace platform {
class TypeRegistry;
}

namespace survivor {

/// Registers every survivor component type with its named operations.
void register_survivor_types(platform::TypeRegistry& r);

} // namespace survivor
