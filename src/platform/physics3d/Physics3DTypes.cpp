/*
 * Adds the three collider components and the 3D body component to the given registry, and does
 * nothing else.
 */
#include "platform/physics3d/Physics3DTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics3d/Collider3D.h"

namespace platform {

void register_physics3d_types(TypeRegistry& registry) {
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<BoxCollider>();
    registry.add<Rigidbody3D>();
}

} // namespace platform
