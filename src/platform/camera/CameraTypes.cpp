/*
 * Hands the camera module's five component classes to a type registry, one add call per class, so
 * a further class needs its own line.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void register_camera_types(TypeRegistry& registry) {
    registry.add<Camera>();
    registry.add<VirtualCamera>();
    registry.add<CameraConfiner>();
    registry.add<ImpulseSource>();
    registry.add<PostProcessVolume>();
}

} // namespace platform
