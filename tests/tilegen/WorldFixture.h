#pragma once
// A world with tile layers made from map texts, and helpers that build a generator from
// examples through the real builder.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tilemap/TileMapLayer.h"
#include "platform/tilemap/TileMapText.h"
#include "tilegen/LorvaneBuilder.h"
#include "tilegen/LorvaneGenerator.h"

namespace tgworld {

using Layers = std::vector<platform::Handle<platform::TileMapLayer>>;

/// A map text with one legend and the given layers (rows top first).
inline std::string MapText(const std::string& legend,
                           const std::vector<std::vector<std::string>>& layers) {
    std::string s = "tilemap 1\n" + legend;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        s += "layer l" + std::to_string(l) + "\n";
        for (const std::string& row : layers[l]) s += row + "\n";
    }
    return s;
}

/// Tile layers on a new object of `world`, one per layer of the document.
inline Layers AddLayers(platform::World& world, const platform::TileMapDocument& doc,
                        const std::string& name = "map") {
    platform::Object& o = world.create_object(name);
    Layers out;
    for (const auto& map : doc.layers) {
        auto& layer = o.add_component<platform::TileMapLayer>();
        layer.map = map;
        out.push_back(&layer);
    }
    return out;
}

/// Empty tile layers (one shared grid) on a new object.
inline Layers EmptyLayers(platform::World& world, int count, const std::string& name = "target") {
    platform::Object& o = world.create_object(name);
    auto grid = std::make_shared<platform::Grid>();
    Layers out;
    for (int l = 0; l < count; ++l) {
        auto& layer = o.add_component<platform::TileMapLayer>();
        layer.map = std::make_shared<platform::TileMap>(grid);
        out.push_back(&layer);
    }
    return out;
}

/// An example map entry over the given layers.
inline Lorvane::GeneratorMap Example(const Layers& layers, float commonality = 1.0f) {
    Lorvane::GeneratorMap m;
    m.mapLayers = layers;
    m.commonality = commonality;
    return m;
}

/// Builds (and trains for `epochs`) a generator from the examples on a new object; returns it
/// with its builder waited for.
inline Lorvane::LorvaneGenerator& BuildGenerator(platform::World& world,
                                                 const std::vector<Layers>& examples, int epochs,
                                                 Lorvane::LorvaneBuilderAdvanced advanced = {},
                                                 int radius = 1) {
    platform::Object& o = world.create_object("builder");
    auto& b = o.add_component<Lorvane::LorvaneBuilder>();
    for (const Layers& e : examples) b.buildMaps.push_back(Example(e));
    b.epochs = epochs;
    b.neighborhoodRadius = radius;
    b.advanced = advanced;
    b.Build();
    b.WaitForBuild();
    return *o.get_component<Lorvane::LorvaneGenerator>();
}

} // namespace tgworld
