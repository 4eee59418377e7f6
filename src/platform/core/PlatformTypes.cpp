#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Cameras.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/FxTypes.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/nav/NavRegistration.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Physics3D.h"
#include "platform/render/Renderer.h"
#include "platform/tilemap/TileMapLayer.h"
#include "platform/ui/UiTypes.h"

namespace platform {

// The engine's own component types, module by module, so that scene files can name them.
// Registering twice gives the same entries, so callers may call this as often as they like.
void register_platform_types(TypeRegistry& registry) {
    register_physics2d_types(registry);
    register_physics3d_types(registry);
    register_camera_types(registry);
    register_nav_types(registry);
    register_anim_types(registry);
    register_particles_types(registry);
    register_render_types(registry);
    register_tilemap_types(registry);
    register_audio_types(registry);
    register_input_types(registry);
    register_ui_types(registry);
    register_fx_types(registry);
}

} // namespace platform
