/*
 * Keeps one process-wide map from tile id to asset and legend entry, which registration fills and
 * both lookups read.
 */
#include "platform/tilemap/TilePalette.h"

#include <map>

namespace platform {
namespace {

struct Entry {
    TileLegendEntry legend;
    TileRef tile;
};

std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

} // namespace

TileRef TilePalette::register_tile(const TileLegendEntry& entry) {
    auto& all = Entries();
    auto it = all.find(entry.id);
    if (it != all.end()) return it->second.tile;
    TileRef tile = TileRef::make(entry.id, entry.color);
    all.emplace(entry.id, Entry{entry, tile});
    return tile;
}

std::optional<TileRef> TilePalette::find(const std::string& id) {
    auto& all = Entries();
    auto it = all.find(id);
    if (it == all.end()) return std::nullopt;
    return it->second.tile;
}

TileLegendEntry TilePalette::legend(const TileRef& tile) {
    if (!tile) return {"", '.', Color::white()};
    auto& all = Entries();
    auto it = all.find(tile->id());
    // The id alone is not enough: a tile made elsewhere with a registered id is a different asset,
    // so it gets the '?' entry below.
    if (it != all.end() && it->second.tile == tile) return it->second.legend;
    return {tile->id(), '?', tile->color()};
}

} // namespace platform
