#pragma once
// The search's remaining cells ordered for its cell choice, so that the choice needs no scan of
// the whole list. GetLRVVariable scans the remaining list in order and keeps the first cell of
// the lowest score below 99999 (score: noise + candidate count, minus 1 when the candidates
// hold the cell's predictor choice). RemainingCells keeps every entry of the list keyed by
// (score, place in the list) and so gives the very same cell:
// - the place of an entry is a number that grows with every append, so removing an entry
//   keeps the order of the others and an appended cell comes after all of them;
// - the score is computed by the same function as the scan's (LRVScore), so equal scores tie
//   exactly as they do there;
// - Best() is the cell (0, 0) when no score is below 99999, as the scan's start value gives.
// The owner tells it whenever a cell's candidates change (Refresh); a change that is undone
// before the next choice needs no call. A cell may stand in the list more than once.
// The search keeps its remaining list here alone while it runs (every operation costs
// O(log n), where the plain list's search and erase cost O(n)) and hands List() back.

#include <cstdint>
#include <set>
#include <vector>

#include "platform/tilemap/Cell.h"
#include "tilegen/DomainGrid.h"

namespace Lorvane {

/// The cell-choice score of the search: noise + candidates, minus 1 when the candidates hold
/// the predictor's choice.
inline float LRVScore(const SparseSet& candidates, std::int32_t predictorChoice, float noise) {
    float score = noise + float(candidates.Count());
    if (candidates.Contains(predictorChoice)) score -= 1.0f;
    return score;
}

/// The remaining list of a search, indexed by score.
class RemainingCells {
public:
    /// Starts from the list as it is; the three grids must outlive the object.
    RemainingCells(const std::vector<platform::Cell>& remaining,
                   const std::vector<std::int32_t>& engineCollapsedTo, const DomainGrid& domains,
                   const std::vector<float>& noise);

    /// Removes the first entry of cell c (none: nothing happens).
    void Erase(platform::Cell c);
    /// Adds cell c at the end of the list.
    void Append(platform::Cell c);
    /// Takes the current candidates of cell c into account.
    void Refresh(platform::Cell c);
    /// The cell GetLRVVariable would choose from the list.
    platform::Cell Best() const;
    /// True when the list has no entry.
    bool Empty() const { return keys_.empty(); }
    /// The list itself, in its order.
    std::vector<platform::Cell> List() const;

private:
    struct Key {
        float score;
        std::uint64_t place;
        platform::Cell cell;
        bool operator<(const Key& o) const {
            return score < o.score || (score == o.score && place < o.place);
        }
    };

    std::size_t Index(platform::Cell c) const;
    float Score(platform::Cell c) const;

    const std::vector<std::int32_t>& engineCollapsedTo_;
    const DomainGrid& domains_;
    const std::vector<float>& noise_;
    std::set<Key> keys_;
    /// Per cell: its current score and the places of its entries, oldest first.
    std::vector<float> score_;
    std::vector<std::vector<std::uint64_t>> places_;
    std::uint64_t nextPlace_ = 0;
};

} // namespace Lorvane
