#pragma once
// A scene component holding one tile-map layer, so that generators and builders can name the
// layers they read and fill. The layer may be loaded from a map text (content/tilegen/...):
// `source` names the file and `layer` which of its layers to take. Each layer reads the file on
// its own, so layers loaded from the same file have equal grids, not one shared grid.

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/tilemap/TileMap.h"

namespace Lorvane {

/// One tile map of a multi-layer map.
class TileLayer : public platform::Component {
    PLATFORM_COMPONENT(TileLayer)
public:
    /// Map text to load the layer from when the component is created (empty: start empty).
    platform::AssetRef source;
    /// Which layer of `source` to take.
    std::int32_t layer = 0;

    /// The layer's tiles (shared by copies of the component).
    std::shared_ptr<platform::TileMap> map = std::make_shared<platform::TileMap>();

    void reflect(platform::Visitor& v) override {
        visit(v, "source", source);
        visit(v, "layer", layer);
    }
    /// Loads `source` when set; a bad file or layer raises an error naming the file.
    void on_created() override;
    /// Loads layer `layer` of the map file at `path` into this component.
    void Load(const std::string& path);
};

}  // namespace Lorvane
