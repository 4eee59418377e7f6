#pragma once
// Puts a tile map into the scene for the window to draw: the engine's TileMap is a plain class,
// so this component holds one on an object (code sets `map`, or a scene file gives `rows` and
// `palette`). It is drawn with the TilemapRenderer on the same object when there is one (its
// sorting order and tint) and at order 0 otherwise. Each tile is a filled cell in its tile's
// colour times the map's and the renderer's tints, placed by the map's grid in the object's
// frame (cell centres from Grid::cell_to_local, x-y plane of the object).
// Scene form: `rows` are texts read top row first, one character a cell: '.' or ' ' is empty,
// a digit or letter picks palette entry 0-9 / 10-35 (a, b, ... in either case); `cell_size` is
// the cells' size in the object's units.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tilemap/TileMap.h"

namespace platform {
class TypeRegistry;
}

namespace app::window {

/// A tile map on an object.
class TileMapLayer : public platform::Component {
    PLATFORM_COMPONENT(TileMapLayer)
public:
    std::vector<std::string> rows;
    std::vector<platform::Color> palette;
    platform::Vec2 cell_size{1, 1};
    /// The map drawn; made from rows and palette on creation when code has set none.
    std::shared_ptr<platform::TileMap> map;

    void reflect(platform::Visitor& v) override {
        visit(v, "rows", rows);
        visit(v, "palette", palette);
        visit(v, "cell_size", cell_size);
    }
    void on_created() override;
    /// Builds `map` from `rows` and `palette` (characters outside the palette are skipped).
    void build_from_rows();
};

}  // namespace app::window
