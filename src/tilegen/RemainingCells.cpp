/*
 * Two structures share one growing entry table: a heap of entry numbers whose top answers Best,
 * and per-cell chains that lead Erase and Refresh to a cell's entries without a search. The sifts
 * move entries through Place, which keeps each entry's slot in step with the heap. Scores are
 * cached, so a lasting candidate change needs Refresh before the next Best.
 */
#include "tilegen/RemainingCells.h"

#include <algorithm>

namespace Lorvane {
namespace {
constexpr float kNoScore = 99999.0f;
}

RemainingCells::RemainingCells(const std::vector<platform::Cell>& remaining,
                               const std::vector<std::int32_t>& engineCollapsedTo,
                               const DomainGrid& domains, const std::vector<float>& noise)
    : engineCollapsedTo_(engineCollapsedTo), domains_(domains), noise_(noise),
      score_(domains.cells.size(), 0.0f), first_(domains.cells.size(), -1),
      last_(domains.cells.size(), -1) {
    entries_.reserve(remaining.size());
    heap_.reserve(remaining.size());
    // Appending in list order numbers the entries from 0 upwards, which lets Before break ties by
    // list position.
    for (const platform::Cell& c : remaining) Append(c);
}

std::size_t RemainingCells::Index(platform::Cell c) const {
    domains_.At(c.x, c.y); // throws for a cell outside the area
    return std::size_t(c.x) + std::size_t(c.y) * std::size_t(domains_.width);
}

float RemainingCells::Score(platform::Cell c) const {
    const std::size_t i = Index(c);
    return LRVScore(domains_.At(c.x, c.y), engineCollapsedTo_.at(i), noise_.at(i));
}

void RemainingCells::Place(std::size_t slot, std::int32_t entry) {
    heap_[slot] = entry;
    entries_[std::size_t(entry)].slot = std::int32_t(slot);
}

void RemainingCells::SiftUp(std::size_t slot) {
    const std::int32_t entry = heap_[slot];
    while (slot > 0) {
        // Slots start at 0: slot 1 has children 3 and 4, and (4 - 1) / 2 leads back to 1.
        const std::size_t parent = (slot - 1) / 2;
        if (!Before(entry, heap_[parent])) break;
        Place(slot, heap_[parent]);
        slot = parent;
    }
    Place(slot, entry);
}

void RemainingCells::SiftDown(std::size_t slot) {
    const std::int32_t entry = heap_[slot];
    const std::size_t size = heap_.size();
    while (true) {
        std::size_t child = 2 * slot + 1;
        if (child >= size) break;
        if (child + 1 < size && Before(heap_[child + 1], heap_[child])) ++child;
        if (!Before(heap_[child], entry)) break;
        Place(slot, heap_[child]);
        slot = child;
    }
    Place(slot, entry);
}

// Expects every other entry to be in order already, so one comparison with the parent decides the
// direction.
void RemainingCells::Resettle(std::size_t slot) {
    if (slot > 0 && Before(heap_[slot], heap_[(slot - 1) / 2]))
        SiftUp(slot);
    else
        SiftDown(slot);
}

void RemainingCells::Erase(platform::Cell c) {
    const std::size_t i = Index(c);
    const std::int32_t entry = first_[i];
    if (entry < 0) return;
    // The chain head is the cell's oldest entry; its successor takes over, and an emptied chain
    // must also drop its tail, which Append tests.
    first_[i] = entries_[std::size_t(entry)].next;
    if (first_[i] < 0) last_[i] = -1;
    const std::size_t slot = std::size_t(entries_[std::size_t(entry)].slot);
    entries_[std::size_t(entry)].slot = -1;
    const std::int32_t moved = heap_.back();
    heap_.pop_back();
    // If the erased entry held the last slot, nothing is left to fill. Otherwise the moved entry
    // may come from another branch, so it can need to go up as well as down.
    if (slot < heap_.size()) {
        Place(slot, moved);
        Resettle(slot);
    }
}

void RemainingCells::Append(platform::Cell c) {
    const std::size_t i = Index(c);
    // Further entries of a queued cell reuse the cached score, so all its entries carry the same
    // one until Refresh changes them together.
    if (first_[i] < 0) score_[i] = Score(c);
    const std::int32_t entry = std::int32_t(entries_.size());
    entries_.push_back({score_[i], c, -1, -1});
    if (last_[i] >= 0)
        entries_[std::size_t(last_[i])].next = entry;
    else
        first_[i] = entry;
    last_[i] = entry;
    heap_.push_back(entry);
    SiftUp(heap_.size() - 1);
}

void RemainingCells::Refresh(platform::Cell c) {
    const std::size_t i = Index(c);
    const float now = Score(c);
    if (first_[i] < 0 || now == score_[i]) {
        score_[i] = now;
        return;
    }
    score_[i] = now;
    // Each entry is resettled before the next one changes, because Resettle can repair only one
    // misplaced entry. Heap moves leave the chain links alone, so the walk stays valid.
    for (std::int32_t e = first_[i]; e >= 0; e = entries_[std::size_t(e)].next) {
        entries_[std::size_t(e)].score = now;
        Resettle(std::size_t(entries_[std::size_t(e)].slot));
    }
}

std::vector<platform::Cell> RemainingCells::List() const {
    std::vector<std::int32_t> byPlace(heap_);
    std::sort(byPlace.begin(), byPlace.end()); // entry numbers are places
    std::vector<platform::Cell> list;
    list.reserve(byPlace.size());
    for (std::int32_t e : byPlace) list.push_back(entries_[std::size_t(e)].cell);
    return list;
}

platform::Cell RemainingCells::Best() const {
    if (heap_.empty()) return {};
    const Entry& top = entries_[std::size_t(heap_.front())];
    return top.score < kNoScore ? top.cell : platform::Cell{};
}

} // namespace Lorvane
