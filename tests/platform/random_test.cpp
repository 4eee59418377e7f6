// Range edges, determinism, state handling and forced draws of the random sources.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/random/Random.h"

using platform::Random;
using platform::RandomStateGuard;

// An untouched twin with the same seed shows whether a call drew: equal states mean nothing was
// consumed.
TEST(Random, EmptyAndInvertedIntegerRangesGiveLowWithoutADraw) {
    Random r(7);
    Random twin(7);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(2, 1), 2); // floor traps at level 1: [2, 1) gives 2
    EXPECT_EQ(r.range(1, -3), 1);
    EXPECT_EQ(r.range(-4, -4), -4);
    EXPECT_EQ(r.state(), twin.state());
    EXPECT_EQ(r.range(0, 1000), twin.range(0, 1000));
}

TEST(Random, IntegerRangesAreHalfOpenAndCoverEveryValue) {
    Random r(11);
    struct Case {
        int lo, hi;
    };
    // The widest case has 100 values, so 4000 draws leave practically no chance of missing one.
    // The fixed seed makes the result repeatable.
    for (Case c : {Case{0, 2}, Case{1, 101}, Case{-20, 20}, Case{3, 7}, Case{-1, 1}}) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        // With both bounds asserted above, as many distinct values as the range is wide means that
        // none was left out.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo) << c.lo << ".." << c.hi;
    }
}

TEST(Random, FullInt32RangeStaysInsideAndReachesBothSigns) {
    Random r(3);
    bool neg = false, pos = false;
    for (int i = 0; i < 200; ++i) {
        // The width here is 2^32 - 1, which doesn't fit in an int. A signed subtraction of the
        // bounds would overflow.
        int v = r.range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
        neg |= v < 0;
        pos |= v > 0;
    }
    EXPECT_TRUE(neg && pos);
}

// States whose next 32-bit output is all zeros and all ones: the unit draw is then exactly 0
// and exactly 1, so the real range must give exactly its ends.
constexpr std::uint64_t kStateDrawsZero = 0;
constexpr std::uint64_t kStateDrawsOne = 0x07fffe0000000000ull;

TEST(Random, RealRangesAreClosedAndReachBothEndsExactly) {
    struct Case {
        float a, b;
    };
    // The last case is 6e38 wide, more than a float can hold (about 3.4e38), so a plain float `b -
    // a` would become infinite.
    for (Case c : {Case{0.1f, 0.3f}, Case{0.05f, 0.1f}, Case{-1.0f, 1.01f}, Case{0.85f, 1.15f},
                   Case{-3.0e38f, 3.0e38f}}) {
        Random r;
        r.set_state(kStateDrawsZero);
        EXPECT_EQ(r.range(c.a, c.b), c.a);
        // A draw moves the state on, so it is set again before each exact check. The comparison
        // has no tolerance: a formula that rounds just short of the end fails.
        r.set_state(kStateDrawsOne);
        EXPECT_EQ(r.range(c.a, c.b), c.b);
        r.set_state(kStateDrawsOne);
        EXPECT_EQ(r.range(c.b, c.a), c.b) << "inverted ends are swapped";
        for (int i = 0; i < 2000; ++i) {
            float v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
        }
    }
    Random r;
    r.set_state(kStateDrawsOne);
    EXPECT_EQ(r.value01(), 1.0f);
    r.set_state(kStateDrawsZero);
    EXPECT_EQ(r.value01(), 0.0f);
}

TEST(Random, InvertedRealRangeMatchesTheSwappedRange) {
    Random a(42), b(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.range(3.0f, -2.0f), b.range(-2.0f, 3.0f));
    // Unlike the integer form, which returns early on an empty range.
    Random c(9), d(9);
    c.range(1.5f, 1.5f); // a one-value real range still consumes one draw
    d.value01();
    EXPECT_EQ(c.state(), d.state());
}

TEST(Random, NextDoubleIsHalfOpen) {
    Random r;
    r.set_state(kStateDrawsOne);
    double v = r.next_double();
    // The same state makes `value01` exactly 1, but here the upper end must stay out of reach.
    EXPECT_LT(v, 1.0);
    EXPECT_GT(v, 0.99999);
}

TEST(Random, SeedingAndStateRestoreRepeatTheSequence) {
    Random a(1000), b(1000), other(1001);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(a.range(0, 1 << 30));
    int same = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(b.range(0, 1 << 30), first[i]);
        // Counts equal values at the same position. Among 2^30 values even one match is unlikely,
        // so the limit of 3 leaves room for chance.
        same += other.range(0, 1 << 30) == first[i];
    }
    EXPECT_LT(same, 3) << "neighbouring seeds must give unrelated sequences";

    // Saved mid-sequence and replayed through a real and an integer draw, so both kinds must
    // depend on this state alone.
    std::uint64_t saved = a.state();
    float x = a.range(0.0f, 10.0f);
    int y = a.range(-5, 5);
    a.set_state(saved);
    EXPECT_EQ(a.range(0.0f, 10.0f), x);
    EXPECT_EQ(a.range(-5, 5), y);

    a.seed(1000);
    EXPECT_EQ(a.range(0, 1 << 30), first[0]);
}

TEST(Random, ForcedDrawsComeFirstWhateverTheBoundsAndLeaveTheStateAlone) {
    Random r(77);
    Random twin(77);
    // Integers and reals wait in separate queues, each used first in, first out.
    r.force_ints({100, -3});
    r.force_reals({0.25f, 7.0f});
    EXPECT_EQ(r.range(1, 101), 100);
    // A forced value is returned as it is, even outside [0, 2), so tests can push callers past
    // their limits.
    EXPECT_EQ(r.range(0, 2), -3);
    EXPECT_EQ(r.range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(r.value01(), 7.0f);
    EXPECT_EQ(r.state(), twin.state());
    // With the queues empty, real draws resume exactly where the twin stands.
    EXPECT_EQ(r.range(0, 1000), twin.range(0, 1000));

    r.force_ints({5});
    // The waiting 5 is dropped, so the next call draws again in step with the twin.
    r.clear_forced();
    EXPECT_EQ(r.range(0, 1000), twin.range(0, 1000));
}

TEST(Random, StateGuardRestoresOnNormalExitAndOnException) {
    Random r(123);
    std::uint64_t before = r.state();
    {
        RandomStateGuard guard(r);
        r.seed(5);
        r.range(0, 10);
    }
    EXPECT_EQ(r.state(), before);
    try {
        RandomStateGuard guard(r);
        r.seed(6);
        r.next_u32();
        // Stack unwinding destroys the guard before the handler runs, which puts the state back.
        throw std::runtime_error("generation failed");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(r.state(), before);

    Random& shared = Random::shared();
    std::uint64_t shared_before = shared.state();
    {
        // Without an argument the guard covers the shared source.
        RandomStateGuard guard;
        shared.seed(99);
    }
    EXPECT_EQ(shared.state(), shared_before);
}

TEST(Random, SpherePointsAndRotationsAreUnitAndDeterministic) {
    Random a(8), b(8);
    for (int i = 0; i < 500; ++i) {
        platform::Vec3 p = a.inside_unit_sphere();
        ASSERT_LE(p.length_squared(), 1.0f);
        // Both sources must make the same calls in the same order. The number of draws a point
        // takes doesn't matter as long as it is equal on both sides.
        EXPECT_EQ(p, b.inside_unit_sphere());
        platform::Quat q = a.rotation_uniform();
        float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        ASSERT_NEAR(n, 1.0f, 1e-5f);
        EXPECT_EQ(q, b.rotation_uniform());
    }
}
