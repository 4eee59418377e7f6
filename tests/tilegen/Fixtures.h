#pragma once
// Small example maps written as text, for the adjacency and search tests.
// Rows are listed top row first (the highest y); 'a' is tile 0, 'b' tile 1, ...; '.' is empty.

#include <string>
#include <vector>

#include "tilegen/CSPConnectivity.h"

namespace fixtures {

struct ExampleMap {
    int width = 0, height = 0;
    std::vector<int> indicies; // x + y·width, -1 empty
    platform::CellBox Bounds(int startY = 0) const { return {{0, startY, 0}, {width, height, 1}}; }
    int At(int x, int y) const { return indicies[std::size_t(x + y * width)]; }
};

inline ExampleMap Parse(const std::vector<std::string>& rowsTopFirst) {
    ExampleMap m;
    m.height = int(rowsTopFirst.size());
    m.width = m.height ? int(rowsTopFirst[0].size()) : 0;
    m.indicies.assign(std::size_t(m.width * m.height), -1);
    for (int row = 0; row < m.height; ++row) {
        int y = m.height - 1 - row;
        for (int x = 0; x < m.width; ++x) {
            char c = rowsTopFirst[std::size_t(row)][std::size_t(x)];
            m.indicies[std::size_t(x + y * m.width)] = c == '.' ? -1 : c - 'a';
        }
    }
    return m;
}

/// Learns every non-empty cell of the examples (x outer, y inner), as training does.
inline Lorvane::CSPConnectivity Learn(const std::vector<ExampleMap>& maps,
                                      Lorvane::Connectivity con, int n,
                                      Lorvane::DirectionalBools enforce = {}, int startY = 0) {
    Lorvane::CSPConnectivity c(con, n, enforce);
    Lorvane::LorvaneBuilderAdvanced adv;
    adv.connectivity = con;
    adv.enforceBorderConnectivity = enforce;
    for (const ExampleMap& m : maps)
        for (int x = 0; x < m.width; ++x)
            for (int y = 0; y < m.height; ++y)
                if (m.At(x, y) != -1)
                    c.AddToConnectivity(x, y, startY, m.At(x, y), m.Bounds(startY), m.indicies, n,
                                        adv);
    return c;
}

/// Number of true entries of a table.
inline int TrueCount(const std::vector<std::uint8_t>& table) {
    int k = 0;
    for (auto v : table) k += v != 0;
    return k;
}

} // namespace fixtures
