/*
 * Moves the object first and then tests its new x, so the overshoot past xEnd is dropped on
 * return.
 */
#include "tilegen/examples/Example2Movement.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Lorvane {

void Example2Movement::late_update() {
    platform::Object& o = object();
    o.translate(platform::Vec3{1, 0, 0} * (speed * world().clock().delta()));
    platform::Vec3 p = o.position();
    if (p.x > xEnd) o.set_position({xStart, p.y, p.z});
}

} // namespace Lorvane
