/*
 * Predicts the tile of a cell from the tiles around it, with one linear layer followed by a
 * softmax. Reset builds the logits of the whole area from a map state and queues the open cells by
 * confidence; Predict samples from one cell's probabilities, and UpdateAfterCollapse adds a placed
 * tile's weights to the cells around it instead of recomputing them. CalculateAndPredict and Train
 * rebuild a single cell from the map, so they can run without Reset. The methods share the logits
 * in unactivated, the probabilities in activated and the stale_ flags, which mark cells whose
 * probabilities may lag behind their logits.
 */
#include "tilegen/GeneratorEngine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Lorvane {
namespace {
/// Below this exponent a softmax term is under 2^-24 and cannot change a sum of at least 1.
constexpr float kNegligibleExponent = -17.0f;
} // namespace

GeneratorEngine::GeneratorEngine(GeneratorWeights& w, std::int32_t r,
                                 const platform::CellBox& bounds, std::int32_t n,
                                 platform::Random& predictSource)
    : weights(w), neighborhoodRadius(r), uniqueCount(n),
      frontier(std::max(bounds.size.x, 0), std::max(bounds.size.y, 0)),
      w_(std::max(bounds.size.x, 0)), h_(std::max(bounds.size.y, 0)),
      predictSource_(predictSource) {
    std::int32_t s = 2 * r + 1;
    // Each window position has n tile slots plus four side slots, and the strides must match that
    // layout because later code indexes the weights directly. For n = 3 and r = 1 they are 7, 21
    // and 63, with 189 weights in all.
    bool fits = n >= 0 && r >= 0 && w.UniqueCount() == n && w.neightborhoodRadius == r &&
                w.dim3multi == n + 4 && w.dim2multi == (n + 4) * s &&
                w.dim1multi == (n + 4) * s * s &&
                w.weights.size() == std::size_t(n) * std::size_t(w.dim1multi);
    if (!fits)
        throw std::invalid_argument("GeneratorEngine: the weights do not fit " + std::to_string(n) +
                                    " tiles and radius " + std::to_string(r));
    std::size_t cells = std::size_t(w_) * std::size_t(h_) * std::size_t(n);
    unactivated.assign(cells, 0.0f);
    activated.assign(cells, 0.0f);
    stale_.assign(std::size_t(w_) * std::size_t(h_), 0);
}

void GeneratorEngine::CheckMap(const std::vector<std::int32_t>& mapIndicies) const {
    if (mapIndicies.size() != std::size_t(w_) * std::size_t(h_))
        throw std::invalid_argument(
            "GeneratorEngine: a map state of " + std::to_string(mapIndicies.size()) +
            " entries for an area of " + std::to_string(w_) + " x " + std::to_string(h_));
}

void GeneratorEngine::CheckCell(platform::Cell pos) const {
    if (!Inside(pos.x, pos.y))
        throw std::out_of_range("GeneratorEngine: cell " + platform::to_string(pos) +
                                " outside the area");
}

// The order of the tests settles the corners. With n = 10, position (-1, -1) gives slot 10 when
// left is set, but 11 when only bottom is set; a position beyond unflagged sides gives -1 and adds
// nothing.
std::int32_t GeneratorEngine::SideSlot(std::int32_t X, std::int32_t Y) const {
    const DirectionalBools& sides = weights.acknowledgeBounds;
    std::int32_t n = uniqueCount;
    if (X < 0 && sides.left) return n + 0;
    if (Y < 0 && sides.bottom) return n + 1;
    if (X >= w_ && sides.right) return n + 2;
    if (Y >= h_ && sides.top) return n + 3;
    return -1;
}

// Open cells and unflagged outside positions both come back as -1, so callers need one test to
// skip them. Any other value outside the tile range throws before it can index the weights.
std::int32_t GeneratorEngine::WindowSlot(std::int32_t X, std::int32_t Y,
                                         const std::vector<std::int32_t>& mapIndicies) const {
    if (!Inside(X, Y)) return SideSlot(X, Y);
    std::int32_t k = mapIndicies[std::size_t(X) + std::size_t(Y) * std::size_t(w_)];
    if (k < -1 || k >= uniqueCount)
        throw std::out_of_range("GeneratorEngine: map state holds tile " + std::to_string(k) +
                                " of " + std::to_string(uniqueCount));
    return k;
}

// Starts again from the biases, so whatever the cell had accumulated, including the noise from
// Reset, is overwritten. The caller must run Activate afterwards, as the probabilities and the
// stale flag are not touched here.
void GeneratorEngine::ComputeLogits(platform::Cell pos,
                                    const std::vector<std::int32_t>& mapIndicies) {
    const std::int32_t r = neighborhoodRadius;
    float* logit = &unactivated[Index(pos.x, pos.y, 0)];
    for (std::int32_t t = 0; t < uniqueCount; ++t) logit[t] = weights.biases[std::size_t(t)];
    for (std::int32_t dx = -r; dx <= r; ++dx)
        for (std::int32_t dy = -r; dy <= r; ++dy) {
            std::int32_t slot = WindowSlot(pos.x + dx, pos.y + dy, mapIndicies);
            if (slot < 0) continue;
            for (std::int32_t t = 0; t < uniqueCount; ++t) logit[t] += W(t, dx + r, dy + r, slot);
        }
}

// Copies the weights into the order in which a placed tile is spread: by tile c, then offset, with
// all t adjacent. The offsets are mirrored, because a cell at offset (i, k) from the tile sees it
// at (-i, -k): with r = 1, the cell to the right (i = 1, k = 0) reads window position (0, 1).
void GeneratorEngine::BuildSpread() {
    const std::int32_t r = neighborhoodRadius, n = uniqueCount, s = 2 * r + 1;
    spread_.resize(std::size_t(n) * std::size_t(s) * std::size_t(s) * std::size_t(n));
    std::size_t at = 0;
    for (std::int32_t c = 0; c < n; ++c)
        for (std::int32_t i = -r; i <= r; ++i)
            for (std::int32_t k = -r; k <= r; ++k)
                for (std::int32_t t = 0; t < n; ++t) spread_[at++] = W(t, r - i, r - k, c);
    spreadFresh_ = true;
}

void GeneratorEngine::Reset(platform::Random& random, float randomness,
                            const std::vector<std::int32_t>& mapIndicies) {
    CheckMap(mapIndicies);
    BuildSpread();
    const std::int32_t r = neighborhoodRadius, n = uniqueCount;
    frontier.Clear();
    // This pass must finish before the spreading starts, since spreading adds to neighbouring
    // cells that would otherwise be overwritten. The loop order also fixes which random number
    // each logit gets, so changing it changes seeded results.
    for (std::int32_t x = 0; x < w_; ++x)
        for (std::int32_t y = 0; y < h_; ++y)
            for (std::int32_t t = 0; t < n; ++t) {
                float u = float(random.next_double());
                // Maps u to noise around zero: with randomness 2, a u of 0.75 adds 1 and a u of 0
                // adds -2.
                unactivated[Index(x, y, t)] =
                    weights.biases[std::size_t(t)] + (u * randomness * 2.0f - randomness);
            }
    // Spread every known tile into the cells around it, and add the sides to each cell. Every
    // logit receives its terms in the order of the window positions (dx outer, dy inner), so
    // the tiles can be the inner loop; an open cell whose window lies inside the area adds
    // nothing and is passed over.
    for (std::int32_t x = 0; x < w_; ++x)
        for (std::int32_t y = 0; y < h_; ++y) {
            std::int32_t known = WindowSlot(x, y, mapIndicies);
            const bool windowInside = x >= r && y >= r && x + r < w_ && y + r < h_;
            if (known < 0 && windowInside) continue;
            for (std::int32_t dx = -r; dx <= r; ++dx)
                for (std::int32_t dy = -r; dy <= r; ++dy) {
                    std::int32_t X = x + dx, Y = y + dy;
                    if (!Inside(X, Y)) {
                        std::int32_t side = SideSlot(X, Y);
                        if (side < 0) continue;
                        for (std::int32_t t = 0; t < n; ++t)
                            unactivated[Index(x, y, t)] += W(t, dx + r, dy + r, side);
                    } else if (known >= 0) {
                        // The roles are swapped against the side case: the known tile is at (x, y)
                        // and the receiving cell at (X, Y), hence the mirrored window index.
                        for (std::int32_t t = 0; t < n; ++t)
                            unactivated[Index(X, Y, t)] += W(t, r - dx, r - dy, known);
                    }
                }
        }
    // Every logit has changed, and Confidence normally returns a priority without writing
    // probabilities, so the whole area is marked.
    std::fill(stale_.begin(), stale_.end(), std::uint8_t(1));
    for (std::int32_t x = 0; x < w_; ++x)
        for (std::int32_t y = 0; y < h_; ++y)
            if (mapIndicies[std::size_t(x) + std::size_t(y) * std::size_t(w_)] == -1)
                frontier.Enqueue({x, y}, Confidence(x, y));
}

// With logits 100 and 99 the shift is 100, the terms are 1 and about 0.368, and the result is
// about 0.731. A NaN logit makes the sum and every probability NaN; the comparison with best then
// fails each time and 0 is returned.
float GeneratorEngine::Activate(std::int32_t x, std::int32_t y) {
    CheckCell({x, y});
    const std::int32_t n = uniqueCount;
    const float* logit = &unactivated[Index(x, y, 0)];
    float* p = &activated[Index(x, y, 0)];
    // Shift by the largest finite logit: the same probabilities, without overflow.
    float shift = 0.0f;
    // Lets the first finite logit replace the initial 0 even when it is negative. Otherwise logits
    // such as -200 and -201 would keep a shift of 0, and their exponentials would both underflow
    // to 0.
    bool any = false;
    for (std::int32_t t = 0; t < n; ++t)
        if (std::isfinite(logit[t]) && (!any || logit[t] > shift)) {
            shift = logit[t];
            any = true;
        }
    float sum = 0.0f;
    for (std::int32_t t = 0; t < n; ++t) {
        p[t] = std::exp(logit[t] - shift);
        sum += p[t];
    }
    float best = 0.0f;
    for (std::int32_t t = 0; t < n; ++t) {
        p[t] /= sum;
        if (p[t] > best) best = p[t];
    }
    stale_[std::size_t(x) + std::size_t(y) * std::size_t(w_)] = 0;
    return best;
}

// Returns the highest probability without storing the distribution, which keeps frontier updates
// cheap. Logits 2, 2 and -20 give a sum of 1 + 1, the last term being skipped, and so 0.5.
float GeneratorEngine::Confidence(std::int32_t x, std::int32_t y) {
    const std::int32_t n = uniqueCount;
    const float* logit = &unactivated[Index(x, y, 0)];
    if (n == 0) return Activate(x, y);
    float shift = logit[0];
    std::int32_t top = 0;
    for (std::int32_t t = 0; t < n; ++t) {
        if (!std::isfinite(logit[t])) return Activate(x, y); // NaN or overflow: the full rule
        if (logit[t] > shift) {
            shift = logit[t];
            top = t;
        }
    }
    // The same terms and sum as Activate's. The largest logit's term is exactly 1, and dividing
    // by the sum rounds monotonically, so no other probability exceeds 1 / sum.
    // Once that 1 is in, the sum is at least 1, and a term below half its last place
    // (exp(-17) < 2^-24) leaves it unchanged: such terms are not computed.
    float sum = 0.0f;
    // Terms before the largest are all computed, because the sum may still be below 1 here and
    // small terms can count. Adding in index order keeps the rounding equal to Activate's.
    for (std::int32_t t = 0; t < top; ++t) sum += std::exp(logit[t] - shift);
    sum += 1.0f; // exp(0)
    for (std::int32_t t = top + 1; t < n; ++t) {
        const float d = logit[t] - shift;
        if (d >= kNegligibleExponent) sum += std::exp(d);
    }
    // The probabilities in activated were not rewritten, so the cell stays marked until Activate
    // runs on it.
    stale_[std::size_t(x) + std::size_t(y) * std::size_t(w_)] = 1;
    return 1.0f / sum;
}

std::int32_t GeneratorEngine::Sample(const float* p) {
    float u = predictSource_.value01();
    for (std::int32_t t = 0; t < uniqueCount; ++t) {
        u -= p[t];
        if (u < 0.0f) return t;
    }
    return -1;
}

std::int32_t GeneratorEngine::Predict(platform::Cell pos, float rerolls) {
    CheckCell(pos);
    // The last tile is the fallback for a NaN amount, which returns before any random draw, and
    // for the case where every sample comes back as -1.
    std::int32_t result = uniqueCount - 1;
    if (std::isnan(rerolls)) return result;
    // Without the clamp an infinite amount would have no valid conversion to the int32 sample
    // count below.
    rerolls = std::clamp(rerolls, -kMaxRerolls, kMaxRerolls);
    Refresh(pos.x, pos.y);
    const float* p = &activated[Index(pos.x, pos.y, 0)];
    const bool keepHighest = rerolls >= 0.0f; // -0 counts as 0
    const float amount = keepHighest ? rerolls : -rerolls;
    const float whole = std::floor(amount);
    const float fraction = amount - whole;
    bool found = false;
    float bestP = 0.0f;
    auto consider = [&](std::int32_t s) {
        if (s < 0) return;
        // The first valid sample is always taken; after that, equal probabilities go to the later
        // sample.
        bool better = !found || (keepHighest ? p[s] >= bestP : p[s] <= bestP);
        if (better) {
            result = s;
            bestP = p[s];
            found = true;
        }
    };
    // One sample is always due and each whole reroll adds another. An amount of 2.25 takes three
    // samples, plus a fourth when the extra draw is below 0.25, and keeps the most probable.
    const std::int32_t samples = std::int32_t(whole) + 1;
    for (std::int32_t i = 0; i < samples; ++i) consider(Sample(p));
    // Drawn even when the fraction is 0; leaving it out in that case would shift all later numbers
    // from the same source.
    float extra = predictSource_.value01();
    float threshold = keepHighest ? fraction : 1.0f - fraction;
    if (extra < threshold) consider(Sample(p));
    return result;
}

// Neither the map state nor the frontier's membership changes here. If pos is still queued, it
// stays queued with a new priority.
std::int32_t GeneratorEngine::PredictAndCollapse(platform::Cell pos, float rerolls) {
    std::int32_t c = Predict(pos, rerolls);
    UpdateAfterCollapse(pos, c);
    return c;
}

std::int32_t GeneratorEngine::CalculateAndPredict(platform::Cell pos, float rerolls,
                                                  const std::vector<std::int32_t>& mapIndicies) {
    CheckMap(mapIndicies);
    CheckCell(pos);
    ComputeLogits(pos, mapIndicies);
    // Clears the stale flag, so Predict samples from the logits just computed. The cell's frontier
    // priority is left as it was.
    Activate(pos.x, pos.y);
    return Predict(pos, rerolls);
}

// The weights are added on top of the present logits, so this must run once per placed tile; a
// second call for the same tile would count it twice.
void GeneratorEngine::UpdateAfterCollapse(platform::Cell pos, std::int32_t c) {
    CheckCell(pos);
    if (c < 0 || c >= uniqueCount)
        throw std::out_of_range("GeneratorEngine: collapse to tile " + std::to_string(c) + " of " +
                                std::to_string(uniqueCount));
    const std::int32_t r = neighborhoodRadius, n = uniqueCount;
    // The offsets whose cells lie inside the area, in the order i outer, k inner.
    const std::int32_t iFrom = std::max(-r, -pos.x), iTo = std::min(r, w_ - 1 - pos.x);
    // Clipping keeps Index within the area: in a height of 5 with r = 2, a tile at y = 4 reaches
    // only k = -2 to 0.
    const std::int32_t kFrom = std::max(-r, -pos.y), kTo = std::min(r, h_ - 1 - pos.y);
    const std::size_t tileStride = std::size_t(weights.dim1multi);
    const std::size_t s = std::size_t(2 * r + 1);
    for (std::int32_t i = iFrom; i <= iTo; ++i)
        for (std::int32_t k = kFrom; k <= kTo; ++k) {
            const std::int32_t a = pos.x + i, b = pos.y + k;
            float* logit = &unactivated[Index(a, b, 0)];
            // Both branches add the same weights. The copy is contiguous but valid only until
            // Train changes the weights; after that they are read in place, one tileStride apart,
            // until Reset rebuilds the copy.
            if (spreadFresh_) {
                const float* add =
                    &spread_[((std::size_t(c) * s + std::size_t(i + r)) * s + std::size_t(k + r)) *
                             std::size_t(n)];
                for (std::int32_t t = 0; t < n; ++t) logit[t] += add[t];
            } else {
                const float* w =
                    &weights.weights[std::size_t(c) +
                                     std::size_t(r - k) * std::size_t(weights.dim3multi) +
                                     std::size_t(r - i) * std::size_t(weights.dim2multi)];
                for (std::int32_t t = 0; t < n; ++t) logit[t] += w[std::size_t(t) * tileStride];
            }
            const std::size_t cell = std::size_t(a) + std::size_t(b) * std::size_t(w_);
            stale_[cell] = 1;
            // An entry of -1 means the cell is not queued; it needs no priority, so its softmax
            // waits until its probabilities are asked for.
            if (frontier.indicies[cell] != -1) frontier.Update({a, b}, Confidence(a, b));
        }
}

// Takes one gradient step of softmax cross-entropy for a single cell and returns the loss from
// before the step. It then spreads the expected tile, so the surrounding logits are ready for the
// next cell.
float GeneratorEngine::Train(platform::Cell pos, const std::vector<std::int32_t>& mapIndicies,
                             std::int32_t expectedIndex, float learningRate) {
    CheckMap(mapIndicies);
    CheckCell(pos);
    if (expectedIndex < 0 || expectedIndex >= uniqueCount)
        throw std::out_of_range("GeneratorEngine: expected tile " + std::to_string(expectedIndex) +
                                " of " + std::to_string(uniqueCount));
    const std::int32_t r = neighborhoodRadius, s = 2 * r + 1;
    spreadFresh_ = false; // the step below changes the weights
    ComputeLogits(pos, mapIndicies);
    Activate(pos.x, pos.y);
    const float* p = &activated[Index(pos.x, pos.y, 0)];
    // The window's slots, read once: every update uses the probabilities before the step.
    std::vector<std::int32_t> slots(std::size_t(s) * std::size_t(s));
    for (std::int32_t dx = -r; dx <= r; ++dx)
        for (std::int32_t dy = -r; dy <= r; ++dy)
            slots[std::size_t(dx + r) * std::size_t(s) + std::size_t(dy + r)] =
                WindowSlot(pos.x + dx, pos.y + dy, mapIndicies);
    for (std::int32_t t = 0; t < uniqueCount; ++t) {
        float target = t == expectedIndex ? 1.0f : 0.0f;
        // With probabilities 0.7 and 0.3, tile 1 expected and a rate of 0.1, the steps are -0.07
        // and +0.07. Each occupied slot acts as an input of 1, so its weight moves by the same g
        // as the bias.
        float g = (target - p[t]) * learningRate;
        weights.biases[std::size_t(t)] += g;
        for (std::int32_t nX = 0; nX < s; ++nX)
            for (std::int32_t nY = 0; nY < s; ++nY) {
                std::int32_t slot = slots[std::size_t(nX) * std::size_t(s) + std::size_t(nY)];
                if (slot >= 0) weights.AddToWeight(t, nX, nY, slot, g);
            }
    }
    // Only the expected tile's term is non-zero: -ln(p_expected).
    float loss = -std::log(p[expectedIndex]);
    // Must follow the loss: p points into activated, which this call can rewrite through
    // Confidence when pos is still queued.
    UpdateAfterCollapse(pos, expectedIndex);
    return loss;
}

} // namespace Lorvane
