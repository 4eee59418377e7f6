/*
 * Answers a raycast by running the interface system's hit walk from this component's own object.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/ui/InterfaceSystem.h"

namespace platform {

Object* GraphicRaycaster::raycast(Vec2 screen) const {
    return InterfaceSystem::hit_in_tree(object(), screen);
}

} // namespace platform
