// Bezier smoothing of path corners.

#include <gtest/gtest.h>

#include "platform/nav/PathSmoothing.h"

using namespace platform;

TEST(NavSmoothing, CornersBecomeCurvesThatStayCloseAndKeepTheEnds) {
    const std::vector<Vec3> corner = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    std::vector<Vec3> s = smooth_path_bezier(corner, 1.0f, 4);
    ASSERT_EQ(s.size(), 2u + 6u); // both ends, and the curve's two ends plus 4 inner points
    EXPECT_EQ(s.front(), corner.front());
    EXPECT_EQ(s.back(), corner.back());
    EXPECT_EQ(s[1], (Vec3{9, 0, 0}));  // the curve starts the radius before the corner
    EXPECT_EQ(s[6], (Vec3{10, 0, 1})); // and ends the radius after it
    for (Vec3 p : s) {
        // Inside the corner's triangle and at most radius / 2 off the original path.
        float off = std::min(std::abs(p.z), std::abs(p.x - 10));
        EXPECT_LE(off, 0.5f + 1e-5f);
        EXPECT_LE(p.x, 10.0f);
        EXPECT_GE(p.z, 0.0f);
    }
    // The curve's middle lies exactly radius / 4 along each axis from the corner.
    std::vector<Vec3> mid = smooth_path_bezier(corner, 1.0f, 1);
    ASSERT_EQ(mid.size(), 5u);
    EXPECT_NEAR(mid[2].x, 9.75f, 1e-5f);
    EXPECT_NEAR(mid[2].z, 0.25f, 1e-5f);
}

TEST(NavSmoothing, ShortSegmentsAndShortPaths) {
    // A radius longer than half a segment is cut to half of it.
    std::vector<Vec3> s = smooth_path_bezier({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 5.0f, 0);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1], (Vec3{0.5f, 0, 0}));
    EXPECT_EQ(s[2], (Vec3{1, 0, 0.5f}));
    // Two points, or no radius: unchanged.
    std::vector<Vec3> line = {{0, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(smooth_path_bezier(line), line);
    std::vector<Vec3> three = {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}};
    EXPECT_EQ(smooth_path_bezier(three, 0.0f), three);
}
