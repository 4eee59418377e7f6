#pragma once
// One example map of a build: its layers, how often it is picked, and its area.

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Reflect.h"
#include "platform/tilemap/Cell.h"
#include "platform/tilemap/TileMapLayer.h"
#include "tilegen/CellBoxFields.h"

namespace Lorvane {

/// An example map.
struct GeneratorMap {
    /// One tile map per layer, all on the same grid.
    std::vector<platform::Handle<platform::TileMapLayer>> mapLayers;
    /// Relative pick frequency (its share is commonality / the sum over all examples).
    float commonality = 1.0f;
    /// Use `bounds` instead of the layers' extent.
    bool manualBounds = false;
    platform::CellBox bounds;

    void reflect(platform::Visitor& v) {
        visit(v, "mapLayers", mapLayers);
        visit(v, "commonality", commonality);
        visit(v, "manualBounds", manualBounds);
        VisitCellBox(v, "bounds", bounds);
    }
};

} // namespace Lorvane
