/*
 * Fills a type registry with the components of each engine module by calling the modules'
 * registration functions one after another. All thirteen calls get the caller's registry, so a
 * custom one receives the same set as the global default. A new module needs both its include and
 * its call here, or its types stay out of this set.
 */
#include "platform/engine/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/fx/FxTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/nav/NavRegistration.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tilemap/TileMapTypes.h"
#include "platform/ui/UiTypes.h"

namespace platform {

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
    register_layout_types(registry);
}

} // namespace platform
