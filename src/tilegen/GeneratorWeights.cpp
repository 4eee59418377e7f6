/*
 * Sizes and fills the predictor's weight array, then maps a tile, window position and slot to an
 * address in it through the strides the constructor sets.
 */
#include "tilegen/GeneratorWeights.h"

#include <stdexcept>
#include <string>

namespace Lorvane {

GeneratorWeights::GeneratorWeights(std::int32_t n, std::int32_t r, DirectionalBools sides,
                                   platform::Random& random)
    : neightborhoodRadius(r), acknowledgeBounds(sides) {
    if (n < 0 || r < 0)
        throw std::invalid_argument("GeneratorWeights: negative tile count or radius");
    std::int32_t s = 2 * r + 1;
    // With n = 2 and r = 1, s is 3 and the strides are 6, 18 and 54, so two tiles take 108
    // weights.
    dim3multi = n + 4;
    dim2multi = (n + 4) * s;
    dim1multi = (n + 4) * s * s;
    weights.resize(std::size_t(n) * std::size_t(dim1multi));
    float limit = 1.0f / float(s);
    for (float& w : weights) w = random.range(-limit, limit);
    biases.assign(std::size_t(n), 1.0f);
}

std::size_t GeneratorWeights::WeightIndex(std::int32_t t, std::int32_t nX, std::int32_t nY,
                                          std::int32_t slot) const {
    std::int32_t s = 2 * neightborhoodRadius + 1;
    // Each coordinate is checked alone because a bad one could still land inside the array: with a
    // stride of 6, slot 6 would read slot 0 of the next nY.
    if (t < 0 || t >= UniqueCount() || nX < 0 || nX >= s || nY < 0 || nY >= s || slot < 0 ||
        slot >= dim3multi)
        throw std::out_of_range("GeneratorWeights: no weight (" + std::to_string(t) + ", " +
                                std::to_string(nX) + ", " + std::to_string(nY) + ", " +
                                std::to_string(slot) + ")");
    return std::size_t(slot) + std::size_t(nY) * std::size_t(dim3multi) +
           std::size_t(nX) * std::size_t(dim2multi) + std::size_t(t) * std::size_t(dim1multi);
}

} // namespace Lorvane
