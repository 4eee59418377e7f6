// Degree trigonometry, angle wrapping and the real-to-integer conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/MathUtil.h"

using namespace platform;

TEST(MathHelpers, DegreeTrigonometry) {
    EXPECT_NEAR(sin_deg(30.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(cos_deg(60.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(sin_deg(-90.0f), -1.0f, 1e-6f);
    EXPECT_NEAR(cos_deg(180.0f), -1.0f, 1e-6f);
    EXPECT_NEAR(atan2_deg(1.0f, 1.0f), 45.0f, 1e-4f);
    // The arguments are y first, then x, and the negative x axis gives +180, not -180.
    EXPECT_NEAR(atan2_deg(0.0f, -1.0f), 180.0f, 1e-4f);
    EXPECT_NEAR(atan2_deg(-1.0f, 0.0f), -90.0f, 1e-4f);
}

TEST(MathHelpers, Mod360WrapsIntoHalfOpenTurn) {
    struct Case {
        float in, out;
    };
    // The last case is the delicate one: -1e-6 + 360 rounds to exactly 360 as a float, which lies
    // outside the range, so the result must fold back to 0.
    for (Case c : {Case{0, 0}, Case{360, 0}, Case{370, 10}, Case{-10, 350}, Case{-360, 0},
                   Case{720.5f, 0.5f}, Case{-1e-6f, 0}}) {
        float r = mod360(c.in);
        EXPECT_NEAR(r, c.out, 1e-3f) << c.in;
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 360.0f) << c.in;
    }
}

TEST(MathHelpers, Clamp01) {
    EXPECT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_EQ(clamp01(7.0f), 1.0f);
    // Every ordered comparison with NaN is false, so a plain clamp would let it through; here it
    // has to become 0.
    EXPECT_EQ(clamp01(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(MathHelpers, ConversionRoundsHalvesToEvenAndCastCutsTowardZero) {
    struct Case {
        float in;
        int rounded;
        int cut;
    };
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The cut ignores the
    // fraction: 2.7 gives 2 and -2.7 gives -2.
    for (Case c : {Case{2.5f, 2, 2}, Case{3.5f, 4, 3}, Case{-2.5f, -2, -2}, Case{-3.5f, -4, -3},
                   Case{0.5f, 0, 0}, Case{1.5f, 2, 1}, Case{2.4999998f, 2, 2}, Case{2.7f, 3, 2},
                   Case{-2.7f, -3, -2}, Case{-0.4f, 0, 0}}) {
        EXPECT_EQ(to_int32(c.in), c.rounded) << c.in;
        EXPECT_EQ(to_int16(c.in), c.rounded) << c.in;
        EXPECT_EQ(truncate_to_int32(c.in), c.cut) << c.in;
        EXPECT_EQ(round_half_even(c.in), static_cast<float>(c.rounded)) << c.in;
    }
    EXPECT_EQ(truncate_to_int64(5e12), 5000000000000LL);
    struct Away {
        float in, out;
    };
    // Here ties move away from zero, so 2.5 gives 3 where round_half_even gives 2.
    for (Away c :
         {Away{0.5f, 1}, Away{2.5f, 3}, Away{-2.5f, -3}, Away{49.5f, 50}, Away{0.4999999f, 0}})
        EXPECT_EQ(round_half_away(c.in), c.out) << c.in;
    EXPECT_EQ(truncate_to_int64(-7.9), -7);
}

TEST(MathHelpers, ConversionsOutsideTheTypeThrow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The range is judged after rounding: 32767.4 becomes 32767 and fits, while 32767.5 does not.
    EXPECT_EQ(to_int16(32767.4f), 32767);
    EXPECT_EQ(to_int16(-32768.0f), -32768);
    EXPECT_THROW(to_int16(32767.5f), ConversionError); // rounds to 32768
    EXPECT_THROW(to_int16(-32769.0f), ConversionError);
    EXPECT_THROW(to_int16(nan), ConversionError);
    EXPECT_THROW(to_int32(3e9f), ConversionError);
    EXPECT_THROW(to_int32(inf), ConversionError);
    EXPECT_THROW(truncate_to_int32(-3e9f), ConversionError);
    EXPECT_THROW(truncate_to_int32(nan), ConversionError);
    EXPECT_THROW(truncate_to_int64(1e19), ConversionError);
    // The largest float below 2^31; the next one up is 2^31 itself and no longer fits.
    EXPECT_EQ(truncate_to_int32(2147483520.0f), 2147483520);
}
