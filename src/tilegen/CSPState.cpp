#include "tilegen/CSPState.h"

#include <algorithm>
#include <numeric>

namespace Lorvane {
namespace {
/// Up to this many candidates are sorted in place.
constexpr std::size_t kInsertionSortSize = 32;
} // namespace

CSPState::CSPState(platform::Cell p, std::int32_t prediction, const DomainGrid& domains,
                   const CSPConnectivity& connectivity, const platform::CellBox& bounds,
                   GeneratorEngine& engine, float temperature,
                   const std::vector<std::int32_t>& mapIndicies,
                   const std::vector<std::vector<std::uint64_t>>* tileBits)
    : pos(p) {
    const SparseSet& candidates = domains.At(p.x, p.y);
    domain = candidates.ToArray();
    if (!candidates.Contains(prediction))
        prediction = engine.CalculateAndPredict(p, -temperature, mapIndicies);
    std::vector<std::int32_t> keys;
    keys.reserve(domain.size());
    for (std::int32_t v : domain)
        keys.push_back(v == prediction ? kPreferred
                                       : connectivity.GetLCVHeuristic(p, bounds.position.y, domains,
                                                                      bounds, v, tileBits));
    SortByKeys(std::move(keys));
}

CSPState::CSPState(const HighPriority& entry, const DomainGrid& domains,
                   const CSPConnectivity& connectivity, const platform::CellBox& bounds,
                   GeneratorEngine& /*engine*/, float /*temperature*/,
                   const std::vector<std::int32_t>& /*mapIndicies*/,
                   const std::vector<std::vector<std::uint64_t>>* tileBits)
    : hp(entry), pos(entry.pos), isHighPriority(true) {
    domain = domains.At(pos.x, pos.y).ToArray();
    std::vector<std::int32_t> keys;
    keys.reserve(domain.size());
    for (std::int32_t v : domain) {
        std::int32_t key =
            connectivity.GetLCVHeuristic(pos, bounds.position.y, domains, bounds, v, tileBits);
        if (entry.set.Contains(v)) key += kPreferred;
        keys.push_back(key);
    }
    SortByKeys(std::move(keys));
}

void CSPState::SortByKeys(std::vector<std::int32_t> keys) {
    if (domain.size() <= kInsertionSortSize) {
        // Insertion sort: stable and without buffers, for the few candidates of most cells.
        for (std::size_t i = 1; i < domain.size(); ++i) {
            const std::int32_t key = keys[i], value = domain[i];
            std::size_t j = i;
            for (; j > 0 && key < keys[j - 1]; --j) {
                keys[j] = keys[j - 1];
                domain[j] = domain[j - 1];
            }
            keys[j] = key;
            domain[j] = value;
        }
        return;
    }
    std::vector<std::size_t> order(domain.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::int32_t> sorted;
    sorted.reserve(domain.size());
    for (std::size_t i : order) sorted.push_back(domain[i]);
    domain = std::move(sorted);
}

} // namespace Lorvane
