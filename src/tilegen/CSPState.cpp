/*
 * Turns one cell's candidates into a search frame: they are copied out of the grid and ordered for
 * trial. Both constructors fill one sort key per candidate, from bits where tables and neighbours
 * allow it and otherwise through GetLCVHeuristic, then mark the preferred tiles and hand the keys
 * to SortByKeys. As the frame's list is a copy, later removals from the grid do not disturb trials
 * under way.
 */
#include "tilegen/CSPState.h"

#include <algorithm>
#include <numeric>

namespace Lorvane {
namespace {
/// Up to this many candidates are sorted in place.
constexpr std::size_t kInsertionSortSize = 32;

/// The lookahead counts of every candidate at pos, read from the neighbours' candidate bits
/// once; false (and nothing written) when a neighbour's candidates or a table are not kept as
/// bits, where GetLCVHeuristic counts them one by one.
bool LookaheadsFromBits(platform::Cell pos, const std::vector<std::int32_t>& domain,
                        const DomainGrid& domains, const CSPConnectivity& connectivity,
                        const platform::CellBox& bounds,
                        const std::vector<std::vector<std::uint64_t>>* tileBits,
                        std::vector<std::int32_t>& counts) {
    if (!tileBits || tileBits->empty()) return false;
    const std::int32_t n = connectivity.uniqueCount;
    const std::vector<std::uint64_t>* rows[kDirectionCount];
    std::uint64_t present[kDirectionCount];
    std::size_t used = 0;
    for (Direction d : connectivity.Directions()) {
        platform::Cell p;
        NeighbourPosition(connectivity.con, d, pos, bounds.position.y, p);
        // Positions count from the corner of the area, so only the size is compared; a neighbour
        // outside has no candidates to lose and adds nothing.
        if (p.x < 0 || p.y < 0 || p.x >= bounds.size.x || p.y >= bounds.size.y) continue;
        const SparseSet& candidates = domains.At(p.x, p.y);
        const std::vector<std::uint64_t>& row = (*tileBits)[std::size_t(d)];
        if (candidates.capacity != n || row.empty()) return false;
        rows[used] = &row;
        present[used] = candidates.bits;
        ++used;
    }
    counts.clear();
    for (std::int32_t v : domain) {
        if (v < 0 || v >= n) return false;
        std::int32_t ruledOut = 0;
        // Example: neighbour candidates 0, 1 and 3 are the bits 1011; if only tile 1 (0010) may
        // stand beside v, 1001 is left and v rules out two. Each turn clears the lowest set bit.
        for (std::size_t i = 0; i < used; ++i) // few bits: counted one by one
            for (std::uint64_t out = present[i] & ~(*rows[i])[std::size_t(v)]; out != 0;
                 out &= out - 1)
                ++ruledOut;
        counts.push_back(ruledOut);
    }
    return true;
}
} // namespace

CSPState::CSPState(platform::Cell p, std::int32_t prediction, const DomainGrid& domains,
                   const CSPConnectivity& connectivity, const platform::CellBox& bounds,
                   GeneratorEngine& engine, float temperature,
                   const std::vector<std::int32_t>& mapIndicies,
                   const std::vector<std::vector<std::uint64_t>>* tileBits)
    : pos(p) {
    const SparseSet& candidates = domains.At(p.x, p.y);
    domain = candidates.ToArray();
    // Propagation may have removed the recorded choice by now. If the fresh prediction is not a
    // candidate either, no key matches it and the order follows the counts alone.
    if (!candidates.Contains(prediction))
        prediction = engine.CalculateAndPredict(p, -temperature, mapIndicies);
    std::vector<std::int32_t> keys;
    keys.reserve(domain.size());
    if (LookaheadsFromBits(p, domain, domains, connectivity, bounds, tileBits, keys)) {
        for (std::size_t i = 0; i < domain.size(); ++i)
            if (domain[i] == prediction) keys[i] = kPreferred;
    } else {
        // Keys and domain must match index by index, so counts pushed before the bit path gave up
        // are dropped.
        keys.clear();
        for (std::int32_t v : domain)
            keys.push_back(v == prediction ? kPreferred
                                           : connectivity.GetLCVHeuristic(p, bounds.position.y,
                                                                          domains, bounds, v));
    }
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
    if (!LookaheadsFromBits(pos, domain, domains, connectivity, bounds, tileBits, keys)) {
        keys.clear();
        for (std::int32_t v : domain)
            keys.push_back(
                connectivity.GetLCVHeuristic(pos, bounds.position.y, domains, bounds, v));
    }
    // Adding instead of assigning keeps the counts in play among preferred tiles: counts 5 and 2
    // become -999994 and -999997, so the second is tried first.
    for (std::size_t i = 0; i < domain.size(); ++i)
        if (entry.set.Contains(domain[i])) keys[i] += kPreferred;
    SortByKeys(std::move(keys));
}

void CSPState::SortByKeys(std::vector<std::int32_t> keys) {
    if (domain.size() <= kInsertionSortSize) {
        // Insertion sort: stable and without buffers, for the few candidates of most cells.
        for (std::size_t i = 1; i < domain.size(); ++i) {
            const std::int32_t key = keys[i], value = domain[i];
            std::size_t j = i;
            // Only a strictly smaller key moves forward, so equal keys keep their order: tiles 4,
            // 7, 9 with keys 3, -999999, 3 end as 7, 4, 9.
            for (; j > 0 && key < keys[j - 1]; --j) {
                keys[j] = keys[j - 1];
                domain[j] = domain[j - 1];
            }
            keys[j] = key;
            domain[j] = value;
        }
        return;
    }
    // Positions are sorted instead of tiles, because the comparison has to find each tile's key at
    // its old index.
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
