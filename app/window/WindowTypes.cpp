#include "window/WindowTypes.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Cameras.h"
#include "platform/fx/FxTypes.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Physics3D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiTypes.h"
#include "window/TileMapLayer.h"
#include "window/WindowDemo.h"

namespace app::window {

void register_window_types(platform::TypeRegistry& registry) {
    platform::register_ui_types(registry);
    platform::register_fx_types(registry);
    platform::register_render_types(registry);
    platform::register_particles_types(registry);
    platform::register_camera_types(registry);
    platform::register_audio_types(registry);
    platform::register_input_types(registry);
    platform::register_anim_types(registry);
    platform::register_physics2d_types(registry);
    platform::register_physics3d_types(registry);
    registry.add<TileMapLayer>();
    registry.add<WindowDemo>().op("clicked", &WindowDemo::clicked).op("music_volume", &WindowDemo::music_volume);
}

}  // namespace app::window
