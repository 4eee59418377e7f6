/*
 * Copies the component's fields into the world's Physics2D system once, on creation; later changes
 * to the fields are not forwarded from here.
 */
#include "platform/physics2d/Physics2DSettings.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"

namespace platform {

void Physics2DSettings::on_created() {
    Physics2D& phys = world().system<Physics2D>();
    if (auto p = parse_plane2d(plane)) {
        phys.set_plane(*p);
    } else {
        log_error("Physics2DSettings on '" + object().name() +
                  "': plane must be \"xy\" or \"xz\", found \"" + plane + "\"");
    }
    // Runs after a rejected plane name too, so gravity still applies.
    phys.set_gravity(gravity);
}

} // namespace platform
