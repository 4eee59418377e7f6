// The path-graph manager: the room mesh over the tile the player walks into (built once per
// room, however many doorways), an agent reaching a point inside a walled pen on that mesh, the
// scan log, and the survivor grid moved to a ground tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dungeon/kaimen_shuxing.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics3d/Collider3D.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// One room tile of 30 x 4 x 20 at the origin with ground, walls round a pen open to the west,
/// two doorways, a second tile beside it, the manager, and a player capsule.
struct RoomWorld {
    platform::World world;
    dungeon::xunlu* paths = nullptr;
    dungeon::shengcheng_guai* room = nullptr;
    platform::Object* player = nullptr;

    RoomWorld() {
        dungeon::xunlu::jing = nullptr;
        paths = &world.create_object("Paths").add_component<dungeon::xunlu>();
        platform::Object& dungeon_object = world.create_object("Dungeon");
        tile(dungeon_object, "Tile0", {0, 1, 0});
        tile(dungeon_object, "Tile1", {40, 1, 0});
        box("Ground", 9, {0, -0.1f, 0}, {30, 0.2f, 20});
        box("PenNorth", 6, {8, 1, 3}, {6, 2, 0.6f});
        box("PenSouth", 6, {8, 1, -3}, {6, 2, 0.6f});
        box("PenEast", 6, {11, 1, 0}, {0.6f, 2, 6.6f});
        box("Lamp", 5, {-5, 1, 0}, {4, 2, 4}); // not on the mesh's layers: walked through
        platform::Object& r = world.create_object("Room");
        room = &r.add_component<dungeon::shengcheng_guai>();
        room->fangjian_int = 3;
        room->dun = &dungeon_object;
        room->chushihua = true;
        for (float x : {-15.0f, 15.0f}) {
            platform::Object& d = world.create_object("Doorway");
            d.set_position({x, 1, 0});
            auto& trigger = d.add_component<platform::BoxCollider>();
            trigger.size = {1.2f, 2, 3};
            trigger.is_trigger = true;
            d.add_component<dungeon::kaimen_shuxing>().shengcheng = room;
        }
        player = &world.create_object("Player");
        player->set_tag("Player");
        player->set_layer(12);
        player->set_position({-20, 1, 0});
        player->add_component<platform::CapsuleCollider>();
    }
    ~RoomWorld() { dungeon::xunlu::jing = nullptr; }

    void tile(platform::Object& parent, const char* name, platform::Vec3 at) {
        platform::Object& t = world.create_object(name, &parent);
        t.set_position(at);
        auto& b = t.add_component<platform::BoxCollider>();
        b.size = {30, 4, 20};
        b.set_enabled(false); // a tile's box gives bounds only
    }
    void box(const char* name, int layer, platform::Vec3 at, platform::Vec3 size) {
        platform::Object& o = world.create_object(name);
        o.set_layer(layer);
        o.set_position(at);
        o.set_local_scale(size);
        o.add_component<platform::BoxCollider>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    platform::NavMeshGraph& mesh() { return platform::navigation(world).pathfinder().mesh(); }
};

int mesh_builds(const platform::LogCapture& log) {
    const auto texts = log.texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Scanning... Navigation mesh 3: collecting geometry", 0) == 0;
    }));
}

TEST(PathGraphs, TwoDoorwaysOfOneRoomBuildItsMeshOnce) {
    platform::LogCapture log;
    RoomWorld w;
    w.frames(1);
    EXPECT_FALSE(w.mesh().has_mesh());
    // Walk in by the west doorway, across the room and out by the east one.
    for (float x = -20; x <= 20; x += 0.25f) {
        w.player->set_position({x, 1, 0});
        w.frames(1);
    }
    EXPECT_EQ(mesh_builds(log), 1);
    EXPECT_EQ(w.paths->shengcheng_dangqian.get(), w.room);
    ASSERT_TRUE(w.mesh().has_mesh());
    const platform::NavMeshSettings& s = w.mesh().settings();
    EXPECT_EQ(s.name, "3");
    EXPECT_EQ(s.bounds_centre, (platform::Vec3{0, 1, 0}));
    EXPECT_EQ(s.bounds_size, (platform::Vec3{30, 4, 20}));
    EXPECT_FLOAT_EQ(s.cell_size, 0.25f);
    EXPECT_FLOAT_EQ(s.character_radius, 0.6f);
    EXPECT_EQ(s.layer_mask, 2624);
    EXPECT_TRUE(s.rasterize_colliders);
    EXPECT_FALSE(s.rasterize_meshes);
    EXPECT_FALSE(s.rasterize_terrain);
    EXPECT_TRUE(log.contains("Scanning... Navigation mesh 3: creating the navigation mesh - 83%"));

    // A collider without the player's tag, or a room not ready, builds nothing.
    auto walk_in_again = [&] {
        w.paths->shengcheng_dangqian = nullptr;
        w.player->set_position({-20, 1, 0});
        w.frames(3); // at least one fixed step: the player leaves the doorway's trigger
        w.player->set_position({-15, 1, 0});
        w.frames(8);
    };
    w.player->set_tag("Untagged");
    walk_in_again();
    EXPECT_EQ(mesh_builds(log), 1);
    w.player->set_tag("Player");
    w.room->chushihua = false;
    walk_in_again();
    EXPECT_EQ(mesh_builds(log), 1);
    w.room->chushihua = true;
    walk_in_again();
    EXPECT_EQ(mesh_builds(log), 2) << "the same doorway builds once the room is ready";
}

TEST(PathGraphs, AnAgentReachesAPointInsideTheWalledPen) {
    RoomWorld w;
    w.room->xunlu_(*w.player->get_component<platform::CapsuleCollider>()); // outside every tile
    w.frames(8);
    EXPECT_FALSE(w.mesh().has_mesh());
    w.player->set_position({-12, 1, 0});
    w.room->xunlu_(*w.player->get_component<platform::CapsuleCollider>());
    w.frames(8);
    ASSERT_TRUE(w.mesh().has_mesh());

    platform::Object& walker = w.world.create_object("Walker");
    walker.set_position({8, 0, -7}); // south of the pen: the way in is round its west side
    auto& agent = walker.add_component<platform::PathAgent>();
    agent.settings().max_speed = 4;
    const platform::Vec3 inside{9, 0, 0};
    agent.set_destination(inside);
    float closest_wall = 1e9f;
    for (int i = 0; i < 60 * 15 && !agent.reached_end_of_path(); ++i) {
        w.frames(1);
        const platform::Vec3 p = walker.position();
        if (p.x > 5.3f && p.x < 10.7f)
            closest_wall = std::min({closest_wall, std::abs(p.z - 3), std::abs(p.z + 3)});
    }
    EXPECT_TRUE(agent.reached_end_of_path());
    EXPECT_LT(std::hypot(walker.position().x - inside.x, walker.position().z - inside.z), 0.5f);
    EXPECT_GT(closest_wall, 0.5f) << "never through a pen wall";
}

TEST(PathGraphs, ASurvivorTileMovesTheGridAtOnceAndUpdatesItHalfASecondLater) {
    platform::World world;
    dungeon::xunlu::jing = nullptr;
    auto& paths = world.create_object("Paths").add_component<dungeon::xunlu>();
    platform::GridGraph& grid = platform::navigation(world).pathfinder().grid();
    platform::Bounds tile{{100, 40, 0}, {40, 80, 1}};
    paths.chuangjian_tile(tile);
    EXPECT_EQ(grid.settings().centre, tile.center);
    EXPECT_EQ(grid.width(), 80);
    EXPECT_EQ(grid.depth(), 160);
    EXPECT_EQ(grid.settings().collision_mask, 512);
    EXPECT_FALSE(grid.scanned());
    for (int i = 0; i < 27; ++i) world.step(kFrame); // 0.45 s
    EXPECT_FALSE(grid.scanned());
    for (int i = 0; i < 6; ++i) world.step(kFrame);
    EXPECT_TRUE(grid.scanned());
    dungeon::xunlu::jing = nullptr;
}

} // namespace
