#pragma once
// An independent check of generated areas: neighbour offsets written out again here (not
// taken from the library), the pairs seen in an example map, and a validation of every
// neighbouring pair of a result read back from the tile maps.

#include <set>
#include <tuple>
#include <vector>

#include "Fixtures.h"
#include "platform/tilemap/TileMap.h"
#include "tilegen/LayeredTile.h"

namespace checker {

struct Offset {
    int dir, dx, dy;
};

/// Neighbour offsets of a cell; dir numbers are the checker's own.
inline std::vector<Offset> Offsets(Lorvane::Connectivity con, bool oddRow) {
    switch (con) {
    case Lorvane::Connectivity::FourWay:
        return {{0, 0, -1}, {1, 0, 1}, {2, -1, 0}, {3, 1, 0}};
    case Lorvane::Connectivity::EightWay:
        return {{0, 0, -1},  {1, 0, 1},  {2, -1, 0}, {3, 1, 0},
                {4, -1, -1}, {5, 1, -1}, {6, -1, 1}, {7, 1, 1}};
    case Lorvane::Connectivity::Hexagonal:
        if (oddRow) return {{2, -1, 0}, {3, 1, 0}, {4, 0, -1}, {5, 1, -1}, {6, 0, 1}, {7, 1, 1}};
        return {{2, -1, 0}, {3, 1, 0}, {4, -1, -1}, {5, 0, -1}, {6, -1, 1}, {7, 0, 1}};
    }
    return {};
}

using Pairs = std::set<std::tuple<int, int, int>>; // (dir, tile, neighbour)

/// Every (direction, tile, neighbour) that the examples show.
inline Pairs SeenPairs(const std::vector<fixtures::ExampleMap>& maps, Lorvane::Connectivity con,
                       int startY = 0) {
    Pairs seen;
    for (const auto& m : maps)
        for (int x = 0; x < m.width; ++x)
            for (int y = 0; y < m.height; ++y) {
                int a = m.At(x, y);
                if (a < 0) continue;
                for (Offset o : Offsets(con, ((startY + y) % 2 + 2) % 2 == 1)) {
                    int X = x + o.dx, Y = y + o.dy;
                    if (X < 0 || Y < 0 || X >= m.width || Y >= m.height || m.At(X, Y) < 0) continue;
                    seen.insert({o.dir, a, m.At(X, Y)});
                }
            }
    return seen;
}

/// Reads an area back from the layers: the unique index of each cell, -1 when no unique tile
/// matches its stack.
inline std::vector<int> ReadBack(const std::vector<platform::TileMap*>& layers,
                                 const platform::CellBox& area,
                                 const std::vector<Lorvane::LayeredTile>& tiles) {
    std::vector<int> out(std::size_t(area.size.x * area.size.y), -1);
    for (int x = 0; x < area.size.x; ++x)
        for (int y = 0; y < area.size.y; ++y) {
            Lorvane::LayeredTile stack(int(layers.size()));
            for (std::size_t l = 0; l < layers.size(); ++l)
                (*stack.tiles)[l] = layers[l]->tile({area.position.x + x, area.position.y + y, 0});
            for (std::size_t k = 0; k < tiles.size(); ++k)
                if (Lorvane::LayeredTile::Equals(stack, tiles[k]))
                    out[std::size_t(x + y * area.size.x)] = int(k);
        }
    return out;
}

/// The number of cells that are unfilled or stand next to a neighbour the examples never show.
inline int Violations(const std::vector<int>& result, const platform::CellBox& area,
                      Lorvane::Connectivity con, const Pairs& seen) {
    int bad = 0;
    const int w = area.size.x, h = area.size.y;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            int a = result[std::size_t(x + y * w)];
            if (a < 0) {
                ++bad;
                continue;
            }
            for (Offset o : Offsets(con, ((area.position.y + y) % 2 + 2) % 2 == 1)) {
                int X = x + o.dx, Y = y + o.dy;
                if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
                int b = result[std::size_t(X + Y * w)];
                if (b >= 0 && !seen.count({o.dir, a, b})) ++bad;
            }
        }
    return bad;
}

/// The number of cells on an enforced side of the area holding a tile that no example shows on
/// that side.
inline int EdgeViolations(const std::vector<int>& result, const platform::CellBox& area,
                          const std::vector<fixtures::ExampleMap>& maps,
                          Lorvane::DirectionalBools enforce) {
    std::set<int> top, bottom, left, right;
    for (const auto& m : maps)
        for (int x = 0; x < m.width; ++x)
            for (int y = 0; y < m.height; ++y) {
                int t = m.At(x, y);
                if (t < 0) continue;
                if (y == 0) bottom.insert(t);
                if (y == m.height - 1) top.insert(t);
                if (x == 0) left.insert(t);
                if (x == m.width - 1) right.insert(t);
            }
    int bad = 0;
    const int w = area.size.x, h = area.size.y;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            int t = result[std::size_t(x + y * w)];
            if (enforce.bottom && y == 0 && !bottom.count(t)) ++bad;
            if (enforce.top && y == h - 1 && !top.count(t)) ++bad;
            if (enforce.left && x == 0 && !left.count(t)) ++bad;
            if (enforce.right && x == w - 1 && !right.count(t)) ++bad;
        }
    return bad;
}

} // namespace checker
