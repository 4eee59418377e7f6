/*
 * Picks a debug colour, then passes each layer's map and a cell box to TileSelectionDrawer, whose
 * edges come back through DrawLine as debug lines. The colour is set before the loops because
 * DrawLine passes only end points.
 */
#include "tilegen/examples/TileSelectionOutline.h"

#include "platform/log/DebugDraw.h"
#include "tilegen/LorvaneBuilder.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/examples/TileSelectionDrawer.h"

namespace Lorvane {

void TileSelectionOutline::DrawLine(platform::Vec3 from, platform::Vec3 to) {
    platform::draw_debug_line(from, to);
}

void TileSelectionOutline::DrawBounds(const platform::TileMap& map,
                                      const platform::CellBox& bounds) {
    TileSelectionDrawer::DrawBounds(map, bounds, &TileSelectionOutline::DrawLine);
}

void DrawSelectedBuilder(const LorvaneBuilder& builder) {
    platform::set_debug_color({1, 0, 0, 1});
    for (const GeneratorMap& m : builder.buildMaps) {
        platform::CellBox b = builder.GetBoundsOfBuildMap(m);
        for (const auto& layer : m.mapLayers)
            if (layer) TileSelectionOutline::DrawBounds(*layer->map, b);
    }
}

void DrawSelectedGenerator(LorvaneGenerator& generator) {
    // Returning here also leaves boundsToFill unchanged when there are no target layers.
    if (generator.mapToFill.empty()) return;
    platform::set_debug_color({0, 0, 1, 1});
    // The outline depends only on x and y, so this matters to later readers of the field.
    if (generator.boundsToFill.size.z == 0) generator.boundsToFill.size.z = 1;
    for (const auto& layer : generator.mapToFill)
        if (layer) TileSelectionOutline::DrawBounds(*layer->map, generator.boundsToFill);
}

} // namespace Lorvane
