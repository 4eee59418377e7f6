#pragma once
// Selection outlines of builders and generators, drawn through the engine's debug lines (the
// dev viewer shows them; tests capture them). The builder outlines every example's area on
// each of its layers in red; the generator outlines its area on each target layer in blue,
// first turning a z size of 0 into 1 (this writes the generator's field).

#include "platform/tilemap/TileMap.h"

namespace Lorvane {

class LorvaneBuilder;
class LorvaneGenerator;

/// Box outlines through the debug-line drawing.
class TileSelectionOutline {
public:
    /// Outlines `bounds` on `map` in the current debug colour.
    static void DrawBounds(const platform::TileMap& map, const platform::CellBox& bounds);
    /// One line in the current debug colour.
    static void DrawLine(platform::Vec3 from, platform::Vec3 to);
};

/// What a selected builder draws.
void DrawSelectedBuilder(const LorvaneBuilder& builder);
/// What a selected generator draws.
void DrawSelectedGenerator(LorvaneGenerator& generator);

} // namespace Lorvane
