/*
 * Adds the physics2d component types to a registry in one function; a new collider type needs its
 * own line here before scene files can name it.
 */
#include "platform/physics2d/Physics2DTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2DSettings.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform {

void register_physics2d_types(TypeRegistry& registry) {
    registry.add<Rigidbody2D>();
    registry.add<CircleCollider2D>();
    registry.add<BoxCollider2D>();
    registry.add<CapsuleCollider2D>();
    registry.add<PolygonCollider2D>();
    registry.add<Physics2DSettings>();
}

} // namespace platform
