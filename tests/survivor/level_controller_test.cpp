// The survivor level controller: the settings table, the pace, tiers taking tier-1 templates,
// the start-up's talents and charges, the batch schedule (first batch on the first frame after
// the countdown, frozen at time scale 0, repeating after the eighth), the spawn search bound,
// the live-monster cap and the level unlock at the time mark.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/SaveFiles.h"
#include "survivor/mofa_shuxing.h"
#include "survivor_fixture.h"

namespace {

using survivor::guanka_kaishi;
using survivor_test::SurvivorWorld;

/// A level scene: the character template (row 9), monster templates of the listed tiers (row
/// 100 + tier, spawn kind 1, chase, group of `group` every 1 s), the hidden level unit, and the
/// controller with a spawn-edge box of 200 x 200 around the origin.
struct LevelWorld : SurvivorWorld {
    guanka_kaishi* level = nullptr;
    platform::Object* edge = nullptr;

    explicit LevelWorld(std::vector<int> tiers = {1, 2, 3, 8, 11, 12, 17}, int group = 2) {
        hub->playeryuzhiti.push_back(&unit_template("Hero", 9, 1));
        for (int t : tiers) {
            auto& row = units[static_cast<std::size_t>(100 + t)];
            row[28] = std::to_string(t);
            row[29] = "1";
            row[30] = "0";
            row[31] = "1";
            row[38] = std::to_string(group);
            row[39] = "0.1";
            hub->guaiyuzhiti.push_back(&unit_template("Monster" + std::to_string(t), 100 + t, 0));
        }
        hub->yibanyuzhiti.assign(13, {});
        hub->yibanyuzhiti[12] = &unit_template("LevelUnit", 0, 0);
        platform::Object& l = world.create_object("Level");
        level = &l.add_component<guanka_kaishi>();
        edge = &world.create_object("Edge");
        auto& box = edge->add_component<platform::BoxCollider2D>();
        box.size = {200, 200};
        box.is_trigger = true;
        box.set_enabled(false); // gives bounds and the closest point only
        level->chuguaibianyuan = &box;
        load_tables();
    }
    int alive_objects(const std::string& prefix) const {
        int n = 0;
        for (platform::Object* r : world.roots()) n += r->name().rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST(LevelController, SettingsTableByLevel) {
    struct Case {
        int level, buff;
        std::vector<std::int32_t> altars;
        float coins;
    };
    const std::vector<Case> cases = {{0, 890, {304}, 1.0f},
                                     {1, 891, {305}, 1.2f},
                                     {2, 892, {307}, 1.3f},
                                     {3, 893, {308}, 1.6f},
                                     {4, 894, {304, 305, 307, 308}, 1.8f},
                                     {5, 895, {304, 305, 307, 308}, 2.0f},
                                     {6, 0, {}, 1.0f},
                                     {-1, 0, {}, 1.0f}};
    for (const Case& c : cases) {
        guanka_kaishi::guanka_shezhi s = guanka_kaishi::guankashezhi(c.level);
        EXPECT_EQ(s.guanka_shijian, 600.0f) << c.level;
        EXPECT_EQ(s.buff, c.buff) << c.level;
        EXPECT_EQ(s.jitan_leixing, c.altars) << c.level;
        EXPECT_FLOAT_EQ(s.jinbi_zengfu, c.coins) << c.level;
    }
}

TEST(LevelController, PaceByTierAndBatchClock) {
    struct Case {
        int tier;
        float clock, pace;
    };
    for (Case c :
         {Case{1, 60, 0.625f}, Case{12, 120, 0.5f / 2 / 1.3f}, Case{3, 120, 0.5f / 3 / 1.3f},
          Case{10, 0, 0.5f / 10 / 0.3f}, Case{2, 500, 0.5f / 2 / 1.3f}})
        EXPECT_FLOAT_EQ(guanka_kaishi::jiezou(c.tier, c.clock, 120), c.pace) << c.tier;
    // Four in a group, 1 s apart, groups 10 s apart, in batch 1 at batch clock 60.
    EXPECT_FLOAT_EQ(1 * guanka_kaishi::jiezou(1, 60, 120), 0.625f);
    EXPECT_FLOAT_EQ(10 * guanka_kaishi::jiezou(1, 60, 120), 6.25f);
}

TEST(LevelController, StartupTiersTalentsChargesAndPlayer) {
    LevelWorld w({1, 3});
    w.frames(1); // the hub seeds; its start runs before the controller's
    ASSERT_EQ(w.level->xiaoguai.size(), 25u);
    for (int t = 0; t < 25; ++t) {
        std::string expected = t == 3 ? "Monster3" : "Monster1";
        ASSERT_TRUE(w.level->xiaoguai[static_cast<std::size_t>(t)]) << t;
        EXPECT_EQ(w.level->xiaoguai[static_cast<std::size_t>(t)]->name(), expected) << t;
    }
    ASSERT_EQ(w.level->jingyanzhi_paixu.size(), 198u);
    EXPECT_EQ(w.level->jingyanzhi_paixu.front(), 200);
    EXPECT_EQ(w.level->jingyanzhi_paixu.back(), 39600);
    EXPECT_TRUE(w.level->mofashuju.empty()); // every seeded talent is at level 0
    EXPECT_EQ(w.alive_objects("Hero"), 1);
    EXPECT_EQ(w.paths->cine->follow.get()->name(), "Hero");
    ASSERT_TRUE(w.level->direnziji);
    EXPECT_FALSE(w.level->direnziji->enabled());
    EXPECT_EQ(w.level->guankashezhi_shuxing.buff, 891); // a new record's level is 1
    EXPECT_EQ(w.level->guaishuju->zidan_num, 891);
    EXPECT_EQ(w.cine->get_component<platform::CameraConfiner>()->volume_2d.get(),
              static_cast<platform::Collider2D*>(w.level->jingtoufanwei.get()));
}

TEST(LevelController, TalentLevelsBecomeRecordsAndCharges) {
    LevelWorld w;
    w.hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
    for (int id = 851; id <= 875; ++id) {
        int level = id == 851 ? 2 : id == 874 ? 3 : id == 875 ? 1 : 0;
        w.hub->shezhi_cundang->xixuegui_tianfu.push_back(std::to_string(id) + "#9#" +
                                                         std::to_string(level));
    }
    w.hub->shezhi_cundang_baocun();
    w.hub->shezhi_cundang = nullptr;
    w.frames(1);
    ASSERT_EQ(w.level->mofashuju.size(), 6u);
    EXPECT_EQ(w.level->mofashuju[0]->zidan_num, 851);
    EXPECT_EQ(w.level->mofashuju[5]->zidan_num, 875);
    EXPECT_EQ(w.level->fuhuojihui, 3);
    EXPECT_EQ(w.level->shuaxinjihui, 1);
}

TEST(LevelController, BadMonsterTierStopsTheStartupBeforeThePlayer) {
    LevelWorld w({1});
    w.units[101][28] = "25";
    w.load_tables();
    w.frames(1);
    EXPECT_TRUE(w.level->xiaoguai.empty());
    EXPECT_EQ(w.alive_objects("Hero"), 0);
}

TEST(LevelController, FirstBatchOnTheFirstFrameAfterTheCountdownAndNoneWhilePaused) {
    LevelWorld w;
    w.frames(30);
    EXPECT_TRUE(w.level->pici_jilu.empty()); // the countdown still runs
    w.world.clock().set_time_scale(0);
    float clock = w.level->guai_pici_time0, level_clock = w.level->guanka_wancheng0;
    w.frames(10);
    EXPECT_EQ(w.level->guai_pici_time0, clock);
    EXPECT_EQ(w.level->guanka_wancheng0, level_clock);
    EXPECT_TRUE(w.level->pici_jilu.empty());
    w.world.clock().set_time_scale(1);
    w.level->guankakaishi = true;
    w.frames(1);
    EXPECT_EQ(w.level->pici_jilu, std::vector<std::int32_t>({1}));
    EXPECT_EQ(w.level->guai_pici_time0, 0.0f);
    // Batch 2 brings its elite tier along, 120 s later.
    w.level->guai_pici_time0 = 120.001f;
    w.frames(1);
    EXPECT_EQ(w.level->pici_jilu, std::vector<std::int32_t>({1, 2, 11}));
}

TEST(LevelController, AfterTheEighthBatchTiersEightAndSeventeenRepeat) {
    LevelWorld w;
    w.frames(1);
    w.level->guankakaishi = true;
    w.level->guai_dengji = 8;
    w.level->guai_pici_time0 = 121;
    w.frames(1);
    EXPECT_EQ(w.level->pici_jilu, std::vector<std::int32_t>({8, 17}));
    EXPECT_EQ(w.level->guai_dengji, 8);
}

TEST(LevelController, BatchesSpawnOnTheEdgeAndChaseThePlayer) {
    LevelWorld w;
    w.frames(1);
    w.level->guankakaishi = true;
    w.frames(120); // 2 s: groups of 2 every ~1.5 s
    ASSERT_FALSE(w.level->guai_yuzhiti_zongshu.empty());
    EXPECT_EQ(w.level->guai_zongshu_, static_cast<int>(w.level->guai_yuzhiti_zongshu.size()));
    platform::Vec3 centre = w.hub->shijie_zhongxin();
    for (const auto& m : w.level->guai_yuzhiti_zongshu) {
        platform::Vec3 p = m->object().position();
        // Outside the view box 5 (39.56 x 24 around the centre), within 2 of its edge band.
        bool beyond_x = std::abs(p.x - centre.x) >= 19.78f - 0.01f;
        bool beyond_y = std::abs(p.y - centre.y) >= 12.0f - 0.01f;
        EXPECT_TRUE(beyond_x || beyond_y) << p.x << "," << p.y;
        EXPECT_EQ(m->mubiao_tra.get(), nullptr); // no player unit registered yet
    }
}

TEST(LevelController, SpawnSearchGivesUpOnImpossibleCounts) {
    LevelWorld w;
    w.frames(1);
    EXPECT_EQ(w.hub->shengcheng_guai_weizhi(3, 0).size(), 1u);
    EXPECT_TRUE(w.hub->shengcheng_guai_weizhi(0, 1).empty());
    auto four = w.hub->shengcheng_guai_weizhi(4, 1);
    EXPECT_EQ(four.size(), 4u);
}

TEST(LevelController, TheCapReplacesTheOldestMonster) {
    LevelWorld w({1}, 1);
    // Death spell 81, which the replaced monster casts where it stood.
    w.skills[81][7] = "5";
    w.skills[81][8] = "1";
    w.load_tables();
    platform::Object& blast = w.world.create_template("Blast");
    blast.add_component<platform::CircleCollider2D>();
    blast.add_component<survivor::mofa_shuxing>();
    w.hub->zidanyuzhiti.push_back(&blast);
    w.frames(1);
    platform::Object& tmpl = *w.hub->guaiyuzhiti[0];
    for (int i = 0; i < 200; ++i) {
        platform::Object& m = w.world.instantiate(tmpl, {float(30 + i % 10), float(i / 10), 0},
                                                  platform::Quat::identity());
        w.level->guai_yuzhiti_zongshu.push_back(m.get_component<survivor::diren_shuxing>());
    }
    w.level->guai_zongshu_ = 200;
    platform::Handle<survivor::diren_shuxing> oldest = w.level->guai_yuzhiti_zongshu.front();
    platform::Handle<survivor::diren_shuxing> second = w.level->guai_yuzhiti_zongshu[1];
    w.level->guankakaishi = true;
    while (w.level->guai_yuzhiti_zongshu.front() == oldest) w.frames(1);
    EXPECT_EQ(w.level->guai_zongshu_, 200);
    EXPECT_EQ(w.level->guai_yuzhiti_zongshu.size(), 200u);
    EXPECT_EQ(w.level->guai_yuzhiti_zongshu.front(), second);
    platform::Vec3 made = w.level->guai_yuzhiti_zongshu.back()->object().position();
    EXPECT_EQ(made, platform::Vec3(30, 0, 0)); // at the oldest's place, inside the edge box
    EXPECT_EQ(w.level->guai_siwangshu, 0);
    EXPECT_TRUE(oldest->siwang_bool);
    EXPECT_EQ(w.alive_objects("Monster1"), 200 + 1); // the oldest stays 0.7 s
    const survivor::mofa_shuxing* spell = nullptr;
    for (platform::Object* r : w.world.roots())
        if (r->name() == "Blast") spell = r->get_component<survivor::mofa_shuxing>();
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->zidan_leixing->zidan_num, 81);
    EXPECT_EQ(spell->ziji.get(), oldest.get());
    w.frames(50); // the oldest's object goes 0.7 s later
    EXPECT_FALSE(oldest);
}

TEST(LevelController, SurvivingTheTimeMarkOpensTheNextLevelOnce) {
    LevelWorld w;
    w.frames(1);
    w.hub->shezhi_cundang->guanka_int = 0;
    w.level->guanka_jiesuo_int = false;
    w.level->guanka_wancheng0 = 599.99f;
    w.frames(2);
    EXPECT_TRUE(w.level->guanka_jiesuo_int);
    EXPECT_EQ(w.hub->shezhi_cundang->guanka_shezhi[1], "1#1");
    data::shezhi_cundang stored;
    data::wenjian_duqu(std::string(data::kSurvivorSettingsKey), &stored);
    EXPECT_EQ(stored.guanka_shezhi[1], "1#1");
    EXPECT_EQ(stored.guanka_shezhi[2], "2#0");
}

} // namespace
