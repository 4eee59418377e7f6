// Path agents without a world: following mesh and grid paths, close-to-destination modes,
// switches, teleport, rotation, graph masks, and local avoidance filtered by layer bits.

#include <gtest/gtest.h>

#include <cmath>

#include "nav_fixtures.h"
#include "nav_test_doubles.h"
#include "platform/nav/AgentMover.h"
#include "platform/nav/Pathfinder.h"

using namespace platform;

namespace {

constexpr float kDt = 0.02f;

/// Distance in the ground plane (agents stand on the mesh surface, a little above y = 0).
float ground_distance(Vec3 a, Vec3 b) {
    return Vec2(a.x - b.x, a.z - b.z).length();
}

/// The fixture room (with its obstacle unless asked otherwise), scanned.
struct RoomNav {
    NavGeometryList room;
    Pathfinder pf;
    explicit RoomNav(bool obstacle = true) : room(navtest::room(20, obstacle)) {
        pf.mesh().set_settings(navtest::room_settings(20));
        pf.set_geometry_source(&room);
        pf.mesh().scan(&room);
    }
};

AgentMotion walker(Vec3 from, Vec3 to, float speed = 3) {
    AgentMotion a;
    a.position = from;
    a.destination = to;
    a.has_destination = true;
    a.settings.max_speed = speed;
    a.graph_mask = 1;
    return a;
}

/// Steps until every agent reached its end or `seconds` passed; returns the time taken.
float run(AgentMover& mover, const std::vector<AgentMotion*>& agents, const Pathfinder& pf,
          float seconds, const std::function<void()>& each = {}) {
    float t = 0;
    for (; t < seconds; t += kDt) {
        mover.step(agents, pf, kDt);
        if (each) each();
        bool all = true;
        for (auto* a : agents) all = all && a->reached_end && a->velocity.length() < 1e-3f;
        if (all) break;
    }
    return t;
}

} // namespace

TEST(NavAgent, ReachesAPointBehindTheObstacle) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "corners");
        RoomNav nav;
        AgentMotion a = walker({-7, 0, 0}, {7, 0, 0});
        a.smooth = smooth;
        a.settings.close_mode = CloseToDestination::ContinueToExactPoint;
        AgentMover mover;
        std::vector<Vec3> trail;
        run(mover, {&a}, nav.pf, 20, [&] { trail.push_back(a.position); });
        EXPECT_TRUE(a.reached_end);
        EXPECT_LT(ground_distance(a.position, {7, 0, 0}), 0.05f);
        EXPECT_EQ(a.path.graph, Pathfinder::kMeshGraph);
        EXPECT_FALSE(navtest::path_enters(trail, navtest::kObstacleLo, navtest::kObstacleHi, 0));
        for (Vec3 p : trail) ASSERT_EQ(p.y, 0); // the agent keeps its own height
        EXPECT_GT(navtest::path_length(trail), 14.0f);
        // Never faster than the maximum speed (plus rounding).
        for (std::size_t k = 1; k < trail.size(); ++k)
            ASSERT_LE(ground_distance(trail[k - 1], trail[k]), 3 * kDt + 1e-3f);
    }
}

TEST(NavAgent, GridAgentWalksAroundWalls) {
    navtest::RectWorld walls;
    walls.add({5, 0}, {6, 8}, 9);
    Pathfinder pf;
    GridGraphSettings s;
    s.width = 10;
    s.depth = 10;
    s.centre = {5, 5, 0};
    s.collision_mask = 1 << 9;
    pf.grid().set_settings(s);
    pf.set_circle_query(&walls);
    pf.grid().scan(&walls);
    AgentMotion a = walker({1.5f, 1.5f, 0}, {8.5f, 1.5f, 0});
    a.graph_mask = 2;
    a.settings.next_waypoint_distance = 0.5f;
    AgentMover mover;
    std::vector<Vec3> trail;
    run(mover, {&a}, pf, 20, [&] { trail.push_back(a.position); });
    EXPECT_TRUE(a.reached_end);
    EXPECT_EQ(a.path.graph, Pathfinder::kGridGraph);
    EXPECT_LT(distance(a.position, {8.5f, 1.5f, 0}), 0.25f);
    for (Vec3 p : trail) {
        int i, j;
        ASSERT_TRUE(pf.grid().node_at(p, i, j));
        ASSERT_TRUE(pf.grid().walkable(i, j)) << p.x << "," << p.y;
        ASSERT_EQ(p.z, 0);
    }
}

TEST(NavAgent, CloseToDestinationModesAndSlowDown) {
    struct Case {
        CloseToDestination mode;
        float end_reached, slow_down;
        float min_left, max_left; // distance left to the destination when settled
    };
    const Case cases[] = {
        {CloseToDestination::Stop, 1.0f, 2.0f, 0.5f, 1.0f},
        {CloseToDestination::ContinueToExactPoint, 1.0f, 2.0f, 0.0f, 0.02f},
        {CloseToDestination::ContinueToExactPoint, 0.0f, 0.0f, 0.0f, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RoomNav nav(false);
        AgentMotion a = walker({-6, 0, 0}, {6, 0, 0});
        a.settings.close_mode = c.mode;
        a.settings.end_reached_distance = c.end_reached;
        a.settings.slow_down_distance = c.slow_down;
        a.settings.next_waypoint_distance = 3 * c.end_reached;
        AgentMover mover;
        float speed_near_end = -1;
        run(mover, {&a}, nav.pf, 10, [&] {
            float left = ground_distance(a.position, {6, 0, 0});
            if (speed_near_end < 0 && left < c.slow_down * 0.5f)
                speed_near_end = a.velocity.length();
        });
        float left = ground_distance(a.position, {6, 0, 0});
        EXPECT_TRUE(a.reached_end);
        EXPECT_GE(left, c.min_left);
        EXPECT_LE(left, c.max_left);
        if (c.slow_down > 0) {
            EXPECT_LT(speed_near_end, 3 * 0.6f); // slowed down near the end
        }
    }
}

TEST(NavAgent, AccelerationCanMoveAndDisabledAgents) {
    RoomNav nav(false);
    AgentMotion a = walker({-6, 0, 0}, {6, 0, 0});
    a.settings.max_acceleration = 10;
    AgentMover mover;
    mover.step({&a}, nav.pf, kDt);
    EXPECT_NEAR(a.velocity.length(), 10 * kDt, 1e-3f); // speeds up by the acceleration only
    a.settings.can_move = false;
    Vec3 at = a.position;
    mover.step({&a}, nav.pf, kDt);
    EXPECT_EQ(a.position, at);
    EXPECT_EQ(a.velocity, Vec3{});
    EXPECT_TRUE(a.path.found()); // the path is kept
    // A disabled agent stays where others put it and reports their motion as its velocity.
    a.enabled = false;
    a.position = at + Vec3{0.1f, 0, 0};
    mover.step({&a}, nav.pf, kDt);
    EXPECT_NEAR(a.velocity.x, 0.1f / kDt, 1e-2f);
    EXPECT_EQ(a.position, (at + Vec3{0.1f, 0, 0}));
    // Time scale 0: nothing moves.
    a.enabled = true;
    a.settings.can_move = true;
    Vec3 still = a.position;
    mover.step({&a}, nav.pf, 0);
    EXPECT_EQ(a.position, still);
}

TEST(NavAgent, TeleportAndStop) {
    RoomNav nav;
    AgentMotion a = walker({-7, 0, 0}, {7, 0, 0});
    AgentMover mover;
    mover.step({&a}, nav.pf, kDt);
    ASSERT_GT(a.path.points.size(), 2u); // around the obstacle
    a.teleport({5, 0, 0});
    EXPECT_EQ(a.velocity, Vec3{});
    mover.step({&a}, nav.pf, kDt);
    EXPECT_EQ(a.path.points.size(), 2u); // a fresh, straight path from the new place
    EXPECT_NEAR(a.path.points.front().x, 5, 0.1f);
    a.stop();
    Vec3 at = a.position;
    for (int k = 0; k < 10; ++k) mover.step({&a}, nav.pf, kDt);
    EXPECT_EQ(a.position, at);
    EXPECT_FALSE(a.path.found());
}

TEST(NavAgent, RotatesTowardsItsVelocityAtItsRotationSpeed) {
    RoomNav nav(false);
    AgentMotion a = walker({-6, 0, 0}, {6, 0, 0}); // walks along +x, starts facing +z
    a.settings.rotation_speed = 90;
    a.settings.max_acceleration = 0;
    AgentMover mover;
    for (int k = 0; k < 25; ++k) mover.step({&a}, nav.pf, kDt); // 0.5 s: 45 degrees
    Vec3 f = a.rotation * Vec3::forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * kRadToDeg, 45, 0.5f);
    for (int k = 0; k < 50; ++k) mover.step({&a}, nav.pf, kDt);
    f = a.rotation * Vec3::forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * kRadToDeg, 90, 0.5f);
    a.settings.rotate = false;
    a.rotation = Quat::identity();
    mover.step({&a}, nav.pf, kDt);
    EXPECT_EQ(a.rotation, Quat::identity());
}

TEST(NavAgent, GraphMaskChoosesTheMeshOrTheGrid) {
    RoomNav nav(false);
    GridGraphSettings s;
    s.width = 10;
    s.depth = 10;
    s.centre = {100, 100, 0};
    nav.pf.grid().set_settings(s);
    const Vec3 on_mesh{0, 0, 0}, on_grid{100, 100, 0};
    EXPECT_EQ(nav.pf.choose_graph(on_grid, 2), -1); // the grid is not scanned yet
    nav.pf.grid().scan(nullptr);
    struct Case {
        Vec3 from;
        std::uint32_t mask;
        int graph;
        bool found;
    };
    // The mesh serves whenever it holds data and the mask names it, even for a start off it
    // (which then gets no path): a dungeon agent off the room's mesh never gets an x-y path.
    const Case cases[] = {
        {on_mesh, 1, 0, true},   {on_mesh, 2, 1, true}, {on_mesh, 3, 0, true},
        {on_grid, 3, 0, false},  {on_grid, 2, 1, true}, {on_grid, 1, 0, false},
        {on_mesh, 0, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nav.pf.choose_graph(c.from, c.mask), c.graph) << c.mask;
        NavPath p = nav.pf.find_path(c.from, c.from + Vec3{1, 1, 0}, c.mask);
        EXPECT_EQ(p.found(), c.found) << c.mask;
        if (p.found()) {
            EXPECT_EQ(p.graph, c.graph);
        }
    }
    // Without a mesh (the survivor mode) both bits give the grid.
    nav.pf.mesh().scan(nullptr);
    EXPECT_EQ(nav.pf.choose_graph(on_grid, 3), 1);
    EXPECT_TRUE(nav.pf.find_path(on_grid, on_grid + Vec3{1, 1, 0}, 3).found());
    nav.pf.mesh().scan(&nav.room);
    // An agent under mask 0 never finds a path and stands still.
    AgentMotion a = walker(on_mesh, {5, 0, 5});
    a.graph_mask = 0;
    AgentMover mover;
    for (int k = 0; k < 20; ++k) mover.step({&a}, nav.pf, kDt);
    EXPECT_EQ(a.position, on_mesh);
}

TEST(NavAgent, AvoidanceFollowsLayerBitsAndMasks) {
    const std::uint32_t monsters = (1u << 1) | (1u << 30), players = (1u << 2) | (1u << 29);
    struct Case {
        const char* name;
        int layer_a;
        std::uint32_t mask_a;
        int layer_b;
        std::uint32_t mask_b;
        int neighbours_a;
        bool a_avoids, b_avoids;
    };
    const Case cases[] = {
        {"two walking monsters", 1, monsters, 1, monsters, 5, true, true},
        {"walking and flying monster", 1, monsters, 30, monsters, 5, true, true},
        {"monster and player camp", 1, monsters, 2, players, 5, false, false},
        {"one-way", 1, 1u << 2, 2, 0, 5, true, false},
        {"no neighbours allowed", 1, monsters, 1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomNav nav(false);
        AgentMotion a = walker({-6, 0, 0.05f}, {6, 0, 0.05f});
        AgentMotion b = walker({6, 0, -0.05f}, {-6, 0, -0.05f});
        for (AgentMotion* m : {&a, &b}) {
            m->avoidance = true;
            m->settings.close_mode = CloseToDestination::ContinueToExactPoint;
        }
        a.layer = c.layer_a;
        a.avoid_mask = c.mask_a;
        b.layer = c.layer_b;
        b.avoid_mask = c.mask_b;
        a.max_neighbours = c.neighbours_a;
        AgentMover mover;
        float dev_a = 0, dev_b = 0, closest = 100;
        run(mover, {&a, &b}, nav.pf, 15, [&] {
            dev_a = std::max(dev_a, std::abs(a.position.z - 0.05f));
            dev_b = std::max(dev_b, std::abs(b.position.z + 0.05f));
            closest = std::min(closest, ground_distance(a.position, b.position));
        });
        EXPECT_EQ(dev_a > 0.1f, c.a_avoids) << dev_a;
        EXPECT_EQ(dev_b > 0.1f, c.b_avoids) << dev_b;
        if (!c.a_avoids && !c.b_avoids) {
            EXPECT_LT(closest, 0.2f); // they pass through each other
        } else {
            EXPECT_GT(closest, 0.6f); // kept apart (radii 0.5 each)
        }
        EXPECT_LT(ground_distance(a.position, {6, 0, 0.05f}), 0.05f);
        EXPECT_LT(ground_distance(b.position, {-6, 0, -0.05f}), 0.05f);
    }
}

TEST(NavAgent, StraightLineFallbackForHeadlessRuns) {
    Pathfinder pf; // no graph holds data
    AgentMotion a = walker({0, 0, 5}, {4, 3, 5});
    a.graph_mask = 3;
    a.settings.close_mode = CloseToDestination::ContinueToExactPoint;
    AgentMover mover;
    for (int k = 0; k < 10; ++k) mover.step({&a}, pf, kDt);
    EXPECT_EQ(a.position, (Vec3{0, 0, 5})); // off by default: no path, no movement
    pf.set_straight_line_fallback(true, NavPlane::PlaneXY);
    run(mover, {&a}, pf, 5);
    EXPECT_TRUE(a.reached_end);
    EXPECT_EQ(a.path.graph, -1);
    EXPECT_LT(distance(a.position, {4, 3, 5}), 0.02f); // walked in the x-y plane, z kept
    EXPECT_EQ(a.position.z, 5);
}

TEST(NavAgent, SlowsWhenNotFacingTheWayAndAvoidsAStandingDisabledAgent) {
    RoomNav nav(false);
    // Facing away (-x) from a way that runs along +x: it starts at a tenth of its speed.
    AgentMotion a = walker({-6, 0, 0}, {6, 0, 0});
    a.settings.slow_when_not_facing = true;
    a.settings.rotation_speed = 90;
    a.settings.max_acceleration = 0;
    a.rotation = Quat::angle_axis(-90, Vec3::up());
    AgentMover mover;
    mover.step({&a}, nav.pf, kDt);
    EXPECT_NEAR(a.velocity.length(), 0.3f, 0.01f);
    for (int k = 0; k < 100; ++k) mover.step({&a}, nav.pf, kDt); // 2 s: turned round
    EXPECT_NEAR(a.velocity.length(), 3, 0.05f);

    // A disabled agent with avoidance (the player moved by input) still gets avoided.
    AgentMotion walker_a = walker({-6, 0, 0.05f}, {6, 0, 0.05f});
    AgentMotion player = walker({0, 0, 0}, {0, 0, 0});
    player.enabled = false;
    for (AgentMotion* m : {&walker_a, &player}) {
        m->avoidance = true;
        m->layer = 2;
        m->avoid_mask = 1u << 2;
    }
    float deviation = 0, closest = 100;
    for (int k = 0; k < 300; ++k) {
        mover.step({&walker_a, &player}, nav.pf, kDt);
        deviation = std::max(deviation, std::abs(walker_a.position.z - 0.05f));
        closest = std::min(closest, ground_distance(walker_a.position, player.position));
    }
    EXPECT_GT(deviation, 0.3f);
    EXPECT_GT(closest, 0.6f);
    EXPECT_EQ(player.position, (Vec3{0, 0, 0}));
}

TEST(NavAgent, RepathsOnGraphChangesAtOnceAndOnMovedDestinationsAtMostEveryFifthOfASecond) {
    RoomNav nav(false);
    AgentMotion a = walker({-6, 0, 0}, {6, 0, 0}, 0.5f);
    AgentMover mover;
    mover.step({&a}, nav.pf, kDt);
    ASSERT_NEAR(a.path.points.back().x, 6, 1e-3f);
    // A small move of the destination keeps the path.
    a.destination = {6, 0, 0.05f};
    for (int k = 0; k < 50; ++k) mover.step({&a}, nav.pf, kDt);
    EXPECT_NEAR(a.path.points.back().z, 0, 1e-3f);
    // A real move waits for the 0.2 s since the last path: the last path was made at the first
    // step, so it is due now.
    a.destination = {6, 0, 3};
    mover.step({&a}, nav.pf, kDt);
    EXPECT_NEAR(a.path.points.back().z, 3, 1e-3f);
    a.destination = {6, 0, -3};
    for (int k = 0; k < 8; ++k) mover.step({&a}, nav.pf, kDt);
    EXPECT_NEAR(a.path.points.back().z, 3, 1e-3f); // 0.16 s: not yet
    mover.step({&a}, nav.pf, kDt);
    mover.step({&a}, nav.pf, kDt);
    EXPECT_NEAR(a.path.points.back().z, -3, 1e-3f); // 0.2 s: rebuilt
    // A graph change rebuilds at the next step: the obstacle appears between agent and goal.
    nav.room.add_box({0, 1, 0}, {4, 2, 8}, navtest::kDecoration);
    a.teleport({-6, 0, 0});
    a.destination = {6, 0, 0};
    mover.step({&a}, nav.pf, kDt);
    EXPECT_EQ(a.path.points.size(), 2u);
    nav.pf.mesh().scan(&nav.room);
    mover.step({&a}, nav.pf, kDt);
    EXPECT_GT(a.path.points.size(), 2u);
}

TEST(NavAgent, ACrowdRunIsTheSameEveryTime) {
    auto run_crowd = [] {
        RoomNav nav;
        std::vector<AgentMotion> agents;
        for (int k = 0; k < 12; ++k) {
            float z = -6.0f + static_cast<float>(k);
            AgentMotion a = walker({k % 2 ? 8.0f : -8.0f, 0, z}, {k % 2 ? -8.0f : 8.0f, 0, -z});
            a.avoidance = true;
            a.layer = 1;
            a.avoid_mask = 1u << 1;
            a.smooth = k % 3 == 0;
            agents.push_back(a);
        }
        std::vector<AgentMotion*> ptrs;
        for (auto& a : agents) ptrs.push_back(&a);
        AgentMover mover;
        for (int k = 0; k < 1000; ++k) mover.step(ptrs, nav.pf, kDt); // 20 s
        std::vector<Vec3> end;
        for (auto& a : agents) {
            EXPECT_TRUE(a.reached_end) << a.position.x << ", " << a.position.z; // nobody stuck
            end.push_back(a.position);
        }
        return end;
    };
    std::vector<Vec3> first = run_crowd();
    EXPECT_EQ(run_crowd(), first);
}

TEST(NavAgent, AvoidanceWallsDoNotHoldAnAgentAtCorners) {
    // Alone, with avoidance on, only mesh edges are obstacles: going round the obstacle's
    // corners takes no longer than without avoidance (give or take a few steps).
    float times[2];
    for (bool avoidance : {false, true}) {
        RoomNav nav;
        AgentMotion a = walker({-7, 0, 0.3f}, {7, 0, 0.3f});
        a.avoidance = avoidance;
        a.layer = 1;
        a.avoid_mask = 1u << 1;
        AgentMover mover;
        times[avoidance] = run(mover, {&a}, nav.pf, 30);
        EXPECT_TRUE(a.reached_end) << avoidance;
    }
    EXPECT_LT(times[1], times[0] * 1.15f) << times[0] << " vs " << times[1];
}
