// Physics components read from a scene file: the dungeon's plane set by the scene, a unit body
// walking along the ground into a 3D room trigger and a 2D tile trigger.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "physics_test_support.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DSettings.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics3d/Physics3D.h"
#include "platform/physics3d/Physics3DTypes.h"

using namespace platform;
using physics_test::Hits;
using physics_test::Seen;

namespace {

class PhysicsScene : public ::testing::Test {
protected:
    // Types must be registered before a scene is loaded, because the loader finds components by
    // their name in the file. `Hits` is a test type and so is added here by hand.
    void SetUp() override {
        auto& reg = TypeRegistry::global();
        register_physics2d_types(reg);
        register_physics3d_types(reg);
        reg.add<Hits>();
        // The test's name is part of the path, so tests running side by side don't share or delete
        // each other's scenes.
        dir_ = std::filesystem::temp_directory_path() /
               ("vandrel_physics_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        world.set_scene_directory(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The stream is a temporary: it closes at the end of the statement, so the text is on disk
    // before the scene is loaded.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / (name + ".json")) << text;
    }

    std::filesystem::path dir_;
    World world;
};

} // namespace

TEST_F(PhysicsScene, DungeonSceneSetsTheGroundPlane) {
    write("dungeon", R"({"objects": [
      {"name": "Settings", "components": [{"type": "Physics2DSettings", "fields": {"plane": "xz"}}]},
      {"name": "Room", "layer": 9, "position": [0, 0, 4],
       "components": [{"type": "BoxCollider", "fields": {"size": [2, 4, 2], "is_trigger": true}},
                      {"type": "Hits"}]},
      {"name": "Tile", "position": [4, 0, 0],
       "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1], "is_trigger": true}},
                      {"type": "Hits"}]},
      {"name": "Player", "layer": 12, "position": [0, 1, 0],
       "components": [{"type": "Rigidbody2D", "fields": {"body_type": 1, "fixed_rotation": true}},
                      {"type": "CircleCollider2D", "fields": {"radius": 0.3, "depth": 2}},
                      {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 2}}]}
    ]})");
    world.load_scene_now("dungeon");
    EXPECT_EQ(world.system<Physics2D>().plane(), Plane2D::XZ);
    Object* player = world.find("Player");
    auto* rb = player->get_component<Rigidbody2D>();
    // The file gives the body type as a number, and 1 must map to Kinematic.
    EXPECT_EQ(rb->settings.body_type, BodyKind::Kinematic);
    auto* room = world.find("Room")->get_component<Hits>();
    auto* tile = world.find("Tile")->get_component<Hits>();
    // In the xz plane the second 2D axis is world z. Twenty steps of 0.02 at speed 10 move the
    // player by 4.
    rb->set_velocity({0, 10}); // along world +z into the room
    for (int i = 0; i < 20; ++i) world.step(0.02f);
    EXPECT_NEAR(player->position().z, 4, 1e-3f);
    // Exact on purpose: movement in the plane must not touch the height.
    EXPECT_EQ(player->position().y, 1);
    ASSERT_FALSE(room->seen.empty());
    // The room starts at z 3, so the player enters on the way and later steps add stays. Only the
    // first entry is fixed.
    EXPECT_EQ(room->seen.front(), "enter Player");
    EXPECT_TRUE(tile->seen.empty());
    // Stopped first, or the next step would carry the player 0.2 along z and away from the centre
    // checked below.
    rb->set_velocity({0, 0});
    player->set_position({4, 1, 0});
    world.step(0.02f);
    EXPECT_EQ(tile->take(), Seen{"enter2d Player"});
    Bounds b = player->get_component<CircleCollider2D>()->bounds();
    EXPECT_EQ(b.center, (Vec3{4, 1, 0}));
    // `depth` runs along the plane's normal, here y, so depth 2 gives a half size of 1.
    EXPECT_NEAR(b.extents.y, 1, 1e-6f);
}

TEST_F(PhysicsScene, UnknownPlaneNameIsLoggedWithTheObject) {
    write("bad", R"({"objects": [
      {"name": "Settings", "components": [{"type": "Physics2DSettings", "fields": {"plane": "xyz"}}]}
    ]})");
    // Capture has to begin before the load, since the message is written while the scene is read.
    LogCapture log;
    world.load_scene_now("bad");
    EXPECT_TRUE(log.contains(
        "Physics2DSettings on 'Settings': plane must be \"xy\" or \"xz\", found \"xyz\""));
    // A bad name leaves the plane at xy, and loading still goes on.
    EXPECT_EQ(world.system<Physics2D>().plane(), Plane2D::XY);
}
