/*
 * Colours the renderers found at creation; ones added below the object later are not touched.
 */
#include "dungeon/MeshTint.h"

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace dungeon {

void MeshTint::on_created() {
    for (auto* r : object().get_components_in_children<platform::MeshRenderer>())
        r->set_color("_BaseColor", color);
}

} // namespace dungeon
