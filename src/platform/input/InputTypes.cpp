/*
 * Makes the on-screen joystick known to the type registry as a component.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/OnScreenJoystick.h"

namespace platform {

void register_input_types(TypeRegistry& registry) {
    registry.add<OnScreenJoystick>();
}

} // namespace platform
