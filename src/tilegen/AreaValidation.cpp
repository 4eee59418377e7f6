/*
 * Turns the tile stacks of an area into indices of the model's unique tiles, then tests those
 * indices against the model's neighbour and border tables. ValidateArea calls ReadAreaIndices
 * first and works only on its grid. Faults are collected rather than thrown, so one pass reports
 * them all, column by column.
 */
#include "tilegen/AreaValidation.h"

#include <unordered_map>

#include "tilegen/Direction.h"

namespace Lorvane {
namespace {

const char* DirectionName(Direction d) {
    // Indexed by the number of the direction, so the order here must stay that of the Direction
    // enum.
    static const char* names[] = {"bottom",      "top",          "left",     "right",
                                  "bottom-left", "bottom-right", "top-left", "top-right"};
    return names[int(d)];
}

} // namespace

std::vector<std::int32_t> ReadAreaIndices(const std::vector<const platform::TileMap*>& layers,
                                          const platform::CellBox& area,
                                          const std::vector<LayeredTile>& tiles) {
    std::unordered_map<LayeredTile, std::int32_t, LayeredTileComparer, LayeredTileComparer> index;
    // emplace keeps the first entry, so a stack listed twice in tiles gets its lower index.
    for (std::size_t k = 0; k < tiles.size(); ++k) index.emplace(tiles[k], std::int32_t(k));
    // A negative size counts as 0 and gives an empty grid.
    const std::int32_t w = std::max(area.size.x, 0), h = std::max(area.size.y, 0);
    std::vector<std::int32_t> out(std::size_t(w) * std::size_t(h), -1);
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            // One entry per layer; a null layer leaves its entry at the default. Cells are read at
            // z 0, whatever the area's own z position.
            LayeredTile stack(std::int32_t(layers.size()));
            for (std::size_t l = 0; l < layers.size(); ++l)
                if (layers[l])
                    (*stack.tiles)[l] =
                        layers[l]->tile({area.position.x + x, area.position.y + y, 0});
            auto it = index.find(stack);
            if (it != index.end())
                out[std::size_t(x) + std::size_t(y) * std::size_t(w)] = it->second;
        }
    return out;
}

std::vector<AreaFault> ValidateArea(const std::vector<const platform::TileMap*>& layers,
                                    const platform::CellBox& area,
                                    const std::vector<LayeredTile>& tiles, const CSPConnectivity& c,
                                    const TileNamer& nameOf) {
    // An empty namer falls back to "tile k".
    auto name = [&](std::int32_t k) { return nameOf ? nameOf(k) : "tile " + std::to_string(k); };
    std::vector<AreaFault> faults;
    const std::vector<std::int32_t> idx = ReadAreaIndices(layers, area, tiles);
    const std::int32_t w = std::max(area.size.x, 0), h = std::max(area.size.y, 0);
    auto at = [&](platform::Cell p) {
        return idx[std::size_t(p.x) + std::size_t(p.y) * std::size_t(w)];
    };
    const DirectionalBools& e = c.enforceBorderConnectivity;
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            const std::int32_t a = at({x, y});
            // A cell without an index has no row in the tables, so its neighbour and border checks
            // are skipped.
            if (a < 0) {
                faults.push_back({{x, y}, "holds no unique tile of the model"});
                continue;
            }
            for (Direction d : c.Directions()) {
                platform::Cell p;
                // Cells are relative to the area, so the area's first row is passed along for
                // connectivities whose neighbours depend on the absolute row.
                if (!NeighbourPosition(c.con, d, {x, y}, area.position.y, p)) continue;
                if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
                const std::int32_t b = at(p);
                // A neighbour without an index gets its own fault when its turn comes. Pairs are
                // tested from both cells, so one bad pair can be reported twice.
                if (b >= 0 && !c.Get(d, a, b))
                    faults.push_back(
                        {{x, y},
                         name(b) + " may not stand " + DirectionName(d) + " of " + name(a)});
            }
            // The enforce flag is tested before the table is asked. A corner cell that breaks two
            // sides still gives a single fault.
            if ((e.bottom && y == 0 && !c.GetBottomBorderConnectivity(a)) ||
                (e.top && y == h - 1 && !c.GetTopBorderConnectivity(a)) ||
                (e.left && x == 0 && !c.GetLeftBorderConnectivity(a)) ||
                (e.right && x == w - 1 && !c.GetRightBorderConnectivity(a)))
                faults.push_back({{x, y}, name(a) + " may not stand on this side of the area"});
        }
    return faults;
}

} // namespace Lorvane
