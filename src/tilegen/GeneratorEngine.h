#pragma once
// The tile predictor's working state over one w × h area: the logits and probabilities of
// every cell and tile, and a frontier that hands out the open cells most confident first.
//
// The logit of tile t at a cell is its bias plus, for every window position around the cell,
// the weight of what stands there (a known tile of the map state, or an acknowledged side of
// the area for positions outside it; corners count for the first acknowledged side in the
// order left, bottom, right, top). Fixing a cell spreads its tile into the logits of the cells
// around it, so the logits of open cells always equal that rule without being recomputed.
//
// Decisions kept here:
// - Activate subtracts the largest finite logit before exponentiating, so large logits do not
//   overflow into NaN; the probabilities are those of the plain softmax wherever it is finite.
//   NaN logits (NaN weights) still give NaN probabilities, a confidence of 0 and the
//   prediction n - 1.
// - Predict clamps rerolls to [-64, 64] (at most 66 samples), so an infinite temperature
//   cannot hang the caller; a NaN rerolls takes no sample and gives n - 1.
// - Train's loss is -ln(p) of the expected tile only (the terms of the other tiles are 0), so
//   a cell predicted with certainty gives 0, not NaN; an expected tile at probability 0 gives
//   +infinity.
// - Predict draws from the source given at construction (the engine's shared source unless a
//   test or a worker passes its own); Reset draws its noise from the source it is given.
// - Probabilities are computed when they are read: Reset and UpdateAfterCollapse give the
//   frontier each queued cell's highest probability (the same number Activate returns) and
//   leave the cell's probabilities to be computed by the next Predict or Probability of that
//   cell, from its logits as they are then. A cell outside the frontier costs no softmax
//   until it is read. What is read is always the softmax of the cell's current logits.
// - Reset copies the window weights into a table by collapsed tile and offset with the tiles
//   innermost, which UpdateAfterCollapse then reads in a row; Train marks that copy out of date
//   (the weights' own layout is read until the next Reset). Changing the weights from outside
//   between Reset and UpdateAfterCollapse therefore needs a Reset.
// Map states are int32 arrays of w·h entries, cell (x, y) at x + y·w, -1 for an open cell.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/tilemap/Cell.h"
#include "tilegen/GeneratorWeights.h"
#include "tilegen/PriorityQueue.h"

namespace Lorvane {

/// Per-area predictor state.
class GeneratorEngine {
public:
    /// The largest |rerolls| Predict honours.
    static constexpr float kMaxRerolls = 64.0f;

    /// An engine over an area of bounds' x and y size. The weights are shared, not owned, and
    /// must have the layout of `uniqueCount` tiles and `neighborhoodRadius` (else
    /// std::invalid_argument).
    GeneratorEngine(GeneratorWeights& weights, std::int32_t neighborhoodRadius,
                    const platform::CellBox& bounds, std::int32_t uniqueCount,
                    platform::Random& predictSource = platform::Random::shared());

    /// Rebuilds every logit for the map state with noise uniform in [-randomness, +randomness)
    /// (one draw per cell and tile, x outer, y inner, tile innermost) and refills the frontier.
    void Reset(platform::Random& random, float randomness,
               const std::vector<std::int32_t>& mapIndicies);
    /// True when no open cell is left in the frontier.
    bool IsDone() const { return frontier.IsEmpty(); }
    /// Dequeues the most confident open cell.
    platform::Cell NextPos() { return frontier.Dequeue(); }
    /// Softmax of one cell; returns its highest probability (0 with no tiles or NaN).
    float Activate(std::int32_t x, std::int32_t y);
    /// A tile index drawn from the cell's current probabilities (see the header notes).
    std::int32_t Predict(platform::Cell pos, float rerolls);
    /// Predict, then UpdateAfterCollapse with the result.
    std::int32_t PredictAndCollapse(platform::Cell pos, float rerolls);
    /// Recomputes the cell's logits from the map state without noise, activates and predicts.
    std::int32_t CalculateAndPredict(platform::Cell pos, float rerolls,
                                     const std::vector<std::int32_t>& mapIndicies);
    /// Spreads a newly fixed tile into the logits around pos and updates their priorities.
    void UpdateAfterCollapse(platform::Cell pos, std::int32_t collapsedTo);
    /// One gradient step at pos towards expectedIndex; returns the loss.
    float Train(platform::Cell pos, const std::vector<std::int32_t>& mapIndicies,
                std::int32_t expectedIndex, float learningRate);

    /// The current logit of tile t at (x, y).
    float Logit(std::int32_t x, std::int32_t y, std::int32_t t) const {
        return unactivated.at(Index(x, y, t));
    }
    /// The probability of tile t at (x, y) from the cell's current logits (std::out_of_range
    /// for a cell outside the area or a tile outside 0 .. n-1).
    float Probability(std::int32_t x, std::int32_t y, std::int32_t t) {
        CheckCell({x, y});
        if (t < 0 || t >= uniqueCount)
            throw std::out_of_range("GeneratorEngine: no tile " + std::to_string(t));
        Refresh(x, y);
        return activated[Index(x, y, t)];
    }
    std::int32_t Width() const { return w_; }
    std::int32_t Height() const { return h_; }

    GeneratorWeights& weights;
    std::int32_t neighborhoodRadius;
    std::int32_t uniqueCount;
    PriorityQueue<float> frontier;
    /// Logits, cell (x, y) tile t at (x + y·w)·n + t.
    std::vector<float> unactivated;
    /// Probabilities, same layout; a cell's entries are brought up to date when they are read
    /// through Probability or Predict (see the header notes).
    std::vector<float> activated;

private:
    std::int32_t w_, h_;
    platform::Random& predictSource_;
    /// Per cell (x + y·w): 1 when its `activated` entries are older than its logits.
    std::vector<std::uint8_t> stale_;
    /// The weights a collapse spreads: tile c fixed at offset (i, k) from a cell adds
    /// spread_[((c·s + i + r)·s + k + r)·n + t] to the cell's logit t (s = 2r + 1).
    std::vector<float> spread_;
    /// True while spread_ equals the weights (from Reset until Train).
    bool spreadFresh_ = false;

    std::size_t Index(std::int32_t x, std::int32_t y, std::int32_t t) const {
        return (std::size_t(x) + std::size_t(y) * std::size_t(w_)) * std::size_t(uniqueCount) +
               std::size_t(t);
    }
    bool Inside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_;
    }
    /// Weight at a checked-once layout (the constructor validated it).
    float W(std::int32_t t, std::int32_t nX, std::int32_t nY, std::int32_t slot) const {
        return weights
            .weights[std::size_t(slot) + std::size_t(nY) * std::size_t(weights.dim3multi) +
                     std::size_t(nX) * std::size_t(weights.dim2multi) +
                     std::size_t(t) * std::size_t(weights.dim1multi)];
    }
    /// The side slot of a position outside the area, or -1.
    std::int32_t SideSlot(std::int32_t X, std::int32_t Y) const;
    /// The slot of window position (X, Y) by the window rule, or -1 for nothing.
    std::int32_t WindowSlot(std::int32_t X, std::int32_t Y,
                            const std::vector<std::int32_t>& mapIndicies) const;
    /// Copies the window weights into spread_.
    void BuildSpread();
    /// Writes the noiseless window-rule logits of pos.
    void ComputeLogits(platform::Cell pos, const std::vector<std::int32_t>& mapIndicies);
    /// The highest probability of (x, y), as Activate returns it; the probabilities themselves
    /// are left stale when the logits are all finite (then it is 1 / the softmax's sum).
    float Confidence(std::int32_t x, std::int32_t y);
    /// Activates (x, y) when its probabilities are stale.
    void Refresh(std::int32_t x, std::int32_t y) {
        if (stale_[std::size_t(x) + std::size_t(y) * std::size_t(w_)]) Activate(x, y);
    }
    /// One sample of pos's probabilities, or -1 when void.
    std::int32_t Sample(const float* p);
    void CheckMap(const std::vector<std::int32_t>& mapIndicies) const;
    void CheckCell(platform::Cell pos) const;
};

} // namespace Lorvane
