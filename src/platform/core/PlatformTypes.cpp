#include "platform/core/TypeRegistry.h"

namespace platform {

// The engine's own component types. Each engine module that defines components registers them
// here with registry.add<Type>() (and .op(...) for their named operations). Registering twice
// gives the same entries, so callers may call this as often as they like.
void register_platform_types(TypeRegistry& registry) { (void)registry; }

}  // namespace platform
