#pragma once
// The solver of a generation run: arc consistency over the adjacency tables, then a
// depth-first search with an explicit stack that assigns every open cell under a time limit
// and writes the result on every layer.
//
// Cells are area-relative: (x, y) of the area stands at tile-map cell (position.x + x,
// position.y + y, 0). Map states are x + y·w arrays (-1 open); candidate sets live in a
// DomainGrid; the predictor's choices in an x + y·w array (0 where it did not choose).
//
// Outcomes of DoCSPFilling:
// - every cell assigned: the tiles are written and Solved is returned, even when the time
//   limit passed during the pass that assigned the last cell;
// - the time limit passed with cells left: the error line
//   "ABORTED. Generation time exceeded timeout maximum of {0} seconds." is logged, nothing is
//   written and TimedOut is returned. The limit: elapsed milliseconds as float32 strictly
//   greater than timeoutSeconds × 1000, checked once per pass (monotonic clock by default);
// - the search runs out of candidates in its first frame: std::invalid_argument with
//   kExhaustedError is raised and nothing is written;
// - no open cell at all: nothing to do, Solved.
// The solver takes the generator's settings and model as a context and writes through the
// target tile maps, so it works without the generator component.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/random/Random.h"
#include "platform/tilemap/TileMap.h"
#include "tilegen/Assignment.h"
#include "tilegen/CSPConnectivity.h"
#include "tilegen/CSPState.h"
#include "tilegen/DomainGrid.h"
#include "tilegen/GeneratorEngine.h"
#include "tilegen/HighPriority.h"
#include "tilegen/LayeredTile.h"
#include "tilegen/RemainingCells.h"
#include "tilegen/ReviseItem.h"

namespace Lorvane {

/// The raised text of an exhausted search.
inline constexpr const char* kExhaustedError =
    "ERROR. No arrangement of tiles satisfies the constraints in this area.";

/// How a search ended (an exhausted search raises instead).
enum class SearchResult { Solved, TimedOut };

/// The generator's settings that the search reads.
struct SearchSettings {
    float temperature = 0.0f;
    bool useTimeout = true;
    float timeoutSeconds = 20.0f;
};

/// Arc consistency and backtracking search over one area.
class ConstraintSearch {
public:
    /// A millisecond clock; the default is platform::monotonic_ms.
    using Clock = std::function<std::int64_t()>;

    ConstraintSearch(const CSPConnectivity& connectivity, const std::vector<LayeredTile>& tiles,
                     const platform::CellBox& boundsToFill, SearchSettings settings,
                     std::vector<platform::TileMap*> mapToFill,
                     platform::Random& random = platform::Random::shared(), Clock clock = {});

    /// The initial pass over the whole area; on failure every removal is put back.
    bool AddPreexistingToMAC(const std::vector<std::int32_t>& mapIndicies, DomainGrid& domains);
    /// Propagation after assigning pos; removals are appended to domainValuesRemoved, and a
    /// failure returns at once (the caller puts them back).
    bool AC3Modified(platform::Cell pos, const std::vector<std::int32_t>& mapIndicies,
                     DomainGrid& domains, std::vector<Assignment>& domainValuesRemoved);
    /// Queues the arcs of pos's in-area neighbours towards pos.
    void EnqueueNext(platform::Cell pos, std::deque<ReviseItem>& frontier) const;
    /// Revises pos against its neighbour in direction dir; true when anything was removed.
    bool Revise(platform::Cell pos, Direction dir, const std::vector<std::int32_t>& mapIndicies,
                DomainGrid& domains, std::vector<Assignment>& domainValuesRemoved);
    bool ReviseBottom(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                      std::vector<Assignment>& r) {
        return Revise(p, Direction::Bottom, m, d, r);
    }
    bool ReviseTop(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                   std::vector<Assignment>& r) {
        return Revise(p, Direction::Top, m, d, r);
    }
    bool ReviseLeft(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                    std::vector<Assignment>& r) {
        return Revise(p, Direction::Left, m, d, r);
    }
    bool ReviseRight(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                     std::vector<Assignment>& r) {
        return Revise(p, Direction::Right, m, d, r);
    }
    bool ReviseBottomLeft(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                          std::vector<Assignment>& r) {
        return Revise(p, Direction::BottomLeft, m, d, r);
    }
    bool ReviseBottomRight(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                           std::vector<Assignment>& r) {
        return Revise(p, Direction::BottomRight, m, d, r);
    }
    bool ReviseTopLeft(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                       std::vector<Assignment>& r) {
        return Revise(p, Direction::TopLeft, m, d, r);
    }
    bool ReviseTopRight(platform::Cell p, const std::vector<std::int32_t>& m, DomainGrid& d,
                        std::vector<Assignment>& r) {
        return Revise(p, Direction::TopRight, m, d, r);
    }

    /// The remaining cell with the lowest score (noise + candidates, -1 when the predictor's
    /// choice is a candidate); the first of equal scores wins. The search itself takes the same
    /// choice from RemainingCells, without the scan.
    platform::Cell GetLRVVariable(const std::vector<platform::Cell>& remainingPositions,
                                  const std::vector<std::int32_t>& engineCollapsedTo,
                                  const DomainGrid& domains, const std::vector<float>& noise) const;
    /// The high-priority entry with the lowest score (noise + candidates, -99999 on the
    /// area's edge); the first of equal scores wins.
    HighPriority GetLRVHighPriority(const std::vector<HighPriority>& highPriority,
                                    const DomainGrid& domains,
                                    const std::vector<float>& noise) const;

    /// The search and the final write (see the header notes).
    SearchResult DoCSPFilling(std::vector<platform::Cell>& remainingPositions,
                              const std::vector<std::int32_t>& engineCollapsedTo,
                              std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                              GeneratorEngine& engine, std::vector<HighPriority>& highPriority);

private:
    const CSPConnectivity& connectivity_;
    const std::vector<LayeredTile>& tiles_;
    platform::CellBox bounds_;
    SearchSettings settings_;
    std::vector<platform::TileMap*> mapToFill_;
    platform::Random& random_;
    Clock clock_;
    std::int32_t w_, h_;
    /// Per direction (by number) and candidate v, for n <= 64 tiles: the bits of the tiles the
    /// direction's table allows beside v. Read from the tables when the search is made; empty
    /// for more than 64 tiles, for a direction the connectivity does not use and for a table
    /// that does not fit the tiles (Revise then reads the table itself).
    std::vector<std::vector<std::uint64_t>> support_;
    /// The arcs still to revise, in queueing order (a first-in first-out list kept for reuse).
    std::vector<ReviseItem> queue_;

    /// True when some member (as bits) allows none of the present tiles (as bits).
    static bool AnyUnsupported(std::uint64_t members, const std::vector<std::uint64_t>& allowed,
                               std::uint64_t present);
    /// True when revising pos against its neighbour in direction dir would remove nothing, as
    /// seen from the candidate bits; false also when that cannot be told from bits.
    bool KeepsAll(platform::Cell pos, Direction dir, const std::vector<std::int32_t>& mapIndicies,
                  const DomainGrid& domains) const;
    /// EnqueueNext into queue_.
    void Enqueue(platform::Cell pos);
    /// Revises queue_ in order until it is done (true) or a cell runs out (false).
    bool Propagate(const std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                   std::vector<Assignment>& removed);

    std::size_t CellIndex(platform::Cell c) const {
        return std::size_t(c.x) + std::size_t(c.y) * std::size_t(w_);
    }
    bool Inside(platform::Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < w_ && c.y < h_; }
    const std::vector<std::uint8_t>* EdgeTableFor(platform::Cell pos, Direction dir) const;
    CSPState NextFrame(const RemainingCells& remaining,
                       const std::vector<std::int32_t>& engineCollapsedTo,
                       std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                       GeneratorEngine& engine, std::vector<HighPriority>& highPriority,
                       const std::vector<float>& noise) const;
    /// The search loop over the remaining list held by `remaining`.
    SearchResult Search(RemainingCells& remaining,
                        const std::vector<std::int32_t>& engineCollapsedTo,
                        std::vector<std::int32_t>& mapIndicies, DomainGrid& domains,
                        GeneratorEngine& engine, std::vector<HighPriority>& highPriority,
                        const std::vector<float>& noise);
    void Write(const std::vector<CSPState>& stack,
               const std::vector<std::int32_t>& mapIndicies) const;
    /// Puts removals back (and tells byScore, when given, of the cells they return to).
    static void PutBack(std::vector<Assignment>& removed, DomainGrid& domains,
                        RemainingCells* byScore = nullptr);
};

} // namespace Lorvane
