#pragma once
// The tile predictor's trained numbers: per tile a bias, and per tile, window position and
// "what stands there" a weight. The window is the square of side s = 2r + 1 around a cell;
// what stands at a window position is one of the n unique tiles (slots 0 .. n-1) or a side of
// the area (slot n + 0 left, n + 1 bottom, n + 2 right, n + 3 top).
//
// weight(t, nX, nY, slot) lives at slot + nY·dim3multi + nX·dim2multi + t·dim1multi with
// dim1multi = (n + 4)·s·s, dim2multi = (n + 4)·s, dim3multi = n + 4. Out-of-range addresses
// throw std::out_of_range. `neightborhoodRadius` keeps its stored (misspelt) name.

#include <cstdint>
#include <vector>

#include "platform/random/Random.h"
#include "tilegen/DirectionalBools.h"

namespace Lorvane {

/// Biases and window weights of the tile predictor.
struct GeneratorWeights {
    std::vector<float> weights;
    std::vector<float> biases;
    std::int32_t dim1multi = 0;
    std::int32_t dim2multi = 0;
    std::int32_t dim3multi = 0;
    std::int32_t epochsTrained = 0;
    std::int32_t neightborhoodRadius = 0;
    DirectionalBools acknowledgeBounds;

    /// No tiles (an empty model).
    GeneratorWeights() = default;
    /// Weights uniform in [-1/s, +1/s] drawn from `random` (tile outer, position in the tile's
    /// block inner), every bias 1, no epochs trained. The default source is the engine's
    /// shared one, so this runs on the main thread.
    GeneratorWeights(std::int32_t uniqueTileCount, std::int32_t neightborhoodRadius,
                     DirectionalBools acknowledgeBounds,
                     platform::Random& random = platform::Random::shared());

    /// Number of unique tiles the layout was made for.
    std::int32_t UniqueCount() const { return std::int32_t(biases.size()); }
    /// Address of a weight (checked).
    std::size_t WeightIndex(std::int32_t tileToPlace, std::int32_t nX, std::int32_t nY,
                            std::int32_t tileAtLocation) const;

    float GetWeight(std::int32_t tileToPlace, std::int32_t nX, std::int32_t nY,
                    std::int32_t tileAtLocation) const {
        return weights.at(WeightIndex(tileToPlace, nX, nY, tileAtLocation));
    }
    void AddToWeight(std::int32_t tileToPlace, std::int32_t nX, std::int32_t nY,
                     std::int32_t tileAtLocation, float val) {
        weights.at(WeightIndex(tileToPlace, nX, nY, tileAtLocation)) += val;
    }
    float GetBias(std::int32_t tileToPlace) const { return biases.at(std::size_t(tileToPlace)); }
    void AddToBias(std::int32_t tileToPlace, float val) {
        biases.at(std::size_t(tileToPlace)) += val;
    }
    /// Length of `weights`.
    std::int32_t GetLength() const { return std::int32_t(weights.size()); }
};

} // namespace Lorvane
