// Navigation inside a world: the mesh built from 3D collider components, agents moved by the
// navigation system in the fixed step, avoidance groups set by components, the scan read one
// report per frame by a routine, the grid over a 2D physics space, and registration.

#include <gtest/gtest.h>

#include "nav_fixtures.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/GroundSensor.h"
#include "platform/nav/NavPhysics.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Space2D.h"
#include "platform/physics3d/Collider3D.h"

using namespace platform;

namespace {

Object& box(World& w, const char* name, Vec3 centre, Vec3 size, int layer, bool trigger = false) {
    Object& o = w.create_object(name);
    o.set_position(centre);
    o.set_layer(layer);
    auto& c = o.add_component<BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    return o;
}

/// The fixture room as box collider objects, and a mesh built over it through the world's
/// 3D physics.
void build_room(World& w, bool obstacle = true) {
    for (const NavBoxShape& b : navtest::room(20, obstacle).geometry.boxes)
        box(w, "room piece", b.centre, b.half_extents * 2.0f, b.layer);
    box(w, "unit capsule layer", {0, 1, -7}, {30, 2, 1}, 12); // not on the mask
    box(w, "trigger", {-7, 1, 5}, {6, 2, 1}, navtest::kWall, /*trigger=*/true);
    NavSystem& nav = navigation(w);
    nav.pathfinder().mesh().set_settings(navtest::room_settings(20));
    nav.pathfinder().scan();
}

PathAgent& agent(World& w, const char* name, Vec3 at, float speed = 3) {
    Object& o = w.create_object(name);
    o.set_position(at);
    auto& a = o.add_component<PathAgent>();
    a.settings().max_speed = speed;
    a.settings().close_mode = CloseToDestination::ContinueToExactPoint;
    o.add_component<Seeker>().graph_mask = 1;
    return a;
}

float ground_distance(Vec3 a, Vec3 b) {
    return Vec2(a.x - b.x, a.z - b.z).length();
}

} // namespace

TEST(NavWorld, AgentReachesAPointBehindTheObstacleBuiltFromColliders) {
    World w;
    build_room(w);
    NavPath straight = navigation(w).pathfinder().find_path({-7, 0, -7}, {7, 0, -7}, 1);
    EXPECT_EQ(straight.points.size(), 2u); // the collider on layer 12 was left out
    NavPath under_trigger = navigation(w).pathfinder().find_path({-9, 0, 5}, {-5, 0, 5}, 1);
    EXPECT_TRUE(under_trigger.complete); // triggers do not block

    PathAgent& a = agent(w, "monster", {-7, 0, 0});
    a.object().get_component<Seeker>()->smoothing = PathSmoothing::Bezier;
    a.set_destination({7, 0, 0});
    std::vector<Vec3> trail;
    for (int frame = 0; frame < 600 && !a.reached_end_of_path(); ++frame) {
        w.step(1.0f / 60.0f);
        trail.push_back(a.object().position());
    }
    EXPECT_TRUE(a.reached_end_of_path());
    for (int frame = 0; frame < 30; ++frame) w.step(1.0f / 60.0f);
    EXPECT_LT(ground_distance(a.object().position(), {7, 0, 0}), 0.05f);
    EXPECT_FALSE(navtest::path_enters(trail, navtest::kObstacleLo, navtest::kObstacleHi, 0));
    EXPECT_GT(a.path().points.size(), 2u); // smoothed corners
    // The agent turned to face its way (rotation by the agent is on by default).
    Vec3 f = a.object().forward();
    EXPECT_GT(std::abs(f.x) + std::abs(f.z), 0.5f);
}

TEST(NavWorld, AgentsMoveInFixedStepsOnlyAndNotWhenDisabledOrPaused) {
    World w;
    build_room(w, false);
    PathAgent& a = agent(w, "monster", {-6, 0, 0});
    a.settings().max_acceleration = 0;
    a.set_destination({6, 0, 0});
    w.step(0.01f); // owes no fixed step yet
    EXPECT_EQ(a.object().position(), (Vec3{-6, 0, 0}));
    w.step(0.01f); // one fixed step of 0.02 s at speed 3
    EXPECT_NEAR(a.object().position().x, -6 + 3 * 0.02f, 1e-3f);
    EXPECT_NEAR(a.velocity().x, 3, 1e-3f);
    w.clock().set_time_scale(0);
    Vec3 at = a.object().position();
    for (int k = 0; k < 10; ++k) w.step(0.02f);
    EXPECT_EQ(a.object().position(), at);
    w.clock().set_time_scale(1);
    a.set_enabled(false);
    for (int k = 0; k < 10; ++k) w.step(0.02f);
    EXPECT_EQ(a.object().position(), at);
    // Moved by someone else while disabled: the agent reports that motion as its velocity.
    a.object().set_position(at + Vec3{0, 0, 0.06f});
    w.step(0.02f);
    EXPECT_NEAR(a.velocity().z, 3, 0.1f);
    a.set_enabled(true);
    a.settings().can_move = false;
    for (int k = 0; k < 10; ++k) w.step(0.02f);
    EXPECT_NEAR(a.object().position().x, at.x, 1e-4f);
    EXPECT_EQ(a.velocity(), Vec3{});
    // A dash moves the stopped unit; the agent carries on from where the dash left it.
    Vec3 dashed = a.object().position() + Vec3{0.5f, 0, 0.5f};
    a.object().set_position(dashed);
    w.step(0.02f);
    EXPECT_EQ(a.object().position(), dashed);
    a.settings().can_move = true;
    w.step(0.02f);
    EXPECT_NEAR(a.object().position().x, dashed.x + 3 * 0.02f, 0.02f);
    EXPECT_NEAR(a.object().position().z, dashed.z, 0.02f);
}

TEST(NavWorld, InactiveDestroyedAndRemovedAgentsTakeNoPart) {
    World w;
    build_room(w, false);
    PathAgent& a = agent(w, "sleeper", {-6, 0, 2});
    a.set_destination({6, 0, 2});
    a.object().set_active(false);
    for (int k = 0; k < 10; ++k) w.step(0.02f);
    EXPECT_EQ(a.object().position(), (Vec3{-6, 0, 2}));
    a.object().set_active(true);
    for (int k = 0; k < 10; ++k) w.step(0.02f);
    EXPECT_GT(a.object().position().x, -6);
    // A destroyed agent and a removed one are dropped; the others go on.
    PathAgent& b = agent(w, "doomed", {-6, 0, -2});
    b.set_destination({6, 0, -2});
    PathAgent& c = agent(w, "stripped", {-6, 0, 0});
    c.set_destination({6, 0, 0});
    w.step(0.1f);
    w.destroy(b.object());
    c.object().remove_component(c);
    Object& stripped = *w.find("stripped");
    Vec3 held = stripped.position();
    for (int k = 0; k < 10; ++k) w.step(0.02f);
    EXPECT_EQ(stripped.position(), held);
    EXPECT_EQ(w.find("doomed"), nullptr);
    float before = a.object().position().x;
    w.step(0.1f);
    EXPECT_GT(a.object().position().x, before);
}

TEST(NavWorld, SettingThePositionFarAwayTeleports) {
    World w;
    build_room(w);
    PathAgent& a = agent(w, "pet", {-7, 0, 0});
    a.set_destination({7, 0, 0});
    w.step(0.02f);
    ASSERT_GT(a.path().points.size(), 2u); // around the obstacle
    a.object().set_position({5, 0, 0});
    w.step(0.02f);
    EXPECT_EQ(a.path().points.size(), 2u); // a fresh straight path from the new place
    a.teleport({-7, 0, 3});
    EXPECT_EQ(a.object().position(), (Vec3{-7, 0, 3}));
    w.step(0.02f);
    EXPECT_NEAR(a.path().points.front().x, -7, 0.1f);
    a.stop();
    Vec3 at = a.object().position();
    for (int k = 0; k < 5; ++k) w.step(0.02f);
    EXPECT_EQ(a.object().position(), at);
    EXPECT_FALSE(a.has_destination);
}

TEST(NavWorld, TwoGroupsAvoidOnlyTheBitsTheirMasksName) {
    World w;
    build_room(w, false);
    const std::int32_t monsters = (1 << 1) | (1 << 30), camp = (1 << 2) | (1 << 29);
    struct Walker {
        const char* name;
        Vec3 from, to;
        int layer;
        std::int32_t mask;
        PathAgent* agent = nullptr;
        float deviation = 0;
    };
    Walker walkers[] = {
        // A monster and a pet head-on: different groups, they pass through each other.
        {"monster a", {-6, 0, 0.05f}, {6, 0, 0.05f}, 1, monsters},
        {"pet a", {6, 0, -0.05f}, {-6, 0, -0.05f}, 2, camp},
        // Two monsters (one flying) head-on: they avoid each other.
        {"monster b", {-6, 0, 4.05f}, {6, 0, 4.05f}, 1, monsters},
        {"flying monster", {6, 0, 3.95f}, {-6, 0, 3.95f}, 30, monsters},
        // Two of the player's camp head-on: they avoid each other.
        {"pet b", {-6, 0, -3.95f}, {6, 0, -3.95f}, 2, camp},
        {"flying pet", {6, 0, -4.05f}, {-6, 0, -4.05f}, 29, camp},
    };
    for (Walker& k : walkers) {
        k.agent = &agent(w, k.name, k.from);
        k.agent->set_destination(k.to);
        auto& rvo = k.agent->object().add_component<AvoidanceAgent>();
        rvo.layer = k.layer;
        rvo.avoid_mask = k.mask;
    }
    float closest_ab = 100;
    for (int frame = 0; frame < 400; ++frame) {
        w.step(0.02f);
        for (Walker& k : walkers)
            k.deviation =
                std::max(k.deviation, std::abs(k.agent->object().position().z - k.from.z));
        closest_ab = std::min(closest_ab, ground_distance(walkers[0].agent->object().position(),
                                                          walkers[1].agent->object().position()));
    }
    EXPECT_LT(walkers[0].deviation, 0.01f);
    EXPECT_LT(walkers[1].deviation, 0.01f);
    EXPECT_LT(closest_ab, 0.2f);
    for (int k = 2; k < 6; ++k) EXPECT_GT(walkers[k].deviation, 0.1f) << walkers[k].name;
    for (Walker& k : walkers)
        EXPECT_LT(ground_distance(k.agent->object().position(), k.to), 0.05f) << k.name;
}

TEST(NavWorld, CopiesOfAgentsWalkOnTheirOwn) {
    World w;
    build_room(w);
    PathAgent& a = agent(w, "monster", {-7, 0, 0});
    a.object().add_component<AvoidanceAgent>().layer = 3;
    a.set_destination({7, 0, 0});
    for (int k = 0; k < 20; ++k) w.step(0.02f);
    Object& copy = w.instantiate(a.object(), {-7, 0, 6}, Quat::identity());
    PathAgent* b = copy.get_component<PathAgent>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->settings().max_speed, 3);
    EXPECT_EQ(copy.get_component<AvoidanceAgent>()->layer, 3);
    EXPECT_EQ(copy.get_component<Seeker>()->graph_mask, 1);
    b->set_destination({7, 0, 6});
    // A copy made where its original stands carries none of its walk: it plans its own path from
    // there on its first step and starts from rest.
    Object& twin = w.instantiate(a.object(), a.object().position(), a.object().rotation());
    PathAgent& t = *twin.get_component<PathAgent>();
    w.step(0.02f);
    ASSERT_TRUE(t.path().found());
    EXPECT_LT(ground_distance(t.path().points.front(), a.object().position()), 0.1f);
    EXPECT_LE(t.velocity().length(), t.settings().max_acceleration * 0.02f + 1e-4f);
    for (int k = 0; k < 400; ++k) w.step(0.02f);
    EXPECT_LT(ground_distance(a.object().position(), {7, 0, 0}), 0.05f);
    EXPECT_LT(ground_distance(copy.position(), {7, 0, 6}), 0.05f);
}

namespace {

/// Reads an asynchronous scan one report per frame, as the path-graph manager does.
class ScanReader : public Component {
    PLATFORM_COMPONENT(ScanReader)
public:
    int frames_seen = 0;
    bool finished = false;
    Routine read() {
        Pathfinder& pf = navigation(world()).pathfinder();
        ScanSequence seq = pf.scan_async();
        while (auto report = seq.next()) {
            log(scan_log_line(*report));
            co_await NextFrame{};
            ++frames_seen;
            if (report->progress >= 1) break;
        }
        seq.release();
        pf.scan();
        finished = true;
    }
};

} // namespace

TEST(NavWorld, AScanRoutineLogsOneReportPerFrame) {
    World w;
    for (const NavBoxShape& b : navtest::room(20, true).geometry.boxes)
        box(w, "room piece", b.centre, b.half_extents * 2.0f, b.layer);
    NavMeshSettings s = navtest::room_settings(20);
    s.name = "3";
    navigation(w).pathfinder().mesh().set_settings(s);
    LogCapture capture;
    auto& reader = w.create_object("path graphs").add_component<ScanReader>();
    reader.start_routine(reader.read());
    EXPECT_EQ(capture.texts().size(), 1u); // the first report at once
    for (int frame = 0; frame < 10 && !reader.finished; ++frame) w.step(0.02f);
    EXPECT_TRUE(reader.finished);
    std::vector<std::string> lines = capture.texts();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Scanning... Navigation mesh 3: collecting geometry - 17%");
    EXPECT_EQ(lines[2], "Scanning... Navigation mesh 3: building regions - 50%");
    EXPECT_EQ(lines[5], "Scanning... Grid graph grid: testing nodes - 100%");
    EXPECT_EQ(reader.frames_seen, 6);
    EXPECT_TRUE(navigation(w).pathfinder().mesh().has_mesh());
}

TEST(NavWorld, GridTestsNodesAgainstSolid2DShapesOnTheMask) {
    Space2D space;
    auto add_box = [&](std::uint64_t key, Vec2 at, Vec2 size, int layer, bool trigger) {
        space.set_body(key, BodyDef2D{BodyKind::Static, 0, true, 0});
        space.set_pose(key, at, 0);
        ShapeDef2D d;
        d.kind = ShapeKind2D::Box;
        d.size = size;
        d.layer = layer;
        d.trigger = trigger;
        space.set_shape(key, key, d);
    };
    add_box(1, {3.5f, 3.5f}, {1, 1}, 9, false); // an obstacle on node (3, 3)
    add_box(2, {6.5f, 6.5f}, {1, 1}, 9, true);  // a trigger: does not block
    add_box(3, {1.5f, 7.5f}, {1, 1}, 4, false); // another layer
    Space2DCircleQuery query(space);
    GridGraph g;
    GridGraphSettings s;
    s.width = 10;
    s.depth = 10;
    s.centre = {5, 5, 0};
    s.collision_mask = 1 << 9;
    s.collision_diameter = 0.9f;
    g.set_settings(s);
    g.scan(&query);
    EXPECT_FALSE(g.walkable(3, 3));
    EXPECT_TRUE(g.walkable(4, 3));
    EXPECT_TRUE(g.walkable(6, 6));
    EXPECT_TRUE(g.walkable(1, 7));
}

TEST(NavWorld, GridOverTheWorlds2DCollidersAndASurvivorAgent) {
    World w;
    Object& rock = w.create_object("rock");
    rock.set_position({3.5f, 3.5f, 0});
    rock.set_layer(9);
    rock.add_component<BoxCollider2D>().size = {1, 1};
    Object& tile = w.create_object("ground tile trigger");
    tile.set_position({6.5f, 6.5f, 0});
    tile.set_layer(9);
    auto& trigger = tile.add_component<BoxCollider2D>();
    trigger.is_trigger = true;
    Pathfinder& pf = navigation(w).pathfinder();
    GridGraphSettings s;
    s.width = 10;
    s.depth = 10;
    s.centre = {5, 5, 0};
    s.collision_mask = 1 << 9;
    s.collision_diameter = 0.9f;
    pf.grid().set_settings(s);
    pf.update_within({{5, 5, 0}, {10, 10, 1}});
    EXPECT_FALSE(pf.grid().walkable(3, 3));
    EXPECT_TRUE(pf.grid().walkable(6, 6)); // triggers do not block
    // A survivor unit walks the grid in the x-y plane, keeping its z.
    Object& unit = w.create_object("unit");
    unit.set_position({1.5f, 1.5f, 2});
    auto& a = unit.add_component<PathAgent>();
    a.settings().max_speed = 4;
    a.settings().close_mode = CloseToDestination::ContinueToExactPoint;
    a.set_destination({8.5f, 8.5f, 2});
    for (int k = 0; k < 200 && !a.reached_end_of_path(); ++k) w.step(0.02f);
    EXPECT_EQ(a.path().graph, Pathfinder::kGridGraph);
    for (int k = 0; k < 20; ++k) w.step(0.02f);
    EXPECT_LT(distance(unit.position(), {8.5f, 8.5f, 2}), 0.05f);
    EXPECT_EQ(unit.rotation(), Quat::identity()); // grid agents keep their rotation
}

TEST(NavWorld, RegistrationAndGroundSensor) {
    TypeRegistry registry;
    register_nav_types(registry);
    register_nav_types(registry); // twice is fine
    for (const char* name : {"PathAgent", "Seeker", "AvoidanceAgent", "GroundMover"})
        EXPECT_NE(registry.find(name), nullptr) << name;
    World w;
    build_room(w, false);
    PathAgent& a = agent(w, "monster", {-6, 0, 0});
    a.set_destination({6, 0, 0});
    w.step(0.1f);
    EXPECT_TRUE(registry.call(a, "stop"));
    EXPECT_FALSE(a.has_destination);

    GroundMover& mover = a.object().add_component<GroundMover>();
    std::vector<Vec3> regained;
    mover.on_ground_contact_regained = [&](Vec3 v) { regained.push_back(v); };
    EXPECT_TRUE(mover.check_for_ground(false));
    EXPECT_TRUE(regained.empty()); // was already grounded
    mover.ground_present = false;
    EXPECT_FALSE(mover.check_for_ground(true));
    EXPECT_TRUE(mover.extended_range());
    mover.ground_present = true;
    GroundSensor& sensor = mover;
    EXPECT_TRUE(mover.check_for_ground(false, {1, -2, 0}));
    EXPECT_TRUE(sensor.grounded());
    ASSERT_EQ(regained.size(), 1u);
    EXPECT_EQ(regained[0], (Vec3{1, -2, 0}));
}
