#pragma once
// Registration of the camera module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers the camera, virtual camera, confiner, impulse and volume components. Safe to call more than once.
void register_camera_types(TypeRegistry& registry);

} // namespace platform
