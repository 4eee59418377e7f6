#pragma once
// Registration of the tile-map generator's component types and their named operations.

#include "platform/core/TypeRegistry.h"

namespace Lorvane {

/// Registers the generator, builder, tile layer and example components (and the engine's
/// camera and interface types, which the example scenes place). Safe to call more than once.
void register_tilegen_types(platform::TypeRegistry& registry = platform::TypeRegistry::global());

} // namespace Lorvane
