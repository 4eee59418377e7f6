/*
 * Adds the six concrete renderer component types to the registry it is given; the base Renderer is
 * left out because it is not itself a component to place.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

void register_render_types(TypeRegistry& registry) {
    registry.add<MeshRenderer>();
    registry.add<SkinnedMeshRenderer>();
    registry.add<SpriteRenderer>();
    registry.add<TilemapRenderer>();
    registry.add<LineRenderer>();
    registry.add<TrailRenderer>();
}

} // namespace platform
