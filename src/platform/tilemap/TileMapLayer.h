#pragma once
// A scene component holding one tile map on an object: the layers a tile-map generator reads
// and fills, and what the window draws (with the TilemapRenderer on the same object for its
// sorting order and tint, at order 0 without one). A scene file fills it in one of two ways:
//
// - `source` + `layer`: layer `layer` of a map text (platform/tilemap/TileMapText.h). Each
//   component reads the file on its own, so layers read from one file get equal grids, not one
//   shared grid. A missing file, a bad file or a missing layer raises an error naming the file.
// - `rows` + `palette` + `cell_size`: texts read top row first, one character a cell ('.' or
//   ' ' is empty; a digit or letter picks palette entry 0-9 / 10-35, a, b, ... in either case;
//   characters beyond the palette are skipped); the bottom row is y 0, the first column x 0,
//   on a rectangular grid of `cell_size` (object units).
//
// When both are given, `source` wins: the map comes from the file, and a warning naming the
// file says that the rows were ignored. With neither, the map is left as it is (an empty map on
// a unit grid, or what code has put there); `cell_size` is used only with `rows`. Copies of the
// component share the map unless they read it again from `source` or `rows` on creation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tilemap/TileMap.h"

namespace platform {

/// One tile map on an object.
class TileMapLayer : public Component {
    PLATFORM_COMPONENT(TileMapLayer)
public:
    /// Map text to take the layer from on creation (empty: none).
    AssetRef source;
    /// Which layer of `source` to take (0 is the first).
    std::int32_t layer = 0;
    /// Rows of cells, top row first, one character a cell (used when `source` is empty).
    std::vector<std::string> rows;
    /// Colours picked by the rows' characters.
    std::vector<Color> palette;
    /// Size of a cell made from `rows`, in the object's units.
    Vec2 cell_size{1, 1};

    /// The layer's tiles.
    std::shared_ptr<TileMap> map = std::make_shared<TileMap>();

    void reflect(Visitor& v) override {
        visit(v, "source", source);
        visit(v, "layer", layer);
        visit(v, "rows", rows);
        visit(v, "palette", palette);
        visit(v, "cell_size", cell_size);
    }
    /// Fills `map` from `source`, else from `rows` when there are any.
    void on_created() override;
    /// Replaces `map` by layer `layer` of the map text at `path` (a TileMapTextError or an
    /// AssetError naming the file when it cannot).
    void load(const std::string& path);
    /// Replaces `map` by one made from `rows`, `palette` and `cell_size`.
    void build_from_rows();
};

} // namespace platform
