// Tile-map text: any bytes read as a map or give a TileMapTextError naming the file, and a map
// that was read writes a text (or refuses to, plainly) that reads back.
#include "FuzzSupport.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/tilemap/TileMapText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::TileMapDocument doc =
            platform::parse_tile_map_text(fuzz::as_text(data, size), "fuzzed.tilemap");
        // What was read is usable: each layer knows its bounds and its corner tile.
        platform::CellBox box = doc.box();
        for (const auto& layer : doc.layers) {
            (void)layer->cell_bounds();
            (void)layer->tile(box.position);
        }
        std::vector<const platform::TileMap*> layers;
        for (const auto& layer : doc.layers) layers.push_back(layer.get());
        std::string written;
        try {
            written = platform::write_tile_map_text(layers, box, doc.layout);
        } catch (const std::invalid_argument&) {
            return 0;
        }
        try {
            (void)platform::parse_tile_map_text(written, "written.tilemap");
        } catch (const platform::TileMapTextError&) {
            std::abort(); // the writer wrote what its reader refuses
        }
    } catch (const platform::TileMapTextError&) {}
    return 0;
}
