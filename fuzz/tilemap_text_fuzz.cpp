// Tile-map text: any bytes read as a map or give a TileMapTextError naming the file.
#include "FuzzSupport.h"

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
    } catch (const platform::TileMapTextError&) {}
    return 0;
}
