#pragma once
// Key and frame-time reading shared by the example scripts: keys come from the world's input
// system (the window, or a scripted source in tests), the frame time from the world's clock.
// A reference the scene left unset raises an error naming the component and the field, which
// ends that frame's step of the script.

#include <stdexcept>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace Lorvane {

/// True while the key is held this frame.
inline bool ExampleKeyHeld(platform::World& world, platform::Key k) {
    return world.system<platform::InputSystem>().state().key(k);
}
/// True in the frame the key went down.
inline bool ExampleKeyPressed(platform::World& world, platform::Key k) {
    return world.system<platform::InputSystem>().state().key_down(k);
}
/// Throws when a required reference is missing.
template <class H>
auto& RequireSet(const H& handle, const char* component, const char* field) {
    if (!handle) throw std::runtime_error(std::string(component) + "." + field + " is not set");
    return *handle;
}

} // namespace Lorvane
