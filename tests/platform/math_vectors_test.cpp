// Vectors and rotations: normalising near zero, reflection, look rotations, Euler angles and the
// clamped normalised lerp, with the frame's conventions (forward +z, up +y, right +x).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

using namespace platform;

namespace {

// Checks vector and quaternion operations against hand-worked results, comparing vectors by the
// length of their difference, so the tolerance bounds the error of x, y and z together. Rotations
// are mostly compared by the angle between them in degrees, because q and -q are one rotation and
// different Euler triples can give the same one. The tests share no state, so their order does not
// matter.
void expect_near(Vec3 a, Vec3 b, const char* what, float tol = 1e-5f) {
    EXPECT_LT(distance(a, b), tol) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                   << b.x << ", " << b.y << ", " << b.z << ")";
}

} // namespace

TEST(MathVectors, NormaliseGivesZeroAtOrBelowTheTolerance) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{1e-5f, 0, 0}, {0, 0, 0}}, // exactly the tolerance: zero
        {{0, -6e-6f, 0}, {0, 0, 0}},  {{2e-5f, 0, 0}, {1, 0, 0}}, // just above: a unit vector
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, -7}, {0, 0, -1}},
    };
    for (const Case& c : cases) expect_near(c.in.normalized(), c.out, "normalized");
    EXPECT_EQ(Vec2(1e-5f, 0).normalized(), Vec2());
    EXPECT_FLOAT_EQ(Vec2(-3, 4).normalized().x, -0.6f);
}

TEST(MathVectors, ReflectionAboutAUnitNormal) {
    expect_near(reflect(Vec3{1, -1, 0}, Vec3{0, 1, 0}), {1, 1, 0}, "off a floor");
    // v - 2 * dot(v, n) * n with dot = -2 gives x = 2 - 4 = -2, and z stays as it was.
    expect_near(reflect(Vec3{2, 0, 3}, Vec3{-1, 0, 0}), {-2, 0, 3}, "off a wall facing -x");
    Vec2 r = reflect(Vec2{1, 1}, Vec2{0, -1});
    EXPECT_FLOAT_EQ(r.x, 1);
    EXPECT_FLOAT_EQ(r.y, -1);
}

TEST(MathRotations, EulerAnglesFollowTheFrameAndReadBack) {
    expect_near(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right(),
                "yaw 90 turns forward to +x");
    expect_near(Quat::euler(90, 0, 0) * Vec3::forward(), -Vec3::up(),
                "pitch 90 turns forward down");
    expect_near(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up(), "roll 90 turns right to up");
    const Vec3 angles[] = {{0, 0, 0},   {30, 45, 60},  {350, 10, 200},
                           {90, 30, 0}, {270, 120, 0}, {10, 0, 359}};
    for (Vec3 e : angles) {
        Quat q = Quat::euler(e);
        // The angles may come back as a different triple, above all at pitch 90 or 270, where yaw
        // and roll turn about the same axis. So the rotation rebuilt from them is compared, not
        // the numbers.
        Vec3 back = q.euler_angles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Within a tenth of a degree: at pitch ±90 float32 asin loses a few hundredths.
        EXPECT_LT(angle_between(Quat::euler(back), q), 0.1f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathRotations, LookRotationPointsForwardKeepsUpAndRefusesZero) {
    const Vec3 dirs[] = {{0, 0, 1},   {0, 0, -1}, {1, 0, 0}, {3, 4, 0},
                         {-1, -2, 5}, {0, 1, 0},  {0, -2, 0}};
    for (Vec3 d : dirs) {
        Quat q = Quat::look_rotation(d);
        expect_near(q * Vec3::forward(), d.normalized(), "forward along the direction");
        EXPECT_NEAR(std::fabs(dot(q * Vec3::up(), d.normalized())), 0.0f, 1e-5f)
            << "up stays perpendicular";
        Vec3 flat{d.x, 0, d.z};
        // A vertical direction has no horizontal part and leaves up lying flat, so its y has no
        // sign to check.
        if (flat.length() > 0.1f) {
            EXPECT_GT((q * Vec3::up()).y, 0.0f) << "up leans to world up";
        }
        EXPECT_NEAR(dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Quat::look_rotation(Vec3{}), Quat::identity());
    // 1e-6 is below the tolerance of normalized(), so this counts as no direction, just like zero.
    EXPECT_EQ(Quat::look_rotation(Vec3{1e-6f, 0, 0}), Quat::identity());
}

TEST(MathRotations, NlerpClampsItsFactorAndTakesTheShorterArc) {
    Quat a = Quat::euler(0, 0, 0);
    Quat b = Quat::euler(0, 90, 0);
    EXPECT_LT(angle_between(nlerp(a, b, -1), a), 0.01f);
    EXPECT_LT(angle_between(nlerp(a, b, 2), b), 0.01f);
    // Halfway, nlerp matches the true angle by symmetry. At other factors it only comes close, so
    // the 0.3 case below checks just the length.
    EXPECT_NEAR(angle_between(nlerp(a, b, 0.5f), Quat::euler(0, 45, 0)), 0, 0.01f);
    Quat minus_b{-b.x, -b.y, -b.z, -b.w}; // the same rotation, on the other side
    // dot(a, minus_b) is negative, so one side must be negated before blending; otherwise the
    // result would lie half a turn away.
    EXPECT_LT(angle_between(nlerp(a, minus_b, 0.5f), Quat::euler(0, 45, 0)), 0.01f);
    Quat m = nlerp(a, b, 0.3f);
    // Without normalising, the squared length would be about 0.88: 1 - 2 * 0.3 * 0.7 * (1 - cos
    // 45°).
    EXPECT_NEAR(dot(m, m), 1.0f, 1e-5f);
    EXPECT_NEAR(angle_between(a, b), 90, 1e-3f);
}
