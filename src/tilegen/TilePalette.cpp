/*
 * Keeps one table from tile id to tile and legend entry, shared by the three methods. The first
 * registration of an id wins: later ones get the existing tile back, and their symbol and color
 * are dropped.
 */
#include "tilegen/TilePalette.h"

#include <map>

namespace Lorvane {
namespace {

struct Entry {
    TileLegendEntry legend;
    platform::TileRef tile;
};

std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

}  // namespace

platform::TileRef TilePalette::Register(const TileLegendEntry& entry) {
    auto& all = Entries();
    auto it = all.find(entry.id);
    if (it != all.end()) return it->second.tile;
    platform::TileRef tile = platform::TileRef::make(entry.id, entry.color);
    all.emplace(entry.id, Entry{entry, tile});
    return tile;
}

std::optional<platform::TileRef> TilePalette::Find(const std::string& id) {
    auto& all = Entries();
    auto it = all.find(id);
    if (it == all.end()) return std::nullopt;
    return it->second.tile;
}

TileLegendEntry TilePalette::Legend(const platform::TileRef& tile) {
    if (!tile) return {"", '.', platform::Color::white()};
    auto& all = Entries();
    auto it = all.find(tile->id());
    // A tile that shares a registered id but is not the registered tile falls through to '?' with
    // its own color.
    if (it != all.end() && it->second.tile == tile) return it->second.legend;
    return {tile->id(), '?', tile->color()};
}

}  // namespace Lorvane
