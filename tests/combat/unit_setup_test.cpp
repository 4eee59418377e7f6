// The dungeon unit's set-up: its unit row, its side assignment and its start.
#include <gtest/gtest.h>

#include "combat/guai_gongji_wuqi.h"
#include "combat_fixture.h"
#include "platform/nav/PathAgent.h"
#include "survivor/guai_gongji_buff.h"

namespace {

using combat::guai_gongji_wuqi;
using combat::guaishuxing;
using combat_test::HubWorld;
using platform::Vec3;

// A unit row with a distinct value in every column the row filling reads.
std::map<int, std::string> distinct_row() {
    // Real columns get their number plus .25 and whole-number columns get ten times their number,
    // so a field filled from the wrong column shows at once. The later loops overwrite what the
    // first one wrote.
    std::map<int, std::string> cells;
    for (int c = 1; c <= 72; ++c) cells[c] = std::to_string(c) + ".25";
    for (int c : {11, 12, 24, 25, 26, 29, 44, 45, 46, 50, 51, 52, 56})
        cells[c] = std::to_string(c * 10);
    for (int c = 57; c <= 71; ++c) cells[c] = std::to_string(c * 10);
    // Both list cells carry a 0 in the middle, which the filling has to drop.
    cells[42] = "12#0#31";
    cells[23] = "5#0#6";
    return cells;
}

TEST(UnitRow, EveryColumnFillsItsField) {
    HubWorld w;
    w.set_unit_row(60, distinct_row());
    // Column 42 refers to skills 12 and 31, so both are defined before the row is applied.
    w.set_skill(12, {{6, 1}});
    w.set_skill(31, {{6, 2}});
    guaishuxing& u = w.bare_unit("unit", 0);
    u.guai_leixing = 60;
    w.hub->guai_shuxing_peibiao(u);
    // The pairs copy the field values, so this table has to be built after the row is applied.
    const std::pair<float, float> reals[] = {{u.yuanshi_shanghai, 1.25f},
                                             {u.yuanshi_shengmingzhi, 2.25f},
                                             {u.gongji_sudu_jiance, 3.25f},
                                             {u.yidong_sudu, 4.25f},
                                             {u.gongji_jinzhan_fanwei_min, 5.25f},
                                             {u.gongji_jinzhan_fanwei_max, 6.25f},
                                             {u.gongji_yuancheng_fanwei_min, 7.25f},
                                             {u.gongji_yuancheng_fanwei_max, 8.25f},
                                             {u.zhuizong_time, 9.25f},
                                             {u.chongfeng_tisu_beishu, 13.25f},
                                             {u.baoji_gailv, 14.25f},
                                             {u.baoji_shanghai, 15.25f},
                                             {u.gongji_huixue, 16.25f},
                                             {u.shengming_qiequ, 17.25f},
                                             {u.yuanshi_daxiao_bili, 72.25f}};
    for (std::size_t i = 0; i < std::size(reals); ++i)
        EXPECT_FLOAT_EQ(reals[i].first, reals[i].second) << "real field " << i;
    const std::pair<std::int32_t, std::int32_t> ints[] = {{u.guai_dimian_fei, 110},
                                                          {u.guai_npc_shuxing, 120},
                                                          {u.jinbi_jiangli, 260},
                                                          {u.diaoshengming, 290},
                                                          {u.penhuo_lizi_yuzhiti_shuxing, 440},
                                                          {u.penhuo_lizi_yuzhiti_weizhi, 450},
                                                          {u.penhuo_lizi_yuzhiti_buff, 460},
                                                          {u.jinzhan_yuzhiti_weizhi, 500},
                                                          {u.jinzhan_yuzhiti_shuxing, 510},
                                                          {u.jinzhan_yuzhiti_buff, 520},
                                                          {u.dulong_yuzhiti_weizhi_kaishi, 560}};
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(ints[i].first, ints[i].second) << "integer field " << i;
    // No cell in the row is exactly 1, so these flags do not depend on that value to become true.
    EXPECT_TRUE(u.chuifei_bool);
    EXPECT_TRUE(u.xuanyun_bool);
    // Step triples: entry 0 from 69-71, then 57-59, 60-62, 63-65, 66-68.
    EXPECT_EQ(u.buff_Shujus_yidong_weizhi, (std::vector<std::int32_t>{690, 570, 600, 630, 660}));
    // Each triple spreads over the three lists at one shared index: index 1 is 570, 580 and 590
    // from columns 57 to 59. The lists must keep the same length and order.
    EXPECT_EQ(u.buff_Shujus_yidong_shuxing, (std::vector<std::int32_t>{700, 580, 610, 640, 670}));
    EXPECT_EQ(u.buff_Shujus_yidong_buff, (std::vector<std::int32_t>{710, 590, 620, 650, 680}));
    ASSERT_EQ(u.jiti_buff_shuju.size(), 10u);
    ASSERT_EQ(u.jiti_buff_shuju[0].size(), 2u);
    EXPECT_EQ(u.jiti_buff_shuju[0][0]->zidan_num, 12);
    EXPECT_EQ(u.jiti_buff_shuju[0][1]->zidan_num, 31);
    // The nine unused lists exist but are empty, so indexes 0 to 9 can be used without a size
    // check.
    for (std::size_t i = 1; i < 10; ++i) EXPECT_TRUE(u.jiti_buff_shuju[i].empty());
    EXPECT_EQ(u.yunshishu_leixing_buff, (std::vector<std::int32_t>{5, 6}));

    w.hub->guai_shuxing_peibiao(u); // column 23 is appended, column 42 rebuilt
    EXPECT_EQ(u.yunshishu_leixing_buff, (std::vector<std::int32_t>{5, 6, 5, 6}));
    EXPECT_EQ(u.jiti_buff_shuju[0].size(), 2u);
}

TEST(UnitRow, KindZeroKeepsTheTemplateValuesAndBadCellsFail) {
    HubWorld w;
    guaishuxing& u = w.bare_unit("unit", 0);
    // No row supplies 77, so finding it afterwards proves that the filling left the unit alone.
    u.yuanshi_shengmingzhi = 77;
    w.hub->guai_shuxing_peibiao(u);
    EXPECT_EQ(u.yuanshi_shengmingzhi, 77);

    w.set_unit_row(61, {{2, "many"}});
    u.guai_leixing = 61;
    // The error is caught by hand because its row and column are checked too. They have to point
    // at the cell that holds the bad text, row 61 and column 2.
    try {
        w.hub->guai_shuxing_peibiao(u);
        FAIL() << "a bad cell must fail";
    } catch (const data::TableError& e) {
        EXPECT_EQ(e.row(), 61);
        EXPECT_EQ(e.column(), 2);
    }
}

TEST(SideAssignment, LayersGraphsAvoidanceAndMarkerBySide) {
    struct Case {
        int side;
        int flying;
        int layer, weapon_layer, seeker_mask, avoid_layer, avoid_mask, marker;
        bool is_player;
    };
    // Sides 1 and 2 share their layers and seeker mask and differ in the marker. Flying changes
    // the avoidance layer alone, for example from 1 to 30 on side 0, while the mask holds both the
    // ground and the flying bit of the side.
    const Case cases[] = {
        {0, 0, 13, 15, 2, 1, (1 << 1) | (1 << 30), 63, false},
        {0, 1, 13, 15, 2, 30, (1 << 1) | (1 << 30), 63, false},
        {1, 0, 12, 14, 1, 2, (1 << 2) | (1 << 29), 64, true},
        {2, 1, 12, 14, 1, 29, (1 << 2) | (1 << 29), 81, false},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the hub's player and the markers of one case out of the
        // next.
        HubWorld w;
        guaishuxing& u = w.full_unit("unit", 0, {3, 0, 4});
        u.guai_npc_shuxing = c.side;
        u.guai_dimian_fei = c.flying;
        // Weapons are attached before the assignment, which collects them from below the unit.
        // Value 0 puts the sword in the main set, while value 3 puts the bow in none of the three
        // hand sets, only in the full list.
        platform::Object& main = w.world.create_object("sword", &u.object());
        main.add_component<guai_gongji_wuqi>().zhushou_fushou = 0;
        platform::Object& bow = w.world.create_object("bow", &u.object());
        auto& bw = bow.add_component<guai_gongji_wuqi>();
        bw.zhushou_fushou = 3;
        // The arrow has no weapon component, so it gets its layer through the bow's field and does
        // not count among the two weapons.
        bw.gongjiantou_weizhi = &w.world.create_object("arrow", &bow);
        u.guai_npc_fenpei();
        SCOPED_TRACE("side " + std::to_string(c.side) + " flying " + std::to_string(c.flying));
        EXPECT_EQ(u.object().layer(), c.layer);
        EXPECT_EQ(u.wuqi_lay, c.weapon_layer);
        EXPECT_EQ(main.layer(), c.weapon_layer);
        EXPECT_EQ(bow.layer(), c.weapon_layer);
        EXPECT_EQ(bw.gongjiantou_weizhi->layer(), c.weapon_layer);
        EXPECT_EQ(bw.shuxing.get(), &u); // owner even outside every set
        EXPECT_EQ(u.gongjiwuqi_zhu.size(), 1u);
        EXPECT_TRUE(u.gongjiwuqi_zuo.empty() && u.gongjiwuqi_you.empty());
        EXPECT_EQ(u.wuqi_quanbu.size(), 2u);
        EXPECT_EQ(u.object().get_component<platform::Seeker>()->graph_mask, c.seeker_mask);
        auto* rvo = u.object().get_component<platform::AvoidanceAgent>();
        u.rvo = rvo; // the start takes it; the assignment reads the field
        u.guai_npc_fenpei();
        EXPECT_EQ(rvo->layer, c.avoid_layer);
        EXPECT_EQ(rvo->avoid_mask, c.avoid_mask);
        ASSERT_TRUE(u.xiaoditu_biaoshi);
        EXPECT_EQ(u.xiaoditu_biaoshi->name(), "general" + std::to_string(c.marker));
        EXPECT_EQ(u.xiaoditu_biaoshi->parent(), &u.object());
        EXPECT_EQ(u.xiaoditu_biaoshi->position(), (Vec3{3, 0, 4}));
        // Side 2 uses the player's layers but must not become the hub's player; only side 1 does.
        EXPECT_EQ(w.hub->player.get() == &u, c.is_player);
        // A second assignment replaces the marker instead of adding one.
        int markers = 0;
        // The world is not stepped between the two assignments, so the old marker has to leave the
        // unit's children during the second call itself.
        for (auto* ch : u.object().children())
            if (ch->name().rfind("general", 0) == 0) ++markers;
        EXPECT_EQ(markers, 1);
    }
}

TEST(SideAssignment, UnitWithoutMainWeaponGetsAnOwnedDefaultHitVolume) {
    // Runs once with no weapon at all and once with a weapon of value 1, which must not count as a
    // main one. Both cases have to produce the default volume.
    for (bool left_hand : {false, true}) {
        HubWorld w;
        guaishuxing& u = w.full_unit("unit", 0);
        if (left_hand)
            w.world.create_object("claw", &u.object())
                .add_component<guai_gongji_wuqi>()
                .zhushou_fushou = 1;
        u.guai_npc_fenpei();
        ASSERT_EQ(u.gongjiwuqi_zhu.size(), 1u);
        guai_gongji_wuqi& made = *u.gongjiwuqi_zhu[0];
        EXPECT_EQ(made.shuxing.get(), &u);
        // Layer 15 is the weapon layer of side 0, so the made volume is treated like a carried
        // weapon of that side.
        EXPECT_EQ(made.object().layer(), 15);
        EXPECT_EQ(made.object().parent(), &u.object());
        auto* cap = made.object().get_component<platform::CapsuleCollider>();
        ASSERT_NE(cap, nullptr);
        EXPECT_TRUE(cap->is_trigger);
        EXPECT_FLOAT_EQ(cap->radius, 0.625f);
        EXPECT_FLOAT_EQ(cap->height, 2.5f);
        EXPECT_EQ(cap->center, (Vec3{0, 0, 1}));
        // The made volume is in the main set but not in the full list, which counts just the claw.
        // Code that walks the full list does not reach it.
        EXPECT_EQ(u.wuqi_quanbu.size(), left_hand ? 1u : 0u);
    }
}

TEST(UnitStart, ClipSpeedsScaleAgentRouteHealthAndStartBuffs) {
    struct Case {
        int side;
        float max_health;
        float carried;
        float expected_health;
    };
    // Starting health is the smaller of the row's health and the carried health: 50000 with 2000
    // carried gives 2000, and 800 with 2000 carried gives 800.
    const Case cases[] = {{0, 50000, 2000, 2000}, {1, 800, 2000, 800}, {2, 900, 900, 900}};
    for (const Case& c : cases) {
        HubWorld w;
        SCOPED_TRACE("side " + std::to_string(c.side));
        // Column 42 of the row names this skill, so it must exist before the unit starts and
        // applies it to itself.
        w.set_skill(407, {{20, 100}});
        w.set_unit_row(9, {{1, "40"},
                           {2, std::to_string(c.max_health)},
                           {12, std::to_string(c.side)},
                           {42, "407"},
                           {72, "0.5"}});
        // The start reads the carried health from this record, so it is set before the first step.
        w.hub->guanka_cundang[0]->dangqian_shengmingzhi = c.carried;
        guaishuxing& u = w.full_unit("unit", 9, {2, 0, 5});
        platform::ClipEntry clip;
        // Speed 3 is none of the values expected for the adjusted lists, so a list still at 3
        // after the start was left untouched.
        clip.speed = 3;
        u.donghua_attack = {clip, clip};
        u.donghua_walk = {clip};
        u.donghua_idle = {clip};
        u.donghua_zalei = {clip};
        u.donghua_attack_pounce = {clip};
        // The first step runs the unit's start; the row, record and clips above have to be in
        // place by then.
        w.world.step(0.02f);
        ASSERT_TRUE(u.started());
        const float attack = c.side == 1 ? 1.0f : 0.5f;
        EXPECT_EQ(u.donghua_attack[0].speed, attack);
        EXPECT_EQ(u.donghua_attack[1].speed, attack);
        EXPECT_EQ(u.donghua_attack_pounce[0].speed, attack);
        EXPECT_EQ(u.donghua_walk[0].speed, 1);
        EXPECT_EQ(u.donghua_idle[0].speed, 1);
        EXPECT_EQ(u.donghua_zalei[0].speed, 3); // the miscellaneous list keeps its speed
        // Column 72 holds 0.5 and the scale becomes 1.5, so the cell is an addition to the normal
        // size and not the scale itself.
        EXPECT_EQ(u.object().local_scale(), (Vec3{1.5f, 1.5f, 1.5f}));
        auto* agent = u.object().get_component<platform::PathAgent>();
        EXPECT_FLOAT_EQ(agent->settings().radius, 0.65f);
        EXPECT_FLOAT_EQ(agent->settings().height, 2);
        EXPECT_FLOAT_EQ(agent->settings().rotation_speed, 90);
        // The path agent is configured for each side but stays switched off for side 1.
        EXPECT_EQ(agent->enabled(), c.side != 1);
        EXPECT_FLOAT_EQ(u.yuanshi_daxiao, 0.75f); // capsule half-width at scale 1.5
        // The stopping distance equals the unit's scaled half-width, 0.5 times 1.5, and not the
        // agent's own radius of 0.65.
        EXPECT_FLOAT_EQ(agent->settings().end_reached_distance, 0.75f);
        // The side assignment alone gives mask 1 or 2. After a full start both bits are set,
        // whatever the side.
        EXPECT_EQ(u.object().get_component<platform::Seeker>()->graph_mask, 3);
        // Without a route from a spawner the unit gets two points, both at its starting position,
        // so the route is not empty.
        ASSERT_EQ(u.path_lubiao_v3.size(), 2u);
        EXPECT_EQ(u.path_lubiao_v3[0], (Vec3{2, 0, 5}));
        EXPECT_EQ(u.path_lubiao_v3[1], (Vec3{2, 0, 5}));
        EXPECT_EQ(u.yuanshi_shengmingzhi, c.max_health);
        EXPECT_EQ(u.dangqian_shengmingzhi, c.expected_health);
        EXPECT_EQ(u.dangqian_shanghai, 40);
        EXPECT_NE(u.gongji_buff.get(), nullptr); // start skill 407 applied to itself
        EXPECT_EQ(u.buff_Shujus.size(), 15u);
        EXPECT_FALSE(u.weiyima.empty());
        ASSERT_TRUE(u.shanxing_fanweigongji_jiance);
        // This object is made for each side and starts inactive, while the one checked next exists
        // for side 1 only.
        EXPECT_FALSE(u.shanxing_fanweigongji_jiance->active_self());
        EXPECT_EQ(static_cast<bool>(u.gongji_fanwei_quanquan), c.side == 1);
    }
}

TEST(UnitStart, SpawnerRouteIsKeptAndRunRecordMadeForAnyLevel) {
    HubWorld w;
    w.set_unit_row(50, {{2, "300"}});
    w.hub->shezhi_cundang->guanka_int = 3; // only record 0 exists so far
    guaishuxing& u = w.full_unit("unit", 50);
    // The route is handed over before the first step; the start then keeps its three points
    // instead of making the two-point default.
    u.path_lubiao_huode({{1, 0, 1}, {4, 0, 1}, {4, 0, 6}});
    w.world.step(0.02f);
    EXPECT_EQ(u.path_lubiao_v3.size(), 3u);
    EXPECT_EQ(u.path_lubiao_int, 0);
    // Level 3 needs record 3, so the list grows from one record to four, with indexes 0 to 3.
    EXPECT_EQ(w.hub->guanka_cundang.size(), 4u);
    // The row's 300 survives in full, so the newly made record does not lower the starting health.
    EXPECT_EQ(u.dangqian_shengmingzhi, 300);
}

} // namespace
