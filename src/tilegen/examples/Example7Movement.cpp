/*
 * Moves first, then returns to start only when both x and y are strictly past end; one alone is
 * not enough.
 */
#include "tilegen/examples/Example7Movement.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Lorvane {

void Example7Movement::late_update() {
    platform::Object& o = object();
    o.translate(move * (speed * world().clock().delta()));
    platform::Vec3 p = o.position();
    if (p.x > end.x && p.y > end.y) o.set_position(start);
}

} // namespace Lorvane
