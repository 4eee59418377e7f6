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
      score_(domains.cells.size(), 0.0f), places_(domains.cells.size()) {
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

void RemainingCells::Erase(platform::Cell c) {
    const std::size_t i = Index(c);
    std::vector<std::uint64_t>& places = places_[i];
    if (places.empty()) return;
    keys_.erase({score_[i], places.front(), c});
    places.erase(places.begin());
}

void RemainingCells::Append(platform::Cell c) {
    const std::size_t i = Index(c);
    if (places_[i].empty()) score_[i] = Score(c);
    places_[i].push_back(nextPlace_);
    keys_.insert({score_[i], nextPlace_, c});
    ++nextPlace_;
}

void RemainingCells::Refresh(platform::Cell c) {
    const std::size_t i = Index(c);
    const float now = Score(c);
    if (places_[i].empty() || now == score_[i]) {
        score_[i] = now;
        return;
    }
    for (std::uint64_t place : places_[i]) {
        keys_.erase({score_[i], place, c});
        keys_.insert({now, place, c});
    }
    score_[i] = now;
}

std::vector<platform::Cell> RemainingCells::List() const {
    std::vector<const Key*> byPlace;
    byPlace.reserve(keys_.size());
    for (const Key& k : keys_) byPlace.push_back(&k);
    std::sort(byPlace.begin(), byPlace.end(),
              [](const Key* a, const Key* b) { return a->place < b->place; });
    std::vector<platform::Cell> list;
    list.reserve(byPlace.size());
    for (const Key* k : byPlace) list.push_back(k->cell);
    return list;
}

platform::Cell RemainingCells::Best() const {
    if (keys_.empty() || !(keys_.begin()->score < kNoScore)) return {};
    return keys_.begin()->cell;
}

} // namespace Lorvane
