// The predictor's weights, logits, softmax, sampling and training step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tilegen/GeneratorEngine.h"
#include "tilegen/PreCollapse.h"

using namespace Lorvane;
using platform::Cell;
using platform::CellBox;
using platform::Random;

namespace {
CellBox Area(int w, int h) {
    return CellBox{{0, 0, 0}, {w, h, 1}};
}

GeneratorWeights ZeroWeights(int n, int r, DirectionalBools sides = {}) {
    Random rng(1);
    GeneratorWeights w(n, r, sides, rng);
    for (float& v : w.weights) v = 0.0f;
    return w;
}

std::vector<int> Open(int w, int h) {
    return std::vector<int>(std::size_t(w * h), -1);
}
} // namespace

TEST(GeneratorWeights, LayoutAndInitialValues) {
    Random rng(7);
    GeneratorWeights w(2, 1, {}, rng);
    EXPECT_EQ(w.GetLength(), 2 * 6 * 3 * 3);
    EXPECT_EQ(w.dim1multi, 54);
    EXPECT_EQ(w.dim2multi, 18);
    EXPECT_EQ(w.dim3multi, 6);
    EXPECT_EQ(w.WeightIndex(1, 2, 0, 3), std::size_t(3 + 0 * 6 + 2 * 18 + 1 * 54));
    EXPECT_EQ(w.epochsTrained, 0);
    EXPECT_EQ(w.biases, (std::vector<float>{1.0f, 1.0f}));
    for (float v : w.weights) {
        EXPECT_GE(v, -1.0f / 3.0f);
        EXPECT_LE(v, 1.0f / 3.0f);
    }
    w.AddToWeight(1, 2, 0, 3, 0.5f);
    EXPECT_EQ(w.weights[93], w.GetWeight(1, 2, 0, 3));
    EXPECT_THROW(w.GetWeight(2, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(w.GetWeight(0, 3, 0, 0), std::out_of_range);
    EXPECT_THROW(w.GetWeight(0, 0, 0, 6), std::out_of_range);
    // The same seed gives the same weights.
    Random again(7);
    Random again2(7);
    EXPECT_EQ(GeneratorWeights(2, 1, {}, again).weights,
              GeneratorWeights(2, 1, {}, again2).weights);
}

TEST(GeneratorEngine, UniformWithZeroWeightsAndUnits) {
    GeneratorWeights w = ZeroWeights(4, 1);
    GeneratorEngine e(w, 1, Area(3, 2), 4);
    Random noise(3);
    e.Reset(noise, 0.0f, Open(3, 2));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            EXPECT_FLOAT_EQ(e.Activate(x, y), 0.25f);
            EXPECT_FLOAT_EQ(e.Probability(x, y, 2), 0.25f);
        }
    // Every open cell is in the frontier once.
    int visited = 0;
    while (!e.IsDone()) {
        e.NextPos();
        ++visited;
    }
    EXPECT_EQ(visited, 6);
    // The weights must fit the engine.
    EXPECT_THROW(GeneratorEngine(w, 2, Area(3, 2), 4), std::invalid_argument);
    EXPECT_THROW(GeneratorEngine(w, 1, Area(3, 2), 5), std::invalid_argument);
}

// A queued cell's priority is exactly its highest probability also when some logits lie far
// below the largest, before and after it in tile order (the terms a confidence may leave out).
TEST(GeneratorEngine, PriorityIsExactWithFarApartLogits) {
    const std::vector<std::vector<float>> table{
        {-30.0f, -16.9f, 0.5f, -40.0f, -17.5f, 0.4999f, -16.99f},
        {2.0f, -15.0f, -17.0f, -17.01f, -60.0f, 1.0f, -100.0f},
        {-18.0f, -19.0f, -20.0f, -21.0f, -22.0f, -23.0f, 0.0f},
        {3.0f, 3.0f, -20.0f, 3.0f, -14.0f, -50.0f, -25.0f},
    };
    for (const auto& biases : table) {
        GeneratorWeights w = ZeroWeights(int(biases.size()), 1);
        w.biases = biases;
        GeneratorEngine e(w, 1, Area(1, 1), int(biases.size()));
        Random noise(5);
        e.Reset(noise, 0.0f, Open(1, 1));
        const float queued = e.frontier.arr[1].priority;
        EXPECT_EQ(queued, e.Activate(0, 0)) << biases[0];
    }
}

TEST(GeneratorEngine, SidesAndCornerPrecedence) {
    // Left-side weights 1, bottom-side weights 100, everything else 0, biases 0.
    struct Case {
        DirectionalBools sides;
        int r;
        Cell cell;
        float expected;
    };
    DirectionalBools left, leftBottom, bottom;
    left.left = true;
    leftBottom.left = leftBottom.bottom = true;
    bottom.bottom = true;
    const Case cases[] = {
        {left, 2, {0, 2}, 10.0f}, // two columns of five beyond the left side
        {left, 2, {1, 2}, 5.0f},  // one column
        {DirectionalBools{}, 2, {0, 2}, 0.0f},
        {leftBottom, 1, {0, 0}, 203.0f}, // three left (corner included) + two bottom
        {bottom, 1, {0, 0}, 300.0f},     // corner counts for the bottom when left is off
    };
    const int n = 2;
    for (const Case& c : cases) {
        GeneratorWeights w = ZeroWeights(n, c.r, c.sides);
        for (float& b : w.biases) b = 0.0f;
        int s = 2 * c.r + 1;
        for (int t = 0; t < n; ++t)
            for (int nx = 0; nx < s; ++nx)
                for (int ny = 0; ny < s; ++ny) {
                    w.AddToWeight(t, nx, ny, n + 0, 1.0f);
                    w.AddToWeight(t, nx, ny, n + 1, 100.0f);
                }
        GeneratorEngine e(w, c.r, Area(5, 5), n);
        Random noise(1);
        auto map = Open(5, 5);
        e.Reset(noise, 0.0f, map); // spreading path
        EXPECT_FLOAT_EQ(e.Logit(c.cell.x, c.cell.y, 1), c.expected) << c.sides.ToString();
        e.CalculateAndPredict(c.cell, 0.0f, map); // window path
        EXPECT_FLOAT_EQ(e.Logit(c.cell.x, c.cell.y, 1), c.expected) << c.sides.ToString();
    }
}

// Property: after any sequence of collapses, every cell's logits, probabilities and frontier
// priority equal those of a fresh Reset over the same map state (same noise seed).
TEST(GeneratorEngine, IncrementalScoresEqualAFreshComputation) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random setup(seed);
        const int n = 2 + int(seed % 4), r = 1 + int(seed % 2), wdt = 4 + int(seed % 3),
                  hgt = 3 + int(seed % 2);
        DirectionalBools sides{seed % 2 == 0, seed % 3 == 0, seed % 4 != 1, seed % 5 == 0};
        GeneratorWeights w(n, r, sides, setup);
        for (float& b : w.biases) b = setup.range(-1.0f, 1.0f);
        auto map = Open(wdt, hgt);
        for (int& m : map)
            if (setup.value01() < 0.2f) m = setup.range(0, n);
        const std::uint64_t noiseSeed = seed * 31;
        Random predict(seed * 7);
        GeneratorEngine e(w, r, Area(wdt, hgt), n, predict);
        Random noise(noiseSeed);
        e.Reset(noise, 0.1f, map);
        while (!e.IsDone()) {
            Cell pos = e.NextPos();
            int c = e.PredictAndCollapse(pos, -0.5f);
            ASSERT_GE(c, 0);
            ASSERT_LT(c, n);
            map[std::size_t(pos.x + pos.y * wdt)] = c;

            GeneratorEngine fresh(w, r, Area(wdt, hgt), n);
            Random freshNoise(noiseSeed);
            fresh.Reset(freshNoise, 0.1f, map);
            for (int x = 0; x < wdt; ++x)
                for (int y = 0; y < hgt; ++y)
                    for (int t = 0; t < n; ++t)
                        ASSERT_NEAR(e.Logit(x, y, t), fresh.Logit(x, y, t), 1e-4f)
                            << "seed " << seed << " cell " << x << "," << y;
            // The frontier holds exactly the open cells, each at its fresh confidence.
            int open = 0;
            for (int m : map) open += m == -1;
            ASSERT_EQ(e.frontier.count, open);
            for (int i = 1; i <= e.frontier.count; ++i) {
                const auto& item = e.frontier.arr[std::size_t(i)];
                ASSERT_EQ(map[std::size_t(item.key.x + item.key.y * wdt)], -1);
                ASSERT_NEAR(item.priority, fresh.Activate(item.key.x, item.key.y), 1e-5f);
            }
            // Probabilities read now are the softmax of every cell's current logits, those of
            // collapsed cells included, and a queued cell's priority is exactly its highest.
            for (int x = 0; x < wdt; ++x)
                for (int y = 0; y < hgt; ++y) {
                    float top = e.Logit(x, y, 0), sum = 0.0f, best = 0.0f;
                    for (int t = 0; t < n; ++t) top = std::max(top, e.Logit(x, y, t));
                    for (int t = 0; t < n; ++t) sum += std::exp(e.Logit(x, y, t) - top);
                    for (int t = 0; t < n; ++t) {
                        ASSERT_FLOAT_EQ(e.Probability(x, y, t),
                                        std::exp(e.Logit(x, y, t) - top) / sum);
                        best = std::max(best, e.Probability(x, y, t));
                    }
                    const std::int32_t slot = e.frontier.indicies[std::size_t(x + y * wdt)];
                    if (map[std::size_t(x + y * wdt)] == -1) {
                        ASSERT_EQ(e.frontier.arr[std::size_t(slot)].priority, best);
                    }
                }
        }
    }
}

TEST(GeneratorEngine, LargeLogitsDoNotOverflowAndNaNWeightsPredictTheLastTile) {
    GeneratorWeights w = ZeroWeights(2, 1);
    w.biases = {100.0f, 0.0f}; // e^100 overflows float32
    GeneratorEngine e(w, 1, Area(1, 1), 2);
    Random noise(1);
    e.Reset(noise, 0.0f, Open(1, 1));
    EXPECT_FLOAT_EQ(e.Activate(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(e.Probability(0, 0, 0), 1.0f);
    EXPECT_FALSE(std::isnan(e.Probability(0, 0, 1)));
    EXPECT_LT(e.Probability(0, 0, 1), 1e-30f);

    GeneratorWeights bad = ZeroWeights(3, 1);
    for (float& v : bad.weights) v = std::numeric_limits<float>::quiet_NaN();
    GeneratorEngine nanEngine(bad, 1, Area(2, 1), 3);
    auto map = Open(2, 1);
    map[0] = 0;
    nanEngine.Reset(noise, 0.1f, map);
    EXPECT_EQ(nanEngine.Activate(1, 0), 0.0f); // NaN probabilities: confidence 0
    EXPECT_EQ(nanEngine.Predict({1, 0}, 0.0f), 2);
}

TEST(GeneratorEngine, PredictSampleCountsAndKeptSample) {
    // Probabilities about 0.5, 0.25, 0.125, 0.125: a draw u picks tile 0 below 0.5, tile 1
    // below 0.75, tile 2 below 0.875, tile 3 above.
    GeneratorWeights w = ZeroWeights(4, 1);
    w.biases = {std::log(4.0f), std::log(2.0f), 0.0f, 0.0f};
    struct Case {
        float rerolls;
        std::vector<float> draws; // samples, then the extra draw, then maybe one more sample
        int expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.0f, {0.6f, 0.0f}, 1},             // one sample; the extra draw never passes 0
        {-0.0f, {0.6f, 0.0f}, 1},            // -0 counts as 0
        {1.5f, {0.6f, 0.1f, 0.4f, 0.8f}, 0}, // two + a third (0.4 < 0.5); highest kept
        {1.5f, {0.8f, 0.95f, 0.6f}, 3},      // no third; equal probabilities: later wins
        {1.25f, {0.8f, 0.8f, 0.3f}, 2},      // 0.3 is not below 0.25
        {1.25f, {0.8f, 0.8f, 0.2f, 0.1f}, 0},
        {-1.25f, {0.1f, 0.6f, 0.7f, 0.1f}, 1}, // third when below 0.75; lowest kept
        {-1.25f, {0.1f, 0.1f, 0.8f}, 0},
        {-2.0f, {0.1f, 0.1f, 0.1f, 0.99f, 0.95f}, 3}, // fourth unless the draw is exactly 1
        {-2.0f, {0.1f, 0.1f, 0.1f, 1.0f}, 0},
        {nan, {}, 3}, // no sample at all
    };
    for (const Case& c : cases) {
        Random src(1);
        GeneratorEngine e(w, 1, Area(1, 1), 4, src);
        Random noise(1);
        e.Reset(noise, 0.0f, Open(1, 1));
        for (float d : c.draws) src.force_reals({d});
        src.force_reals({0.123f}); // marker: must be the next draw after Predict
        EXPECT_EQ(e.Predict({0, 0}, c.rerolls), c.expected) << c.rerolls;
        EXPECT_EQ(src.value01(), 0.123f) << "draw count for rerolls " << c.rerolls;
        src.clear_forced();
    }
}

TEST(GeneratorEngine, VoidSamplesAndUnboundedTemperature) {
    GeneratorWeights w = ZeroWeights(4, 1); // uniform 0.25: a draw of 1.0 falls through
    Random src(5);
    GeneratorEngine e(w, 1, Area(1, 1), 4, src);
    Random noise(1);
    e.Reset(noise, 0.0f, Open(1, 1));
    src.force_reals({1.0f, 0.1f, 0.0f});
    EXPECT_EQ(e.Predict({0, 0}, 1.0f), 0); // the void sample is ignored
    src.force_reals({1.0f, 0.0f});
    EXPECT_EQ(e.Predict({0, 0}, 0.0f), 3); // every sample void: n - 1
    src.clear_forced();
    // An infinite temperature is clamped to 64 rerolls: 65 samples and the extra draw.
    for (int i = 0; i < 65; ++i) src.force_reals({0.1f});
    src.force_reals({0.0f, 0.123f});
    EXPECT_EQ(e.Predict({0, 0}, std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(src.value01(), 0.123f);
    src.clear_forced();
    const float inf = std::numeric_limits<float>::infinity();
    int hot = e.Predict({0, 0}, inf), cold = e.Predict({0, 0}, -inf);
    EXPECT_TRUE(hot >= 0 && hot < 4);
    EXPECT_TRUE(cold >= 0 && cold < 4);
}

TEST(GeneratorEngine, TrainStepAndLoss) {
    // Uniform start: loss ln 4, bias of the expected tile up by 0.75·rate, others down 0.25·rate,
    // and the weight of the known neighbour moves the same way.
    GeneratorWeights w = ZeroWeights(4, 1);
    GeneratorEngine e(w, 1, Area(2, 1), 4);
    auto map = Open(2, 1);
    map[0] = 2;                      // tile 2 known at (0, 0); train (1, 0) towards tile 1
    w.AddToWeight(1, 2, 1, 1, 0.5f); // tile 1 at offset (+1, 0) favours tile 1
    Random noise(1);
    e.Reset(noise, 0.0f, map);
    float loss = e.Train({1, 0}, map, 1, 0.1f);
    EXPECT_NEAR(loss, std::log(4.0f), 1e-6f);
    EXPECT_NEAR(w.GetBias(1), 1.075f, 1e-6f);
    EXPECT_NEAR(w.GetBias(0), 0.975f, 1e-6f);
    // (0, 0) lies at window offset (-1, 0) of (1, 0): nX 0, nY 1, slot 2.
    EXPECT_NEAR(w.GetWeight(1, 0, 1, 2), 0.075f, 1e-6f);
    EXPECT_NEAR(w.GetWeight(3, 0, 1, 2), -0.025f, 1e-6f);
    EXPECT_EQ(w.GetWeight(1, 1, 1, 2), 0.0f); // nothing known at the cell itself
    // The step then spread tile 1 into (0, 0), whose logits were made at Reset (bias 1 then).
    EXPECT_NEAR(e.Logit(0, 0, 1), 1.0f + 0.5f, 1e-6f);

    // A cell already predicted with certainty (other tiles at probability exactly 0) has loss
    // 0, not NaN, and training goes on with finite weights.
    GeneratorWeights sure = ZeroWeights(3, 1);
    sure.biases = {0.0f, 200.0f, 0.0f};
    GeneratorEngine e2(sure, 1, Area(1, 1), 3);
    auto single = Open(1, 1);
    e2.Reset(noise, 0.0f, single);
    float certain = e2.Train({0, 0}, single, 1, 0.1f);
    EXPECT_EQ(certain, 0.0f);
    EXPECT_FALSE(std::isnan(certain));
    for (float b : sure.biases) EXPECT_TRUE(std::isfinite(b));
    // The expected tile at probability 0 gives an infinite loss.
    GeneratorEngine e3(sure, 1, Area(1, 1), 3);
    e3.Reset(noise, 0.0f, single);
    EXPECT_EQ(e3.Train({0, 0}, single, 0, 0.1f), std::numeric_limits<float>::infinity());
}

TEST(PreCollapse, VisitsEveryOpenCellOnceInFrontierOrder) {
    // Zero weights: every confidence is equal and stays equal, so the visiting order is the
    // heap's order of equal items inserted x outer, y inner.
    GeneratorWeights w = ZeroWeights(3, 1);
    Random src(2);
    GeneratorEngine e(w, 1, Area(2, 3), 3, src);
    auto map = Open(2, 3);
    map[1 + 1 * 2] = 2; // (1, 1) is fixed: never visited
    Random noise(1);
    e.Reset(noise, 0.0f, map);
    std::vector<int> choices(6, 0);
    std::vector<Cell> remaining;
    src.force_reals(
        {0.9f, 0.0f, 0.1f, 0.0f, 0.5f, 0.0f, 0.9f, 0.0f, 0.1f, 0.0f}); // sample, extra draw
    PreCollapse(e, 0.0f, choices, &remaining);
    // Inserted (0,0) (0,1) (0,2) (1,0) (1,2); equal priorities come out in this order by the sift rules.
    EXPECT_EQ(remaining, (std::vector<Cell>{{0, 0}, {1, 2}, {1, 0}, {0, 2}, {0, 1}}));
    // Choices by the forced samples (thirds: 0.1 -> 0, 0.5 -> 1, 0.9 -> 2), in visiting order.
    EXPECT_EQ(choices[0 + 0 * 2], 2);
    EXPECT_EQ(choices[1 + 2 * 2], 0);
    EXPECT_EQ(choices[1 + 0 * 2], 1);
    EXPECT_EQ(choices[0 + 2 * 2], 2);
    EXPECT_EQ(choices[0 + 1 * 2], 0);
    EXPECT_EQ(choices[1 + 1 * 2], 0); // the fixed cell keeps 0: "not chosen"
    EXPECT_TRUE(e.IsDone());
}
