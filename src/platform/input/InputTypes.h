#pragma once
// Registration of the input module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers OnScreenJoystick. Safe to call more than once.
void register_input_types(TypeRegistry& registry);

} // namespace platform
