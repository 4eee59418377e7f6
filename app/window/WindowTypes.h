#pragma once
// Registers every component type a scene may name when the program runs, headless or in the
// window: the engine modules' types and the window's own (WindowDemo).

#include "platform/core/TypeRegistry.h"

namespace app::window {

/// Registers the engine's and the window's component types (safe to call more than once).
void register_window_types(platform::TypeRegistry& registry = platform::TypeRegistry::global());

} // namespace app::window
