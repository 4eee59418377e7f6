#pragma once
// The engine's own component types, every module's, so that scene files can name them. This is
// the top of the engine's module order: each module registers its types from its own
// registration header (anim/AnimTypes.h, ui/UiTypes.h, nav/NavRegistration.h, ...), and only this function gathers them.

#include "platform/core/TypeRegistry.h"

namespace platform {

/// Registers every engine module's component types. Safe to call more than once.
void register_platform_types(TypeRegistry& registry = TypeRegistry::global());

} // namespace platform
