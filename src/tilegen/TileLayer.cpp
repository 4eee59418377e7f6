/*
 * Fills a component's map with one layer of a parsed map text, on creation if a source is set or
 * on a direct call to Load.
 */
#include "tilegen/TileLayer.h"

#include <stdexcept>

#include "platform/assets/TextAsset.h"
#include "platform/tilemap/TileMapText.h"

namespace Lorvane {

void TileLayer::on_created() {
    if (!source.empty()) Load(source.path);
}

void TileLayer::Load(const std::string& path) {
    platform::AssetRef ref{path};
    platform::TileMapDocument doc = platform::parse_tile_map_text(platform::read_text_asset(ref), path);
    // Tested before map is replaced, so a bad index leaves the old map in place.
    if (layer < 0 || std::size_t(layer) >= doc.layers.size())
        throw platform::TileMapTextError(path, 0, "no layer " + std::to_string(layer) + " (the file has " +
                                            std::to_string(doc.layers.size()) + ")");
    map = doc.layers[std::size_t(layer)];
}

}  // namespace Lorvane
