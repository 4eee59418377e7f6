// The survivor combat content: the sample spells cast through the spell maker in level 0 hurt
// the monsters around the player, a killed monster's crystal is pulled in and collected, and a
// monster that reaches the player strikes it with its contact weapon.
#include <gtest/gtest.h>

#include <string>

#include "data/data_test_support.h"
#include "data/input_shuxing.h"
#include "data/zhuizong.h"
#include "dungeon/DungeonTypes.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guai_gongji_buff.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/jinbi_shouhuo.h"
#include "survivor/mofa_shuxing.h"
#include "survivor/shengyin_kongzhi.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct CombatContent : ::testing::Test {
    data_test::SaveFolder saves;
    platform::World world;
    data::zhuizong* hub = nullptr;
    survivor::diren_shuxing* player = nullptr;

    void SetUp() override {
        dungeon::register_dungeon_types(platform::TypeRegistry::global());
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        clear();
        world.load_scene_now("survivor");
        world.step(kFrame);
        hub = data::zhuizong::jing.get();
        ASSERT_NE(hub, nullptr);
        world.load_scene_now("guanka0");
        frames(3);
        player = hub->play.get();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override { clear(); }
    static void clear() {
        dungeon::xunlu::jing = nullptr;
        survivor::guanka_kaishi::jing = nullptr;
        survivor::shengyin_kongzhi::jing = nullptr;
        data::input_shuxing::jing = nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    /// A monster of tier 1 at `at` from the player, standing (it heads for its own place).
    survivor::diren_shuxing& monster(platform::Vec2 at) {
        platform::Vec3 p = player->object().position();
        platform::Object& m = world.instantiate(
            *hub->guaiyuzhiti.front(), {p.x + at.x, p.y + at.y, 0}, platform::Quat::identity());
        auto* u = m.get_component<survivor::diren_shuxing>();
        u->gongjiweizhi = {p.x + at.x, p.y + at.y}; // it heads for where it stands
        return *u;
    }
    void cast(int id) {
        auto r = hub->mofa_fuzhi_num(id, {}, player);
        std::vector<platform::Vec3> points = player->mofa_chusheng_weizhi(*r);
        platform::Object& t = *hub->zidanyuzhiti.at(static_cast<std::size_t>(r->at(59)));
        hub->mofa_zhizao(t, points[0], player->wuqi_lay, player, nullptr, points[1], r);
    }
};

TEST_F(CombatContent, EverySampleSpellHurtsTheMonstersAroundThePlayer) {
    for (int id : {1, 2, 5, 6, 7, 8, 10}) {
        std::vector<platform::Handle<survivor::diren_shuxing>> around;
        // Monsters on the beam's line above the player, on the blades' ring, beside it and on
        // the strip's band along the bottom of the view.
        for (platform::Vec2 at :
             {platform::Vec2{0, 2.5f}, platform::Vec2{2.5f, 0}, platform::Vec2{-2.5f, 0},
              platform::Vec2{0, -2.5f}, platform::Vec2{0, -7.6f}})
            around.emplace_back(&monster(at));
        frames(30); // the player's search finds them
        // The crystals of earlier kills give experience: a level-up offer stops the game.
        world.clock().set_time_scale(1);
        cast(id);
        frames(120);
        float lost = 0;
        for (const auto& m : around)
            lost += m ? m->yuanshi_shengming - m->dangqian_shengmingzhi : 1000;
        EXPECT_GT(lost, 0) << "spell " << id;
        for (const auto& m : around)
            if (m) world.destroy(m->object());
        frames(1);
    }
}

TEST_F(CombatContent, TheSeekerSlowsWhatItHitsForTwoSeconds) {
    survivor::diren_shuxing& m = monster({2.5f, 0});
    frames(30);
    m.dangqian_shengmingzhi = m.yuanshi_shengming = 100000; // survives its hits
    cast(2);
    int waited = 0;
    while (m.yidongsudu_baifenbi == 1 && waited++ < 120) frames(1);
    ASSERT_LT(waited, 120) << "the seeker never hit";
    EXPECT_FLOAT_EQ(m.yidongsudu_baifenbi, 0.5f);
    std::size_t listed = m.gongji_buff->buffshuju.size(); // the level's buff and the slow
    frames(60 * 2 + 5);
    EXPECT_EQ(m.gongji_buff->buffshuju.size(), listed - 1); // the slow expired after 2 s
    EXPECT_FLOAT_EQ(m.yidongsudu_baifenbi, 1);
}

TEST_F(CombatContent, CrystalsArePulledInAndCollected) {
    survivor::diren_shuxing& m = monster({2, 0});
    frames(2);
    m.beida(100000, nullptr, {});
    EXPECT_EQ(survivor::guanka_kaishi::jing->guai_siwangshu, 1);
    auto crystals = [this]() {
        int n = 0;
        for (platform::Object* r : world.roots()) n += r->compare_tag("shuijing") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(crystals(), 1);
    frames(120);
    EXPECT_EQ(crystals(), 0);
    EXPECT_EQ(player->jinbishouhuo->gameObjects.size(), 1u); // the pick-up effect
}

TEST_F(CombatContent, AMonsterThatTouchesThePlayerStrikesIt) {
    survivor::diren_shuxing& m = monster({0.3f, 0});
    m.yuansu_shanghai = 6;
    player->shanbi_lv = 0; // the strike must not depend on the dodge roll
    frames(10);
    EXPECT_LT(player->dangqian_shengmingzhi, player->yuanshi_shengming);
}

} // namespace
