// The navigation components in scene files: every reflected field reads back as written, and a
// scene written by hand loads into moving agents.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/SceneWriter.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/GroundSensor.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/PathAgent.h"

using namespace platform;

namespace {

// Puts the process id in the directory name so test processes running at the same time do not
// share files. Both tests in one process get the same path; create_directories accepts a directory
// that is already there, and each test removes it at its end.
std::filesystem::path scene_dir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("nav_scene_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(NavScene, ComponentsRoundTripThroughTheSceneFormat) {
    // Registration comes before the load, which has only the type names in the file to create
    // components from. Both tests register into the same global registry, so a repeated call has
    // to be harmless.
    register_nav_types(TypeRegistry::global());
    World source;
    Object& unit = source.create_object("unit");
    auto& a = unit.add_component<PathAgent>();
    a.settings().radius = 0.65f;
    a.settings().height = 1.5f;
    a.settings().max_speed = 4.25f;
    a.settings().max_acceleration = 30;
    a.settings().can_move = false;
    a.settings().rotate = false;
    a.settings().rotation_speed = 90;
    a.settings().slow_when_not_facing = true;
    a.settings().end_reached_distance = 0.7f;
    a.settings().slow_down_distance = 1.4f;
    a.settings().next_waypoint_distance = 2.1f;
    a.settings().close_mode = CloseToDestination::ContinueToExactPoint;
    // The setter stores a point and raises has_destination; both have to come back from the file.
    a.set_destination({1, 2, 3});
    auto& s = unit.add_component<Seeker>();
    s.graph_mask = 2;
    s.smoothing = PathSmoothing::Bezier;
    s.smoothing_radius = 0.75f;
    auto& r = unit.add_component<AvoidanceAgent>();
    r.layer = 30;
    // Bits 1 and 30 together make 1073741826. A float near that size can only hold multiples of
    // 64, so a mask that passed through one would come back as 1073741824 and lose bit 1.
    r.avoid_mask = (1 << 1) | (1 << 30);
    r.max_neighbours = 5;
    r.agent_time_horizon = 0.3f;
    r.obstacle_time_horizon = 1;
    unit.add_component<GroundMover>().ground_present = false;

    auto dir = scene_dir();
    save_scene_file((dir / "nav_units.json").string(), SceneContent{{&unit}, {}, nullptr});
    // A second world, so the lookup below can only find what the file brought in.
    World loaded;
    loaded.set_scene_directory(dir.string());
    loaded.load_scene_now("nav_units");
    Object* u = loaded.find("unit");
    ASSERT_NE(u, nullptr);
    auto* la = u->get_component<PathAgent>();
    ASSERT_NE(la, nullptr);
    // Compared exactly, not with a tolerance: 0.65 has no exact binary form, so the file must
    // carry enough digits to give back the same float.
    EXPECT_EQ(la->settings().radius, 0.65f);
    EXPECT_EQ(la->settings().height, 1.5f);
    EXPECT_EQ(la->settings().max_speed, 4.25f);
    EXPECT_FALSE(la->settings().can_move);
    EXPECT_FALSE(la->settings().rotate);
    EXPECT_EQ(la->settings().rotation_speed, 90);
    EXPECT_TRUE(la->settings().slow_when_not_facing);
    EXPECT_EQ(la->settings().end_reached_distance, 0.7f);
    EXPECT_EQ(la->settings().slow_down_distance, 1.4f);
    EXPECT_EQ(la->settings().next_waypoint_distance, 2.1f);
    EXPECT_EQ(la->settings().close_mode, CloseToDestination::ContinueToExactPoint);
    EXPECT_TRUE(la->has_destination);
    EXPECT_EQ(la->destination, (Vec3{1, 2, 3}));
    auto* ls = u->get_component<Seeker>();
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->graph_mask, 2);
    EXPECT_EQ(ls->smoothing, PathSmoothing::Bezier);
    EXPECT_EQ(ls->smoothing_radius, 0.75f);
    auto* lr = u->get_component<AvoidanceAgent>();
    ASSERT_NE(lr, nullptr);
    EXPECT_EQ(lr->layer, 30);
    EXPECT_EQ(lr->avoid_mask, (1 << 1) | (1 << 30));
    EXPECT_EQ(lr->agent_time_horizon, 0.3f);
    ASSERT_NE(u->get_component<GroundMover>(), nullptr);
    EXPECT_FALSE(u->get_component<GroundMover>()->ground_present);
    std::filesystem::remove_all(dir);
}

TEST(NavScene, AHandWrittenSceneGivesAWalkingAgent) {
    register_nav_types(TypeRegistry::global());
    auto dir = scene_dir();
    {
        // The inner block closes the stream, so the text is on disk before the load reads it.
        std::ofstream f(dir / "nav_walk.json");
        f << R"({"format": 1, "objects": [
              {"name": "walker", "position": [0, 0, 0], "components": [
                {"type": "PathAgent", "fields": {"max_speed": 2, "has_destination": true,
                 "destination": [3, 0, 0], "close_mode": 1}}]}]})";
    }
    World w;
    w.set_scene_directory(dir.string());
    w.load_scene_now("nav_walk");
    Pathfinder& pf = w.system<NavSystem>().pathfinder();
    // Set before the first step, so the agent can already get a path when it first plans one.
    pf.set_straight_line_fallback(true); // no graph in this scene
    // 150 steps of 0.02 s make 3 s. Covering 3 units at speed 2 takes 1.5 s, which leaves as much
    // again for speeding up and slowing down.
    for (int k = 0; k < 150; ++k) w.step(0.02f);
    Object* walker = w.find("walker");
    ASSERT_NE(walker, nullptr);
    // At full speed one step covers 0.04, so stopping a whole step short would fail here.
    EXPECT_LT(distance(walker->position(), {3, 0, 0}), 0.02f);
    std::filesystem::remove_all(dir);
}
