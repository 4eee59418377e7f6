#pragma once
// One frame of the search stack: a cell, its candidates in trial order, how far the trial has
// got, and the removals its current assignment caused (so that they can be put back).
//
// Trial order of a normal frame: the predictor's choice first (key -999999), then the other
// candidates by ascending lookahead count (how many neighbouring candidates they rule out).
// When the recorded choice is no longer a candidate, a fresh prediction from the current
// assignments is asked for instead. A high-priority frame puts its preferred candidates first
// (lookahead count - 999999), the rest by lookahead count. Equal keys keep the set order
// (a stable sort), which makes runs repeatable.

#include <cstdint>
#include <vector>

#include "platform/tilemap/Cell.h"
#include "tilegen/Assignment.h"
#include "tilegen/CSPConnectivity.h"
#include "tilegen/DomainGrid.h"
#include "tilegen/GeneratorEngine.h"
#include "tilegen/HighPriority.h"

namespace Lorvane {

/// A search frame.
struct CSPState {
    std::vector<Assignment> toRestoreDomain;
    HighPriority hp;
    platform::Cell pos;
    std::vector<std::int32_t> domain;
    std::int32_t iterIndex = 0;
    bool expectingReturn = false;
    bool isHighPriority = false;

    /// Key of the predictor's choice and of preferred candidates.
    static constexpr std::int32_t kPreferred = -999999;

    /// A normal frame for pos with the predictor's recorded choice.
    CSPState(platform::Cell pos, std::int32_t enginePrediction, const DomainGrid& domains,
             const CSPConnectivity& connectivity, const platform::CellBox& bounds,
             GeneratorEngine& engine, float temperature,
             const std::vector<std::int32_t>& mapIndicies,
             const std::vector<std::vector<std::uint64_t>>* tileBits = nullptr);
    /// A high-priority frame for an entry. Both forms count lookaheads through the tables as
    /// bits (CSPConnectivity::TileBits) when given.
    CSPState(const HighPriority& hp, const DomainGrid& domains, const CSPConnectivity& connectivity,
             const platform::CellBox& bounds, GeneratorEngine& engine, float temperature,
             const std::vector<std::int32_t>& mapIndicies,
             const std::vector<std::vector<std::uint64_t>>* tileBits = nullptr);

private:
    void SortByKeys(std::vector<std::int32_t> keys);
};

} // namespace Lorvane
