/*
 * Holds which unique tiles may stand next to each other, and which may stand on an enforced side,
 * as byte tables. The constructor sizes the tables, AddToConnectivity fills them from one example
 * cell at a time, and Get and Edge read them. Learning only ever writes 1, so the order of cells
 * does not matter and seeing a pair again changes nothing. Tables that the connectivity or the
 * enforce flags do not call for stay empty, and a lookup in one throws. GetLCVHeuristic and
 * TileBits derive their results from the neighbour tables.
 */
#include "tilegen/CSPConnectivity.h"

#include <stdexcept>
#include <string>

namespace Lorvane {
namespace {

using D = Direction;
const std::vector<Direction> kFourWay{D::Bottom, D::Top, D::Left, D::Right};
const std::vector<Direction> kEightWay{D::Bottom,     D::Top,         D::Left,    D::Right,
                                       D::BottomLeft, D::BottomRight, D::TopLeft, D::TopRight};
const std::vector<Direction> kHexagonal{D::Left,        D::Right,   D::BottomLeft,
                                        D::BottomRight, D::TopLeft, D::TopRight};
const std::vector<Direction> kNone{};
// The order in which a hexagonal cell learns its neighbours.
const std::vector<Direction> kHexagonalLearning{D::Left,       D::Right,    D::BottomRight,
                                                D::BottomLeft, D::TopRight, D::TopLeft};
const std::vector<std::uint8_t> kAbsent{};

} // namespace

// A negative tile count becomes 0. Each direction in use gets n x n zeros, so 100 tiles cost
// 10,000 bytes per direction. Border tables are sized only for the sides enforced here.
CSPConnectivity::CSPConnectivity(Connectivity c, std::int32_t n, DirectionalBools enforce)
    : con(c), uniqueCount(n < 0 ? 0 : n), enforceBorderConnectivity(enforce) {
    const std::size_t pairs = std::size_t(uniqueCount) * std::size_t(uniqueCount);
    for (Direction d : Directions()) MutableTable(d).assign(pairs, 0);
    const std::size_t tiles = std::size_t(uniqueCount);
    if (enforce.top) topBorderConnectivity.assign(tiles, 0);
    if (enforce.bottom) bottomBorderConnectivity.assign(tiles, 0);
    if (enforce.left) leftBorderConnectivity.assign(tiles, 0);
    if (enforce.right) rightBorderConnectivity.assign(tiles, 0);
}

const std::vector<Direction>& CSPConnectivity::Directions() const {
    switch (con) {
    case Connectivity::FourWay:
        return kFourWay;
    case Connectivity::EightWay:
        return kEightWay;
    case Connectivity::Hexagonal:
        return kHexagonal;
    }
    // Reached when con holds a number outside the enum; without directions, loops over them do
    // nothing.
    return kNone;
}

std::vector<std::uint8_t>& CSPConnectivity::MutableTable(Direction d) {
    switch (d) {
    case D::Bottom:
        return bottomConnectivity;
    case D::Top:
        return topConnectivity;
    case D::Left:
        return leftConnectivity;
    case D::Right:
        return rightConnectivity;
    case D::BottomLeft:
        return bottomLeftConnectivity;
    case D::BottomRight:
        return bottomRightConnectivity;
    case D::TopLeft:
        return topLeftConnectivity;
    case D::TopRight:
        return topRightConnectivity;
    }
    throw std::out_of_range("CSPConnectivity: no such direction");
}

// The cast is sound because MutableTable only picks a member and changes nothing; the result is
// const again.
const std::vector<std::uint8_t>& CSPConnectivity::Table(Direction d) const {
    return const_cast<CSPConnectivity*>(this)->MutableTable(d);
}

// Tells whether tile b may stand in direction d of tile a. Rows belong to a and columns to b: with
// 5 tiles, the pair (2, 3) is entry 2 * 5 + 3 = 13. A direction that the connectivity does not use
// has an empty table and throws.
bool CSPConnectivity::Get(Direction d, std::int32_t a, std::int32_t b) const {
    const auto& table = Table(d);
    if (a < 0 || b < 0 || a >= uniqueCount || b >= uniqueCount || table.empty())
        throw std::out_of_range("CSPConnectivity: no entry (" + std::to_string(a) + ", " +
                                std::to_string(b) + ") in direction " + std::to_string(int(d)));
    return table[std::size_t(a) * std::size_t(uniqueCount) + std::size_t(b)] != 0;
}

// The table of a side that is not enforced is empty, so an index into it throws; callers must test
// the enforce flag first.
bool CSPConnectivity::Edge(const std::vector<std::uint8_t>& table, std::int32_t idx) const {
    if (idx < 0 || std::size_t(idx) >= table.size())
        throw std::out_of_range("CSPConnectivity: no edge entry " + std::to_string(idx));
    return table[std::size_t(idx)] != 0;
}

// Learns from one example cell that holds tileIdx: first the sides it touches, then its
// neighbours. Only the hexagonal case uses startY.
void CSPConnectivity::AddToConnectivity(std::int32_t x, std::int32_t y, std::int32_t startY,
                                        std::int32_t tileIdx, const platform::CellBox& bounds,
                                        const std::vector<std::int32_t>& indicies,
                                        std::int32_t emptyIndex,
                                        const LorvaneBuilderAdvanced& advanced) {
    AddBorderConnectivity(x, y, tileIdx, bounds, advanced);
    switch (con) {
    case Connectivity::FourWay:
        AddFourWayConnectivity(x, y, tileIdx, bounds, indicies, emptyIndex, advanced);
        break;
    case Connectivity::EightWay:
        AddEightWayConnectivity(x, y, tileIdx, bounds, indicies, emptyIndex, advanced);
        break;
    case Connectivity::Hexagonal:
        AddHexagonalConnectivity(x, y, startY, tileIdx, bounds, indicies, emptyIndex, advanced);
        break;
    }
}

// Marks the tile as allowed on each enforced side its cell touches; a corner cell marks two, and
// in an area one cell wide the same cell counts for left and right.
void CSPConnectivity::AddBorderConnectivity(std::int32_t x, std::int32_t y, std::int32_t t,
                                            const platform::CellBox& bounds,
                                            const LorvaneBuilderAdvanced& advanced) {
    // The flags come from the builder's options, not from the member set in the constructor. They
    // must not enforce a side the constructor left out, because its table is empty and set would
    // throw.
    const DirectionalBools& e = advanced.enforceBorderConnectivity;
    auto set = [&](std::vector<std::uint8_t>& table) {
        if (t < 0 || std::size_t(t) >= table.size())
            throw std::out_of_range("CSPConnectivity: no edge entry " + std::to_string(t));
        table[std::size_t(t)] = 1;
    };
    if (y == 0 && e.bottom) set(bottomBorderConnectivity);
    if (y == bounds.size.y - 1 && e.top) set(topBorderConnectivity);
    if (x == 0 && e.left) set(leftBorderConnectivity);
    if (x == bounds.size.x - 1 && e.right) set(rightBorderConnectivity);
}

// Records that the neighbour in direction d of (x, y) may stand there beside tile t. Only this
// direction is written; the reverse pair is learnt when the neighbour's own cell is passed in.
void CSPConnectivity::Learn(Direction d, std::int32_t x, std::int32_t y, std::int32_t startY,
                            std::int32_t t, const platform::CellBox& bounds,
                            const std::vector<std::int32_t>& indicies, std::int32_t emptyIndex,
                            const LorvaneBuilderAdvanced& advanced) {
    platform::Cell p;
    if (!NeighbourPosition(con, d, {x, y}, startY, p)) return;
    // Neighbours outside the example teach nothing here; the sides are handled by
    // AddBorderConnectivity.
    if (p.x < 0 || p.y < 0 || p.x >= bounds.size.x || p.y >= bounds.size.y) return;
    // The index grid is stored row by row: in an area 4 wide, cell (1, 2) is entry 1 + 2 * 4 = 9.
    std::size_t cell = std::size_t(p.x) + std::size_t(p.y) * std::size_t(bounds.size.x);
    if (cell >= indicies.size())
        throw std::out_of_range("CSPConnectivity: index grid smaller than the area");
    std::int32_t u = indicies[cell];
    // -1 marks an empty cell. It is skipped unless empty cells count as a tile, in which case
    // emptyIndex stands in and must be a valid tile index, or the check below throws.
    if (u == -1) {
        if (!advanced.interpretEmptyAsTile) return;
        u = emptyIndex;
    }
    auto& table = MutableTable(d);
    if (t < 0 || u < 0 || t >= uniqueCount || u >= uniqueCount || table.empty())
        throw std::out_of_range("CSPConnectivity: cannot learn pair (" + std::to_string(t) + ", " +
                                std::to_string(u) + ")");
    table[std::size_t(t) * std::size_t(uniqueCount) + std::size_t(u)] = 1;
}

void CSPConnectivity::AddFourWayConnectivity(std::int32_t x, std::int32_t y, std::int32_t t,
                                             const platform::CellBox& bounds,
                                             const std::vector<std::int32_t>& idx,
                                             std::int32_t emptyIndex,
                                             const LorvaneBuilderAdvanced& advanced) {
    // The start row is passed as 0, since these neighbours do not depend on it.
    for (Direction d : kFourWay) Learn(d, x, y, 0, t, bounds, idx, emptyIndex, advanced);
}

void CSPConnectivity::AddEightWayConnectivity(std::int32_t x, std::int32_t y, std::int32_t t,
                                              const platform::CellBox& bounds,
                                              const std::vector<std::int32_t>& idx,
                                              std::int32_t emptyIndex,
                                              const LorvaneBuilderAdvanced& advanced) {
    // The four straight directions are shared with the four-way case; only the diagonals are added
    // here.
    AddFourWayConnectivity(x, y, t, bounds, idx, emptyIndex, advanced);
    for (Direction d : {D::BottomLeft, D::BottomRight, D::TopLeft, D::TopRight})
        Learn(d, x, y, 0, t, bounds, idx, emptyIndex, advanced);
}

void CSPConnectivity::AddHexagonalConnectivity(std::int32_t x, std::int32_t y, std::int32_t startY,
                                               std::int32_t t, const platform::CellBox& bounds,
                                               const std::vector<std::int32_t>& idx,
                                               std::int32_t emptyIndex,
                                               const LorvaneBuilderAdvanced& advanced) {
    // This order differs from that of Directions(), but each direction writes its own table, so
    // the result is the same.
    for (Direction d : kHexagonalLearning)
        Learn(d, x, y, startY, t, bounds, idx, emptyIndex, advanced);
}

// Counts the candidates in neighbouring cells that placing v at pos would rule out; a lower count
// leaves the neighbours more choice. If a neighbour's candidates are 0, 1 and 2 and v allows only
// 1 there, that neighbour adds 2. The domains are only read.
std::int32_t CSPConnectivity::GetLCVHeuristic(platform::Cell pos, std::int32_t startY,
                                              const DomainGrid& domains,
                                              const platform::CellBox& bounds,
                                              std::int32_t v) const {
    if (v < 0 || v >= uniqueCount)
        throw std::out_of_range("CSPConnectivity: no tile " + std::to_string(v));
    std::int32_t ruledOut = 0;
    // Start of v's row, computed once because it is the same in the table of each direction.
    const std::size_t row = std::size_t(v) * std::size_t(uniqueCount);
    for (Direction d : Directions()) {
        platform::Cell p;
        NeighbourPosition(con, d, pos, startY, p);
        // A neighbour outside the area has no candidates to lose and adds nothing.
        if (p.x < 0 || p.y < 0 || p.x >= bounds.size.x || p.y >= bounds.size.y) continue;
        const auto& table = Table(d);
        const SparseSet& candidates = domains.At(p.x, p.y);
        for (std::int32_t u : candidates) {
            // Such a candidate would read from the next tile's row or past the end of the table.
            if (u >= uniqueCount)
                throw std::out_of_range("CSPConnectivity: candidate beyond the tiles");
            if (table[row + std::size_t(u)] == 0) ++ruledOut;
        }
    }
    return ruledOut;
}

// Packs the neighbour tables into one 64-bit word per tile, so that a whole row can be tested at
// once. The result is indexed by direction number, then by tile, and bit u of a word says that u
// is allowed. If tile 2 allows tiles 0 and 3, its word is 1 + 8 = 9.
std::vector<std::vector<std::uint64_t>> CSPConnectivity::TileBits() const {
    const std::int32_t n = uniqueCount;
    std::vector<std::vector<std::uint64_t>> rows;
    // More than 64 tiles do not fit in a word, so the result is empty and the caller has to use
    // the byte tables.
    if (n <= 0 || n > 64) return rows;
    const std::size_t squares = std::size_t(n) * std::size_t(n);
    rows.assign(std::size_t(kDirectionCount), {});
    for (Direction d : Directions()) {
        const std::vector<std::uint8_t>& table = Table(d);
        // A direction whose table has another size keeps an empty list, which differs from a list
        // of zero words, where nothing is allowed.
        if (table.size() != squares) continue;
        std::vector<std::uint64_t>& allowed = rows[std::size_t(d)];
        allowed.assign(std::size_t(n), 0);
        for (std::int32_t v = 0; v < n; ++v)
            for (std::int32_t u = 0; u < n; ++u)
                if (table[std::size_t(v) * std::size_t(n) + std::size_t(u)] != 0)
                    allowed[std::size_t(v)] |= std::uint64_t(1) << u;
    }
    return rows;
}

} // namespace Lorvane
