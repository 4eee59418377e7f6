// The navigation-mesh graph over a fixture room: build, layers, bounds, path queries, updates.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "nav_fixtures.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshGraph.h"

using namespace platform;
using navtest::kGround;
using navtest::kWall;

namespace {

NavMeshGraph built_room(const NavGeometryList& room) {
    NavMeshGraph g;
    g.set_settings(navtest::room_settings(20));
    g.scan(&room);
    return g;
}

} // namespace

TEST(NavMesh, PathGoesAroundTheObstacle) {
    NavGeometryList room = navtest::room(20, /*with_obstacle=*/true);
    NavMeshGraph g = built_room(room);
    ASSERT_TRUE(g.has_mesh());
    EXPECT_GT(g.polygon_count(), 0);
    NavPath path = g.find_path({-7, 0, 0}, {7, 0, 0});
    ASSERT_TRUE(path.found());
    EXPECT_TRUE(path.complete);
    EXPECT_EQ(path.graph, 0);
    EXPECT_GT(path.points.size(), 2u);
    EXPECT_NEAR(path.points.front().x, -7, 1e-3f);
    EXPECT_NEAR(path.points.back().x, 7, 1e-3f);
    EXPECT_FALSE(
        navtest::path_enters(path.points, navtest::kObstacleLo, navtest::kObstacleHi, 0.5f));
    for (Vec3 p : path.points) EXPECT_NEAR(p.y, 0, 0.2f) << "corners stand on the floor";
    EXPECT_GT(navtest::path_length(path.points), 14.0f);
}

TEST(NavMesh, OnlyLayersOnTheMaskAreRasterised) {
    NavGeometryList room = navtest::room(20, true);
    NavMeshSettings s = navtest::room_settings(20);
    s.layer_mask = (1 << kGround) | (1 << kWall); // the obstacle sits on layer 6, left out
    NavMeshGraph g;
    g.set_settings(s);
    g.scan(&room);
    NavPath path = g.find_path({-7, 0, 0}, {7, 0, 0});
    ASSERT_TRUE(path.complete);
    EXPECT_EQ(path.points.size(), 2u); // straight through where the obstacle would be
    // Without colliders rasterised there is nothing to walk on.
    s.rasterize_colliders = false;
    g.set_settings(s);
    g.scan(&room);
    EXPECT_FALSE(g.has_mesh());
    EXPECT_FALSE(g.find_path({-7, 0, 0}, {7, 0, 0}).found());
}

TEST(NavMesh, CharacterRadiusKeepsPathsOffWallsAndObstacles) {
    NavGeometryList room = navtest::room(20, true);
    NavMeshGraph g = built_room(room);
    Vec3 p;
    // A floor point touching the obstacle snaps to the eroded edge, about the radius away.
    ASSERT_TRUE(g.nearest_point({-2.1f, 0, 0}, p));
    EXPECT_LE(p.x, -2.0f - 0.6f + 0.26f);
    EXPECT_NEAR(p.y, 0, 0.2f);
    // The obstacle's top is an island of its own, out of reach from the floor.
    NavPath up = g.find_path({-7, 0, 0}, {0, 2, 0});
    ASSERT_TRUE(up.found());
    EXPECT_FALSE(up.complete);
    // Walking into the obstacle stops at its eroded edge.
    Vec3 moved = g.move_along_surface({-5, 0, 0}, {0, 0, 0});
    EXPECT_LE(moved.x, -2.0f - 0.6f + 0.26f);
    EXPECT_GE(moved.x, -5.0f);
    EXPECT_NEAR(moved.y, 0, 0.2f);
}

TEST(NavMesh, InputOutsideTheForcedBoundsIsIgnored) {
    NavGeometryList room = navtest::room(20, false);
    room.add_box({30, -0.5f, 0}, {10, 1, 10}, kGround); // a floor beyond the bounds
    NavMeshGraph g = built_room(room);
    Vec3 p;
    EXPECT_FALSE(g.nearest_point({30, 0, 0}, p));
    NavPath path = g.find_path({0, 0, 0}, {30, 0, 0});
    ASSERT_TRUE(path.found());
    EXPECT_FALSE(path.complete);
    EXPECT_LT(path.points.back().x, 10.0f);
}

TEST(NavMesh, UpdateWithinABoxRebuildsOnlyWhenItTouchesTheBounds) {
    NavGeometryList room = navtest::room(20, false);
    NavMeshGraph g = built_room(room);
    EXPECT_EQ(g.find_path({-7, 0, 0}, {7, 0, 0}).points.size(), 2u);
    std::uint32_t rev = g.revision();
    room.add_box({0, 1, 0}, {4, 2, 8}, navtest::kDecoration); // the obstacle appears
    EXPECT_FALSE(g.update_within({{50, 0, 50}, {4, 4, 4}}, &room));
    EXPECT_EQ(g.revision(), rev);
    EXPECT_EQ(g.find_path({-7, 0, 0}, {7, 0, 0}).points.size(), 2u);
    EXPECT_TRUE(g.update_within({{0, 0, 0}, {2, 2, 2}}, &room));
    EXPECT_GT(g.revision(), rev);
    EXPECT_GT(g.find_path({-7, 0, 0}, {7, 0, 0}).points.size(), 2u);
}

TEST(NavMesh, AStagedBuildReplacesTheMeshOnlyAtItsLastStage) {
    NavGeometryList empty_room = navtest::room(20, false);
    NavGeometryList room = navtest::room(20, true);
    NavMeshGraph g = built_room(empty_room);
    std::uint32_t rev = g.revision();
    {
        auto build = g.begin_build(&room);
        for (int s = 0; s + 1 < NavMeshGraph::build_stage_count(); ++s)
            g.run_build_stage(*build, s);
        // Dropped before its last stage: the old mesh stays.
    }
    EXPECT_EQ(g.revision(), rev);
    EXPECT_EQ(g.find_path({-7, 0, 0}, {7, 0, 0}).points.size(), 2u);
    auto build = g.begin_build(&room);
    std::string last;
    for (int s = 0; s < NavMeshGraph::build_stage_count(); ++s) last = g.run_build_stage(*build, s);
    EXPECT_EQ(last, "Navigation mesh room: creating the navigation mesh");
    EXPECT_GT(g.find_path({-7, 0, 0}, {7, 0, 0}).points.size(), 2u);
}

TEST(NavMesh, EmptyOrBrokenInputGivesAnEmptyGraph) {
    NavGeometryList nothing;
    NavMeshGraph g;
    g.set_settings(navtest::room_settings(20));
    g.scan(&nothing);
    EXPECT_FALSE(g.has_mesh());
    EXPECT_FALSE(g.find_path({0, 0, 0}, {1, 0, 1}).found());
    Vec3 p;
    EXPECT_FALSE(g.nearest_point({0, 0, 0}, p));
    EXPECT_EQ(g.move_along_surface({0, 0, 0}, {1, 0, 0}), (Vec3{1, 0, 0}));
    g.scan(nullptr);
    EXPECT_FALSE(g.has_mesh());
    // Out-of-range indices drop their triangles, nothing more.
    NavGeometryList bad;
    bad.geometry.meshes.push_back(
        {{{0, 0, 0}, {1, 0, 0}}, {0, 1, 7}, kGround, NavInputKind::Collider});
    g.scan(&bad);
    EXPECT_FALSE(g.has_mesh());
    // Settings no build can use (bad scene data): an empty graph and a warning, no crash.
    const std::function<void(NavMeshSettings&)> breakers[] = {
        [](NavMeshSettings& s) { s.bounds_size.x = std::nanf(""); },
        [](NavMeshSettings& s) { s.cell_size = 1e-9f; },
        [](NavMeshSettings& s) {
            s.bounds_size = {1e9f, 4, 1e9f};
        },
        [](NavMeshSettings& s) { s.walkable_height = 1e30f; },
    };
    NavGeometryList room = navtest::room(20, false);
    for (std::size_t k = 0; k < std::size(breakers); ++k) {
        NavMeshSettings s = navtest::room_settings(20);
        breakers[k](s);
        LogCapture log;
        g.set_settings(s);
        g.scan(&room);
        EXPECT_FALSE(g.has_mesh()) << k;
        EXPECT_TRUE(log.contains("navigation mesh 'room': bounds or cell sizes out of range")) << k;
    }
    // Zero-sized bounds.
    NavMeshSettings s = navtest::room_settings(20);
    s.bounds_size = {0, 0, 0};
    g.set_settings(s);
    g.scan(&bad);
    EXPECT_FALSE(g.has_mesh());
}
