/*
 * Adds WindowDemo to the registry after the platform's types, binding two operation names to its
 * methods so they can be called by name.
 */
#include "window/WindowTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/engine/PlatformTypes.h"
#include "window/WindowDemo.h"

namespace app::window {

void register_window_types(platform::TypeRegistry& registry) {
    platform::register_platform_types(registry);
    registry.add<WindowDemo>()
        .op("clicked", &WindowDemo::clicked)
        .op("music_volume", &WindowDemo::music_volume);
}

} // namespace app::window
