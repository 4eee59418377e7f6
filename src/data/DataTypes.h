#pragma once
// Registers the data library's component types and their named operations (the ones scene
// buttons, sliders and clip events call), the combat library's types, and the engine's widget
// and input types they use.

namespace platform {
class TypeRegistry;
}

namespace data {

/// Adds every data component type to `registry`. Safe to call more than once.
void register_data_types(platform::TypeRegistry& registry);

} // namespace data
