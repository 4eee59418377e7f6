#pragma once
// Registration of the survivor screens' component types and their scene-callable operations.

namespace platform {
class TypeRegistry;
}

namespace survivor {

/// Registers the screens, their widgets and the scene components of characters and clusters.
void register_screen_types(platform::TypeRegistry& r);

} // namespace survivor
