/*
 * Connects map documents to the commands, by placing their layers on an object in document order
 * and by naming layouts for messages.
 */
#include "Commands.h"
#include "platform/core/Object.h"

namespace tilegen_tool {

std::vector<platform::Handle<platform::TileMapLayer>>
AddMapLayers(platform::Object& object, const platform::TileMapDocument& doc) {
    std::vector<platform::Handle<platform::TileMapLayer>> out;
    for (const auto& map : doc.layers) {
        auto& layer = object.add_component<platform::TileMapLayer>();
        layer.map = map;
        out.push_back(&layer);
    }
    return out;
}

const char* LayoutName(platform::GridLayout layout) {
    // Every layout other than hexagonal is named rectangular.
    return layout == platform::GridLayout::Hexagonal ? "hexagonal" : "rectangular";
}

} // namespace tilegen_tool
