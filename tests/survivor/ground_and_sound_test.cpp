// The endless ground (tiles made once per position around each entered tile, the path grid
// following the entered tile) and the survivor sound object's volume and clip checks.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/audio/AudioSource.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/SlotList.h"
#include "survivor/chuangjian_tile.h"
#include "survivor_fixture.h"

namespace {

using survivor::chuangjian_tile;
using survivor_test::SurvivorWorld;

/// A ground tile template whose trigger sits 70 right of and 4 below its position, so the
/// offsets of the growth step land on the eight grid neighbours of an entered tile.
struct GroundWorld : SurvivorWorld {
    chuangjian_tile* ground = nullptr;

    GroundWorld() {
        platform::Object& tile = world.create_template("Tile");
        tile.set_layer(9);
        auto& c = tile.add_component<platform::BoxCollider2D>();
        c.size = {26, 52};
        c.offset = {70, -4};
        c.is_trigger = true;
        hub->yibanyuzhiti.assign(9, {});
        hub->yibanyuzhiti[8] = &tile;
        ground = &world.create_object("Walker").add_component<chuangjian_tile>();
        load_tables();
    }
    /// A placed tile whose trigger is centred at `centre` (its position is centre + (-70, 4)).
    platform::BoxCollider2D& tile_at(platform::Vec2 centre) {
        platform::Object& o = world.create_object("Entered");
        o.set_position({centre.x - 70, centre.y + 4, 0});
        auto& c = o.add_component<platform::BoxCollider2D>();
        c.size = {26, 52};
        c.offset = {70, -4};
        return c;
    }
    int made() const {
        int n = 0;
        for (platform::Object* r : world.roots()) n += r->name() == "Tile" ? 1 : 0;
        return n;
    }
};

TEST(GroundTiles, EnteringTheOriginMakesTheEightNeighbours) {
    GroundWorld w;
    w.ground->jinru(w.tile_at({0, 0}));
    std::set<std::tuple<float, float>> made;
    for (platform::Object* r : w.world.roots())
        if (r->name() == "Tile") made.insert({r->position().x, r->position().y});
    std::set<std::tuple<float, float>> expected = {{-70, 56}, {-70, -48}, {-44, 4},  {-96, 4},
                                                   {-96, 56}, {-96, -48}, {-44, 56}, {-44, -48}};
    EXPECT_EQ(made, expected);
    ASSERT_EQ(w.ground->col_weizhi.size(), 10u); // the centre, the tile's own place, 8 made
    EXPECT_EQ(w.ground->col_weizhi[0], platform::Vec3(0, 0, 0));
    EXPECT_EQ(w.ground->col_weizhi[1], platform::Vec3(-70, 4, 0));
    EXPECT_EQ(chuangjian_tile::chuangjian_weizhi({1, 2, 3}, 8), platform::Vec3(1, 2, 3));
    EXPECT_EQ(chuangjian_tile::chuangjian_weizhi({1, 2, 3}, -1), platform::Vec3(1, 2, 3));
}

TEST(GroundTiles, ReenteringMakesNothingAndNoPositionTwice) {
    GroundWorld w;
    platform::BoxCollider2D& a = w.tile_at({0, 0});
    platform::BoxCollider2D& b = w.tile_at({26, 0}); // the tile made right of a
    w.ground->jinru(a);
    w.ground->jinru(a);
    EXPECT_EQ(w.made(), 8);
    w.ground->jinru(b);
    EXPECT_EQ(w.ground->dangqian_col.get(), &b);
    int after_b = w.made();
    w.ground->jinru(a);
    EXPECT_EQ(w.ground->dangqian_col.get(), &a);
    EXPECT_EQ(w.made(), after_b);
    std::set<std::tuple<float, float>> distinct;
    for (const platform::Vec3& p : w.ground->col_weizhi) distinct.insert({p.x, p.y});
    EXPECT_EQ(distinct.size(), w.ground->col_weizhi.size());
    // Four of b's neighbours are a's and one is a's own tile: three are new.
    EXPECT_EQ(after_b, 8 + 3);
}

TEST(GroundTiles, ABodyWalkingIntoAMadeTileGrowsTheGround) {
    GroundWorld w;
    w.ground->jinru(w.tile_at({0, 0}));
    platform::Object& walker = w.ground->object();
    walker.set_layer(12);
    walker.add_component<platform::Rigidbody2D>();
    walker.add_component<platform::CircleCollider2D>().radius = 0.5f;
    walker.set_position({-26, 0, 0}); // inside the trigger of the tile made at (-96, 4)
    w.frames(3);
    ASSERT_TRUE(w.ground->dangqian_col);
    EXPECT_EQ(w.ground->dangqian_col->object().position(), platform::Vec3(-96, 4, 0));
    EXPECT_GT(w.made(), 8);
}

TEST(SurvivorSound, PlaysAtTheStoredVolumeAndRefusesUnknownClips) {
    SurvivorWorld w;
    w.load_tables();
    w.frames(1);
    w.hub->shezhi_cundang->shengyin_daxiao = 0.5f;
    auto& sound = w.world.create_object("Sound").add_component<survivor::shengyin_kongzhi>();
    sound.clipList = {{"sounds/survivor_hit.json"},
                      {"sounds/survivor_death.json"},
                      {"sounds/survivor_coins.json"}};
    sound.zidankaishi_shengyin_kongjian({1, 2, 0}, 2, 0.25f);
    const auto& played = w.world.system<platform::AudioSystem>().played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.125f);
    EXPECT_THROW(sound.zidankaishi_shengyin_kongjian({}, 3, 1), platform::SlotError);
    EXPECT_EQ(played.size(), 1u);
}

} // namespace
