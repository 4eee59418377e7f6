#pragma once
// The search's remaining cells ordered for its cell choice, so that the choice needs no scan of
// the whole list. GetLRVVariable scans the remaining list in order and keeps the first cell of
// the lowest score below 99999 (score: noise + candidate count, minus 1 when the candidates
// hold the cell's predictor choice). RemainingCells keeps every entry of the list keyed by
// (score, place in the list) in a binary heap and so gives the very same cell:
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
    bool Empty() const { return heap_.empty(); }
    /// The list itself, in its order.
    std::vector<platform::Cell> List() const;

private:
    /// One entry of the list: its score and its cell, its slot in the heap and the next entry
    /// of the same cell (-1 for none). The entry's number is its place in the list.
    struct Entry {
        float score;
        platform::Cell cell;
        std::int32_t slot;
        std::int32_t next;
    };

    std::size_t Index(platform::Cell c) const;
    float Score(platform::Cell c) const;
    /// True when entry a comes before entry b: lower score, then earlier place.
    bool Before(std::int32_t a, std::int32_t b) const {
        const Entry& x = entries_[std::size_t(a)];
        const Entry& y = entries_[std::size_t(b)];
        return x.score < y.score || (x.score == y.score && a < b);
    }
    void Place(std::size_t slot, std::int32_t entry);
    void SiftUp(std::size_t slot);
    void SiftDown(std::size_t slot);
    /// Moves the entry in `slot` to where its score now belongs.
    void Resettle(std::size_t slot);

    const std::vector<std::int32_t>& engineCollapsedTo_;
    const DomainGrid& domains_;
    const std::vector<float>& noise_;
    /// Every entry ever added (an erased one keeps its record, out of the heap).
    std::vector<Entry> entries_;
    /// A binary min-heap of entry numbers by (score, place).
    std::vector<std::int32_t> heap_;
    /// Per cell: its current score and its entries oldest first (first and last, -1 for none).
    std::vector<float> score_;
    std::vector<std::int32_t> first_, last_;
};

} // namespace Lorvane
