#pragma once
// The generator's hard constraints: per direction of the connectivity, which unique tile may
// stand next to which, and per enforced side, which tiles may stand along it.
//
// Direction table entry a·n + b is true when tile b was seen in that direction of tile a in
// some example; tables the connectivity does not use are empty (FourWay: bottom, top, left,
// right; EightWay: those and the four diagonals; Hexagonal: left, right and the diagonals).
// Edge tables exist only for the sides in `enforceBorderConnectivity`. Every non-empty example
// cell is learnt, so a pair seen once is recorded from both sides (b right of a, a left of b).
// Reading an absent table or an index out of range throws std::out_of_range.

#include <cstdint>
#include <vector>

#include "platform/tilemap/Cell.h"
#include "tilegen/Connectivity.h"
#include "tilegen/Direction.h"
#include "tilegen/DirectionalBools.h"
#include "tilegen/DomainGrid.h"
#include "tilegen/LorvaneBuilderAdvanced.h"

namespace Lorvane {

/// Adjacency and edge tables over the unique tiles.
class CSPConnectivity {
public:
    Connectivity con = Connectivity::FourWay;
    std::int32_t uniqueCount = 0;
    std::vector<std::uint8_t> topConnectivity, bottomConnectivity, leftConnectivity,
        rightConnectivity;
    std::vector<std::uint8_t> topLeftConnectivity, topRightConnectivity, bottomLeftConnectivity,
        bottomRightConnectivity;
    DirectionalBools enforceBorderConnectivity;
    std::vector<std::uint8_t> topBorderConnectivity, bottomBorderConnectivity,
        leftBorderConnectivity, rightBorderConnectivity;

    CSPConnectivity() = default;
    /// All-false tables for the connectivity's directions and the enforced sides.
    CSPConnectivity(Connectivity con, std::int32_t uniqueCount,
                    DirectionalBools enforceBorderConnectivity);

    /// True when tile `otherIdx` may stand in direction d of tile `mainIdx`.
    bool Get(Direction d, std::int32_t mainIdx, std::int32_t otherIdx) const;
    bool GetTopConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::Top, a, b);
    }
    bool GetBottomConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::Bottom, a, b);
    }
    bool GetLeftConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::Left, a, b);
    }
    bool GetRightConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::Right, a, b);
    }
    bool GetTopLeftConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::TopLeft, a, b);
    }
    bool GetTopRightConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::TopRight, a, b);
    }
    bool GetBottomLeftConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::BottomLeft, a, b);
    }
    bool GetBottomRightConnectivity(std::int32_t a, std::int32_t b) const {
        return Get(Direction::BottomRight, a, b);
    }
    bool GetTopBorderConnectivity(std::int32_t idx) const {
        return Edge(topBorderConnectivity, idx);
    }
    bool GetBottomBorderConnectivity(std::int32_t idx) const {
        return Edge(bottomBorderConnectivity, idx);
    }
    bool GetLeftBorderConnectivity(std::int32_t idx) const {
        return Edge(leftBorderConnectivity, idx);
    }
    bool GetRightBorderConnectivity(std::int32_t idx) const {
        return Edge(rightBorderConnectivity, idx);
    }

    /// The table of a direction (empty when the connectivity does not use it).
    const std::vector<std::uint8_t>& Table(Direction d) const;
    /// The directions the connectivity uses, in the order the lookahead counts them.
    const std::vector<Direction>& Directions() const;

    /// Learns one example cell (x, y) holding tile `tileIdx`: its edge tables, then its
    /// neighbours inside the example's area. `indicies` is the example's index grid
    /// (x + y·width, -1 empty); empty neighbours count as `emptyIndex` only when
    /// `advanced.interpretEmptyAsTile` is set.
    void AddToConnectivity(std::int32_t x, std::int32_t y, std::int32_t startY,
                           std::int32_t tileIdx, const platform::CellBox& bounds,
                           const std::vector<std::int32_t>& indicies, std::int32_t emptyIndex,
                           const LorvaneBuilderAdvanced& advanced);
    void AddBorderConnectivity(std::int32_t x, std::int32_t y, std::int32_t tileIdx,
                               const platform::CellBox& bounds,
                               const LorvaneBuilderAdvanced& advanced);
    void AddFourWayConnectivity(std::int32_t x, std::int32_t y, std::int32_t tileIdx,
                                const platform::CellBox& bounds,
                                const std::vector<std::int32_t>& indicies, std::int32_t emptyIndex,
                                const LorvaneBuilderAdvanced& advanced);
    void AddEightWayConnectivity(std::int32_t x, std::int32_t y, std::int32_t tileIdx,
                                 const platform::CellBox& bounds,
                                 const std::vector<std::int32_t>& indicies, std::int32_t emptyIndex,
                                 const LorvaneBuilderAdvanced& advanced);
    void AddHexagonalConnectivity(std::int32_t x, std::int32_t y, std::int32_t startY,
                                  std::int32_t tileIdx, const platform::CellBox& bounds,
                                  const std::vector<std::int32_t>& indicies,
                                  std::int32_t emptyIndex, const LorvaneBuilderAdvanced& advanced);

    /// How many candidates of the in-area neighbours of pos tile v would rule out.
    std::int32_t GetLCVHeuristic(platform::Cell pos, std::int32_t startY, const DomainGrid& domains,
                                 const platform::CellBox& bounds, std::int32_t v) const;
    /// Per direction (by number) and tile v, for at most 64 tiles: the bits of the tiles the
    /// direction's table allows beside v. Empty for more tiles; a direction the connectivity
    /// does not use, or whose table does not fit the tiles, has no rows.
    std::vector<std::vector<std::uint64_t>> TileBits() const;

private:
    std::vector<std::uint8_t>& MutableTable(Direction d);
    bool Edge(const std::vector<std::uint8_t>& table, std::int32_t idx) const;
    void Learn(Direction d, std::int32_t x, std::int32_t y, std::int32_t startY,
               std::int32_t tileIdx, const platform::CellBox& bounds,
               const std::vector<std::int32_t>& indicies, std::int32_t emptyIndex,
               const LorvaneBuilderAdvanced& advanced);
};

} // namespace Lorvane
