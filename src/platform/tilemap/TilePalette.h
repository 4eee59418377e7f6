#pragma once
// The process-wide list of tile assets by id. Tile maps read from text and stored models name
// tiles by id; the palette gives every id one asset, so the same id read from two files is the
// same tile (tile equality is identity). Each entry also keeps the character and colour the
// map text gave it, for printing and drawing. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/tilemap/Tile.h"

namespace platform {

/// How one tile id is written and drawn.
struct TileLegendEntry {
    std::string id;
    char symbol = '?';
    Color color = Color::white();
};

/// Tile assets by id.
class TilePalette {
public:
    /// The asset of `id`; the first call for an id makes it with this symbol and colour, later
    /// calls return the same asset (and keep the first symbol and colour).
    static TileRef register_tile(const TileLegendEntry& entry);
    /// The asset of `id`, if one was registered.
    static std::optional<TileRef> find(const std::string& id);
    /// The legend entry of a tile (symbol '?' and its own colour for unknown assets).
    static TileLegendEntry legend(const TileRef& tile);
};

} // namespace platform
