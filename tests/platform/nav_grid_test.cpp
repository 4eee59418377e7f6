// The 2D grid graph: which nodes are blocked, A* around walls, moving and partial updates.

#include <gtest/gtest.h>

#include <cmath>

#include "nav_test_doubles.h"
#include "platform/log/Log.h"
#include "platform/nav/GridGraph.h"

using namespace platform;

namespace {

constexpr int kWallLayer = 9;

// A 10 x 10 grid of unit nodes whose corner is at the origin (centre (5, 5)).
GridGraph small_grid(std::int32_t mask = 1 << kWallLayer) {
    GridGraph g;
    GridGraphSettings s;
    s.width = 10;
    s.depth = 10;
    s.node_size = 1;
    s.centre = {5, 5, 0};
    s.collision_mask = mask;
    g.set_settings(s);
    return g;
}

// Every step of the path moves to an adjacent walkable node (or stays inside one node).
void expect_walkable_steps(const GridGraph& g, const NavPath& path) {
    for (std::size_t k = 1; k < path.points.size(); ++k) {
        int i0, j0, i1, j1;
        ASSERT_TRUE(g.node_at(path.points[k - 1], i0, j0));
        ASSERT_TRUE(g.node_at(path.points[k], i1, j1));
        EXPECT_TRUE(g.walkable(i1, j1)) << "point " << k;
        EXPECT_LE(std::abs(i1 - i0), 1);
        EXPECT_LE(std::abs(j1 - j0), 1);
        if (i1 != i0 && j1 != j0) { // a diagonal never cuts a blocked corner
            EXPECT_TRUE(g.walkable(i1, j0) && g.walkable(i0, j1)) << "corner cut at " << k;
        }
    }
}

float length(const NavPath& p) {
    float total = 0;
    for (std::size_t k = 1; k < p.points.size(); ++k)
        total += distance(p.points[k - 1], p.points[k]);
    return total;
}

} // namespace

TEST(NavGrid, NodesTouchingAColliderOnTheMaskAreBlocked) {
    navtest::RectWorld world;
    world.add({3, 3}, {4, 4}, kWallLayer); // covers node (3, 3) exactly
    world.add({7, 7}, {8, 8}, 2);          // another layer: ignored
    GridGraph g = small_grid();
    g.scan(&world);
    EXPECT_TRUE(g.scanned());
    EXPECT_FALSE(g.walkable(3, 3));
    // The neighbours' circles only touch the rectangle's edge: still walkable.
    EXPECT_TRUE(g.walkable(2, 3));
    EXPECT_TRUE(g.walkable(4, 3));
    EXPECT_TRUE(g.walkable(7, 7));
    EXPECT_FALSE(g.walkable(-1, 0));
    EXPECT_FALSE(g.walkable(10, 0));
    // A wider test circle blocks the neighbours too.
    GridGraphSettings s = g.settings();
    s.collision_diameter = 1.5f;
    g.set_settings(s);
    g.scan(&world);
    EXPECT_FALSE(g.walkable(2, 3));
    EXPECT_TRUE(g.walkable(1, 3));
}

TEST(NavGrid, NodeGeometryFollowsCentreAndSize) {
    GridGraph g;
    GridGraphSettings s;
    s.width = 80;
    s.depth = 160;
    s.node_size = 1;
    s.centre = {100, -20, 3};
    g.set_settings(s);
    EXPECT_EQ(g.node_position(0, 0), (Vec3{60.5f, -99.5f, 3}));
    EXPECT_EQ(g.node_position(79, 159), (Vec3{139.5f, 59.5f, 3}));
    int i, j;
    ASSERT_TRUE(g.node_at({100, -20, 0}, i, j));
    EXPECT_EQ(i, 40);
    EXPECT_EQ(j, 80);
    ASSERT_TRUE(g.node_at({140, 60, 0}, i, j)); // the far corner belongs to the last node
    EXPECT_EQ(i, 79);
    EXPECT_EQ(j, 159);
    EXPECT_FALSE(g.node_at({59.9f, 0, 0}, i, j));
}

TEST(NavGrid, AStarGoesAroundAWall) {
    navtest::RectWorld world;
    world.add({5, 0}, {6, 8}, kWallLayer); // a wall across x = 5 from y = 0 to 8
    GridGraph g = small_grid();
    g.scan(&world);
    NavPath path = g.find_path({1.5f, 1.5f, 0}, {8.5f, 1.5f, 0});
    ASSERT_TRUE(path.found());
    EXPECT_TRUE(path.complete);
    EXPECT_EQ(path.graph, 1);
    EXPECT_EQ(path.points.front(), (Vec3{1.5f, 1.5f, 0}));
    EXPECT_EQ(path.points.back(), (Vec3{8.5f, 1.5f, 0}));
    expect_walkable_steps(g, path);
    float top = 0;
    for (Vec3 p : path.points) top = std::max(top, p.y);
    EXPECT_GE(top, 8.5f); // it passes above the wall's end
    // Optimal octile length. No corner cutting forces the route through row 8 past the wall's
    // end: (1,1) -> (4,8) is 3 diagonals + 4 straight, (4,8) -> (6,8) two straight, and
    // (6,8) -> (8,1) 2 diagonals + 5 straight.
    float expected = 5 * std::sqrt(2.0f) + 11;
    EXPECT_NEAR(length(path), expected, 1e-3f);
}

TEST(NavGrid, DiagonalsDoNotCutBlockedCorners) {
    navtest::RectWorld world;
    world.add({5, 4}, {6, 5}, kWallLayer); // node (5, 4)
    world.add({4, 5}, {5, 6}, kWallLayer); // node (4, 5)
    GridGraph g = small_grid();
    g.scan(&world);
    // (4, 4) to (5, 5) is one diagonal between two blocked nodes: it must go round.
    NavPath path = g.find_path({4.5f, 4.5f, 0}, {5.5f, 5.5f, 0});
    ASSERT_TRUE(path.complete);
    expect_walkable_steps(g, path);
    EXPECT_GT(path.points.size(), 2u);
}

TEST(NavGrid, UnreachableDestinationEndsAtTheNearestReachableNode) {
    navtest::RectWorld world;
    // A closed box of walls around node (8, 8).
    world.add({7, 7}, {10, 8}, kWallLayer);
    world.add({7, 9}, {10, 10}, kWallLayer);
    world.add({7, 7}, {8, 10}, kWallLayer);
    world.add({9, 7}, {10, 10}, kWallLayer);
    GridGraph g = small_grid();
    g.scan(&world);
    ASSERT_TRUE(g.walkable(8, 8));
    NavPath path = g.find_path({1.5f, 1.5f, 0}, {8.5f, 8.5f, 0});
    ASSERT_TRUE(path.found());
    EXPECT_FALSE(path.complete);
    EXPECT_EQ(path.points.back(), g.node_position(8, 6)); // octile-nearest to (8, 8)
    expect_walkable_steps(g, path);
}

TEST(NavGrid, EndpointsOnBlockedNodesOrOffTheGrid) {
    navtest::RectWorld world;
    world.add({0, 0}, {2, 2}, kWallLayer);
    GridGraph g = small_grid();
    g.scan(&world);
    // Start inside the blocked corner: the path leaves through the nearest walkable node.
    NavPath path = g.find_path({0.5f, 0.5f, 0}, {5.5f, 0.5f, 0});
    ASSERT_TRUE(path.complete);
    EXPECT_EQ(path.points[0], (Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(path.points[1], g.node_position(2, 0));
    // A destination off the grid gives the nearest edge node, marked incomplete.
    NavPath off = g.find_path({5.5f, 5.5f, 0}, {20, 5.5f, 0});
    ASSERT_TRUE(off.found());
    EXPECT_FALSE(off.complete);
    EXPECT_EQ(off.points.back(), g.node_position(9, 5));
    // Same node: a straight two-point path.
    NavPath same = g.find_path({5.2f, 5.2f, 0}, {5.8f, 5.7f, 0});
    ASSERT_EQ(same.points.size(), 2u);
    EXPECT_TRUE(same.complete);
    // Nothing walkable: no path.
    world.add({-1, -1}, {11, 11}, kWallLayer);
    g.scan(&world);
    EXPECT_FALSE(g.find_path({1, 1, 0}, {2, 2, 0}).found());
}

TEST(NavGrid, SettingsFromOutsideAreMadeSafe) {
    GridGraph g;
    GridGraphSettings s;
    s.width = 1 << 30;
    s.depth = -5;
    s.node_size = std::nanf("");
    s.collision_diameter = -2;
    s.centre = {std::nanf(""), 0, 0};
    LogCapture log;
    g.set_settings(s);
    EXPECT_TRUE(log.contains("is too large; each side is cut to 4096"));
    EXPECT_EQ(g.width(), 4096);
    EXPECT_EQ(g.depth(), 0);
    EXPECT_EQ(g.settings().node_size, 1);
    EXPECT_EQ(g.settings().collision_diameter, 0);
    EXPECT_EQ(g.settings().centre, Vec3{});
    EXPECT_FALSE(g.find_path({0, 0, 0}, {1, 1, 0}).found()); // no rows: nothing to walk on
    GridGraph ok = small_grid();
    ok.scan(nullptr);
    EXPECT_FALSE(ok.find_path({std::nanf(""), 1, 0}, {1, 1, 0}).found());
    EXPECT_FALSE(ok.find_path({1, 1, 0}, {1e30f, -1e30f, 0}).complete);
    int i, j;
    EXPECT_FALSE(ok.node_at({1e30f, 1, 0}, i, j));
}

TEST(NavGrid, MovingLeavesNodesWalkableUntilAnUpdateWithinABox) {
    navtest::RectWorld world;
    world.add({100, 100}, {200, 200}, kWallLayer); // everything around the new centre
    GridGraph g = small_grid();
    g.scan(&world);
    EXPECT_TRUE(g.walkable(0, 0));
    g.set_centre({105, 105, 0});
    EXPECT_FALSE(g.scanned());
    EXPECT_EQ(g.node_position(0, 0), (Vec3{100.5f, 100.5f, 0}));
    EXPECT_TRUE(g.walkable(0, 0)); // moved, not yet tested
    // Update the left half only: x in [100, 105]; the box's z is ignored.
    int count = g.update_within({{102.5f, 105, 50}, {5, 10, 1}}, &world);
    EXPECT_EQ(count, 50);
    EXPECT_TRUE(g.scanned());
    EXPECT_FALSE(g.walkable(4, 9));
    EXPECT_TRUE(g.walkable(5, 0));
}
