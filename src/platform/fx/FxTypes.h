#pragma once
// Registers the effect components: FloatingNumber and the area indicators.

namespace platform {

class TypeRegistry;

/// Adds the effect types to `registry`. Safe to call more than once.
void register_fx_types(TypeRegistry& registry);

} // namespace platform
