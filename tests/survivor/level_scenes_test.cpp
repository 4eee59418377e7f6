// The survivor content: the first scene's hub, templates and layers, and a level scene loaded
// over it (player, tiers, endless ground following the player).
#include <gtest/gtest.h>

#include <string>

#include "data/data_test_support.h"
#include "data/input_shuxing.h"
#include "data/xuetiao_shuxing.h"
#include "data/zhuizong.h"
#include "dungeon/DungeonTypes.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/fx/FloatingNumber.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/mofa_shuxing.h"
#include "survivor/shengyin_kongzhi.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct SurvivorScenes : ::testing::Test {
    data_test::SaveFolder saves;
    platform::World world;

    void SetUp() override {
        dungeon::register_dungeon_types(platform::TypeRegistry::global());
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        clear();
    }
    void TearDown() override { clear(); }
    static void clear() {
        dungeon::xunlu::jing = nullptr;
        survivor::guanka_kaishi::jing = nullptr;
        survivor::shengyin_kongzhi::jing = nullptr;
        data::input_shuxing::jing = nullptr;
    }
    data::zhuizong& first_scene() {
        world.load_scene_now("survivor");
        world.step(kFrame);
        data::zhuizong* hub = data::zhuizong::jing.get();
        EXPECT_NE(hub, nullptr);
        return *hub;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    int tiles() const {
        int n = 0;
        for (platform::Object* r : world.roots()) n += r->name() == "GroundTile" ? 1 : 0;
        return n;
    }
};

TEST_F(SurvivorScenes, FirstSceneHoldsTheHubAndEveryTemplateTheModeIndexes) {
    data::zhuizong& hub = first_scene();
    EXPECT_EQ(hub.tables.guai_shuxing_str.size(), 290u);
    EXPECT_EQ(hub.shezhi_cundang->xixuegui_tianfu.size(), 25u);
    ASSERT_EQ(hub.jingtouquyu.size(), 6u);
    for (const auto& box : hub.jingtouquyu) {
        ASSERT_TRUE(box);
        EXPECT_GT(box->size.x, 0);
    }
    ASSERT_GE(hub.yibanyuzhiti.size(), 18u);
    for (int i : {1, 2, 4, 5, 6, 7, 13})
        EXPECT_NE(hub.yibanyuzhiti[i]->get_component<platform::FloatingNumber>(), nullptr) << i;
    const auto* tile = hub.yibanyuzhiti[8]->get_component<platform::BoxCollider2D>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->is_trigger);
    EXPECT_EQ(tile->offset, (platform::Vec2{70, -4}));
    EXPECT_NE(hub.yibanyuzhiti[12]->get_component<survivor::diren_shuxing>(), nullptr);
    EXPECT_NE(hub.yibanyuzhiti[15]->get_component<data::xuetiao_shuxing>(), nullptr);
    EXPECT_NE(hub.yibanyuzhiti[16]->get_component<platform::ParticleSystem>(), nullptr);
    EXPECT_EQ(hub.npc_xunzhao(9).get_component<survivor::diren_shuxing>()->guai_leixing, 9);
    EXPECT_EQ(hub.guaiyuzhiti.size(), 15u);
    for (const auto& spell : hub.zidanyuzhiti)
        EXPECT_NE(spell->get_component_in_children<survivor::mofa_shuxing>(), nullptr);
    ASSERT_GE(hub.fanwei_yuzhiti.size(), 5u);
    // Every summon and altar body that a skill row names through attribute 33 is the unit of
    // its row: spells 12 and 13 summon rows 140 and 141, altar types their bodies 280 to 283.
    const std::pair<int, int> summons[] = {{12, 140},  {13, 141},  {304, 280},
                                           {305, 281}, {307, 282}, {308, 283}};
    for (auto [id, row] : summons) {
        auto k = static_cast<std::size_t>(hub.mofa_fuzhi_num(id, {}, {})->at(33));
        ASSERT_LT(k, hub.yongbing.size()) << id;
        const auto* unit = hub.yongbing[k]->get_component<survivor::diren_shuxing>();
        ASSERT_NE(unit, nullptr) << id;
        EXPECT_EQ(unit->guai_leixing, row) << id;
    }
    EXPECT_GE(hub.colors.size(), 7u);
    // Spells meet monsters and bounce walls only; the tile carrier meets ground tiles only.
    const platform::LayerMatrix& layers = world.layers();
    EXPECT_TRUE(layers.collides(14, 13));
    EXPECT_TRUE(layers.collides(15, 12));
    EXPECT_TRUE(layers.collides(10, 11));
    for (int other : {0, 5, 9, 11, 12, 14, 18}) EXPECT_FALSE(layers.collides(14, other)) << other;
    for (int other : {0, 5, 9, 12, 13, 14}) EXPECT_FALSE(layers.collides(10, other)) << other;
}

TEST_F(SurvivorScenes, LevelZeroMakesThePlayerTheTiersAndGroundThatFollowsIt) {
    data::zhuizong& hub = first_scene();
    world.load_scene_now("guanka0");
    frames(3);
    survivor::guanka_kaishi* level = survivor::guanka_kaishi::jing.get();
    ASSERT_NE(level, nullptr);
    survivor::diren_shuxing* player = hub.play.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->guai_leixing, 9);
    EXPECT_EQ(player->guai_npc_shuxing, 1);
    EXPECT_EQ(player->object().layer(), 12);
    // Tiers 1 to 8 and 11 to 17 hold their own monster; every other tier takes tier 1's.
    ASSERT_EQ(level->xiaoguai.size(), 25u);
    for (int t = 0; t < 25; ++t) {
        int row = level->xiaoguai[t]->get_component<survivor::diren_shuxing>()->guai_leixing;
        bool filled = (t >= 1 && t <= 8) || (t >= 11 && t <= 17);
        EXPECT_EQ(row, filled ? 100 + t : 101) << t;
    }
    // The player's tile carrier starts inside the level's first tile: its eight neighbours.
    EXPECT_EQ(tiles(), 9);
    // Walking east for 8 s (32 units) enters the next tile, which adds its new neighbours.
    data::input_shuxing::jing->fangxiang = {1, 0};
    frames(8 * 60);
    EXPECT_GT(player->object().position().x, 25);
    EXPECT_EQ(tiles(), 12);
}

} // namespace
