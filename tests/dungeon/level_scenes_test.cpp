// The sample level scenes "rouge1" to "rouge16" on the sample tile sets: every level's layout
// builds with the rooms it asks for, each combat or mutation tile carries a room controller
// with its whole object list, and the first and last levels differ in size.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/DungeonTypes.h"
#include "dungeon/chuansongmen_shuxing.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/layout/RoomTile.h"
#include "platform/random/Random.h"

namespace {

// One world loads all sixteen scenes in turn, and each layout is checked against its own settings,
// so retuning a level's room counts needs no change here.
TEST(LevelScenes, EveryLevelBuildsItsRoomsFromItsTileSet) {
    platform::register_platform_types(platform::TypeRegistry::global());
    dungeon::register_dungeon_types(platform::TypeRegistry::global());
    platform::World world;
    world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
    // The shared source is seeded once, not per level, so whatever one level draws from it shifts
    // the sequence the next level sees.
    platform::Random::shared().seed(2024);
    std::size_t first_rooms = 0, last_rooms = 0;
    for (int level = 1; level <= 16; ++level) {
        const std::string scene = "rouge" + std::to_string(level);
        SCOPED_TRACE(scene);
        // Taking the count just before the load keeps errors reported earlier, by another level or
        // test, from failing this one.
        const std::size_t errors = platform::reported_error_count();
        world.load_scene_now(scene);
        ASSERT_EQ(platform::reported_error_count(), errors);
        auto* layout = world.find_first<platform::DungeonLayout>();
        ASSERT_NE(layout, nullptr);
        ASSERT_TRUE(layout->built);
        const platform::Object& dungeon = layout->object();
        // For example, grade counts of 3, 2 and 1 with a mutation room ask for 2 + 3 + 2 + 1 + 1 =
        // 9 tiles.
        const std::size_t rooms = 2 + layout->grade0_rooms + layout->grade1_rooms +
                                  layout->grade2_rooms + (layout->mutation_room ? 1 : 0);
        ASSERT_EQ(dungeon.child_count(), rooms);
        if (level == 1) first_rooms = rooms;
        if (level == 16) last_rooms = rooms;
        for (std::size_t i = 0; i < rooms; ++i) {
            const platform::Object& tile = dungeon.child(i);
            const auto* t = tile.get_component<platform::RoomTile>();
            ASSERT_NE(t, nullptr);
            auto* room = tile.get_component_in_children<dungeon::shengcheng_guai>();
            // A tile of role 3 must hold a chuansongmen_shuxing and no room controller, so it
            // leaves the loop before the checks that dereference room.
            if (t->role == 3) {
                EXPECT_EQ(room, nullptr);
                EXPECT_NE(tile.get_component_in_children<dungeon::chuansongmen_shuxing>(), nullptr);
                continue;
            }
            ASSERT_NE(room, nullptr) << tile.name();
            EXPECT_EQ(room->fangjian_leixing, t->role);
            EXPECT_EQ(room->fangjian_tubian_leixing, t->grade);
            // This is an assertion rather than an expectation because the slots are indexed up to
            // 12 below.
            ASSERT_EQ(room->fangmen.size(), 13u);
            // These slots must be filled whatever the tile's doorways are; the door and blocker
            // slots depend on which sides are joined.
            for (std::size_t k : {4, 9, 10, 11, 12}) {
                EXPECT_TRUE(room->fangmen[k]) << tile.name() << " slot " << k;
            }
            // Each joined doorway has its door and blocker in the list, live and shown.
            for (const platform::TileDoorway& d : t->doorways) {
                if (!d.joined) continue;
                // The side number picks both objects: side 2 has its door in slot 2 and its
                // blocker in slot 7.
                const auto side = static_cast<std::size_t>(d.side);
                ASSERT_TRUE(room->fangmen[side]) << tile.name() << " door " << side;
                EXPECT_TRUE(room->fangmen[side]->active_self());
                EXPECT_TRUE(room->fangmen[5 + side]->active_self());
            }
        }
        EXPECT_EQ(dungeon.child(0).position(), (platform::Vec3{0, 0, 0}));
    }
    EXPECT_LT(first_rooms, last_rooms);
}

} // namespace
