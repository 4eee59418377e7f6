// The survivor unit: new-unit values, stats and the summons' snapshot, the 0.2 factor floor,
// the player's movement, trail and followers, ghost ring slots, the orbit wrap, the search
// cadence by kind and side, dropping a far target, and time scale 0 freezing everything.
#include <gtest/gtest.h>

#include <cmath>

#include "data/input_shuxing.h"
#include "data/xuetiao_shuxing.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "survivor_fixture.h"

namespace {

using survivor::diren_shuxing;
using survivor_test::SurvivorWorld;

// Tests edit `units` first and call load_tables() afterwards: it turns the cells into text at that
// moment, so a cell changed later does not reach the hub.
struct UnitWorld : SurvivorWorld {
    data::input_shuxing* input = nullptr;

    UnitWorld() {
        platform::Object& bar = world.create_template("HealthBar");
        bar.add_component<data::xuetiao_shuxing>();
        // Sixteen entries make index 15, the health bar, the last valid one. The entries before it
        // stay empty.
        hub->yibanyuzhiti.assign(16, {});
        hub->yibanyuzhiti[15] = &bar;
        input = &world.create_object("Input").add_component<data::input_shuxing>();
    }
    /// A live unit of `kind` at `at` on `layer`, started by the next frame.
    diren_shuxing& unit(int kind, platform::Vec2 at, int layer, int row = 0) {
        platform::Object& o = world.create_object("Unit" + std::to_string(kind));
        o.set_layer(layer);
        o.set_position({at.x, at.y, 0});
        o.add_component<platform::CircleCollider2D>().radius = 0.5f;
        // Kind and row are written before any frame runs, so the unit starts with them. A test
        // that needs another field at start sets it on the returned reference before its next
        // frames() call.
        auto& u = o.add_component<diren_shuxing>();
        u.guai_npc_shuxing = kind;
        u.guai_leixing = row;
        return u;
    }
};

// Every cell of row 0 is "0", so the non-zero numbers expected here cannot come from the table: a
// zero cell leaves the new-unit value in place.
TEST(SurvivorUnit, RowZeroKeepsTheNewUnitValues) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& u = w.unit(0, {0, 0}, 13);
    w.frames(1);
    EXPECT_EQ(u.yidong_sudu, 2);
    EXPECT_EQ(u.yuanshi_shengming, 100);
    EXPECT_EQ(u.dangqian_shengmingzhi, 100);
    EXPECT_EQ(u.gongji_jiange, 1);
    EXPECT_EQ(u.xunzhaomubiao_float, 9);
    EXPECT_EQ(u.xiaojian_jineng_shuxing, 20);
    EXPECT_EQ(u.guai_dengji, 1);
    EXPECT_EQ(u.wuqi_lay, 15); // on the monster layer: monster weapons
    EXPECT_EQ(u.baifang_weizhi_yunshi_int.size(), 50u);
    EXPECT_EQ(u.chusheng_gongjiweizhi.size(), 2u);
}

TEST(SurvivorUnit, StatsFromTheRowAndSummonsSnapshotThePlayer) {
    UnitWorld w;
    auto& row = w.units[140];
    row[2] = "30";  // health
    row[4] = "5";   // speed: the summon's own
    row[7] = "1.1"; // damage factor: the player's wins
    row[12] = "2";
    row[43] = "0";
    w.units[9][2] = "80";
    w.units[9][7] = "2.5";
    w.units[9][12] = "1";
    w.load_tables();
    w.frames(1);
    diren_shuxing& player = w.unit(1, {0, 0}, 12, 9);
    w.frames(1);
    // 3 matches neither the follower's own 1.1 nor the player's table value 2.5, so finding 3 on
    // the follower proves that it read the player's live value when it started.
    player.shanghai_baifenbi = 3; // raised by a buff before the summon starts
    diren_shuxing& follower = w.unit(2, {1, 0}, 14, 140);
    // The link has to be in place before the next frame, because the follower starts in that frame
    // and takes its snapshot from this player.
    follower.player_ = &player;
    w.frames(1);
    player.shanghai_baifenbi = 2.5f; // the buff ends: the snapshot stays
    w.frames(1);
    EXPECT_EQ(follower.guai_npc_shuxing, 2);
    EXPECT_EQ(follower.yidong_sudu, 5);
    EXPECT_EQ(follower.shanghai_baifenbi, 3);
    EXPECT_EQ(follower.yuanshi_shengming, 80); // the player's, not its own 30
    EXPECT_EQ(data::zhuizong::jing->play.get(), &player);
    EXPECT_EQ(player.rouge_zhixing_time.size(), 600u);
    EXPECT_TRUE(player.shengming_xuetiao);
}

// The zero row gives speed 2 and interval 1. Speed is multiplied by the factor and the interval
// divided by it, so 0.1 is raised to 0.2 and gives 2 * 0.2 = 0.4 and 1 / 0.2 = 5, while factor 2
// gives 4 and 0.5.
TEST(SurvivorUnit, FactorsAtOrBelowPointTwoCountAsPointTwo) {
    struct Case {
        float factor, speed, interval;
    };
    for (Case c : {Case{0.1f, 0.4f, 5}, Case{-1, 0.4f, 5}, Case{0.2f, 0.4f, 5}, Case{1, 2, 1},
                   Case{2, 4, 0.5f}}) {
        // Each case gets a fresh world. The world's constructor and destructor both clear the
        // static singletons, so nothing carries over from the previous case.
        UnitWorld w;
        w.load_tables();
        diren_shuxing& u = w.unit(1, {0, 0}, 12);
        // 61 frames rather than 60, so that the clock is past the full second and not just at its
        // edge.
        w.frames(61); // every unit stands still for its first second of game time
        u.yidongsudu_baifenbi = c.factor;
        u.gongjisudu_baifenbi = c.factor;
        w.input->fangxiang = {1, 0};
        w.frames(1);
        EXPECT_FLOAT_EQ(u.xunlu_sudu, c.speed) << c.factor;
        EXPECT_FLOAT_EQ(u.gongsu_shuaxin(), c.interval) << c.factor;
        EXPECT_FLOAT_EQ(u.yidong_shuaxin(), std::max(0.2f, c.factor)) << c.factor;
    }
}

TEST(SurvivorUnit, PlayerTrailLeadsFollowersAndStandsWithoutInput) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& player = w.unit(1, {0, 0}, 12);
    std::vector<diren_shuxing*> followers;
    for (int i = 0; i < 3; ++i) {
        followers.push_back(&w.unit(2, {0, -2}, 14));
        // The position in this list decides which trail point a follower gets: entry i heads for
        // point 4 * i.
        player.gensui_wuqi.push_back(followers.back());
    }
    w.frames(1);
    w.input->fangxiang = {0, 1};
    // Two seconds: the first passes standing still, the second moves the player upwards and fills
    // the trail to its 13 points.
    w.frames(120);
    ASSERT_EQ(player.xunlu_guiji.size(), 13u);
    for (std::size_t k = 1; k < player.xunlu_guiji.size(); ++k)
        EXPECT_GT(player.xunlu_guiji[k].y, player.xunlu_guiji[k - 1].y); // oldest first
    // The followers head for trail points 0, 4 and 8 (set each frame before they move).
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(followers[static_cast<std::size_t>(i)]->gongjiweizhi.y,
                    player.xunlu_guiji[static_cast<std::size_t>(4 * i)].y, 0.2f)
            << i;
    // Heading and trail are copied by value, so the checks below compare against the state before
    // the ten idle frames.
    platform::Vec3 heading = player.yuanshi_jiasudu_ding;
    w.input->fangxiang = {0, 0};
    std::vector<platform::Vec2> trail = player.xunlu_guiji;
    platform::Vec3 at = player.object().position();
    w.frames(10);
    EXPECT_EQ(player.object().position(), at);
    EXPECT_EQ(player.xunlu_guiji, trail);
    // Without input the heading keeps its last direction instead of falling to zero. The next
    // check makes sure that the kept value really points up.
    EXPECT_EQ(player.yuanshi_jiasudu_ding, heading);
    EXPECT_GT(heading.y, 0);
}

TEST(SurvivorUnit, FollowerWithinATenthDoesNotMove) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& f = w.unit(2, {5, 5}, 14);
    f.gongjiweizhi = {5, 5};
    // The standing second must be over first, otherwise the unit would stay put whatever its
    // target and the check would prove nothing.
    w.frames(61);
    // An offset of 0.05 on both axes is about 0.07 away, inside the tenth. The later target is 0.2
    // away and must cause movement.
    f.gongjiweizhi = {5.05f, 4.95f};
    w.frames(1);
    EXPECT_EQ(f.object().position(), platform::Vec3(5, 5, 0));
    f.gongjiweizhi = {5.2f, 5};
    w.frames(1);
    EXPECT_GT(f.object().position().x, 5);
}

TEST(SurvivorUnit, GhostSlotsRunUpThenAlternateSides) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& player = w.unit(1, {0, 0}, 12);
    // The first ghost stands straight above the centre. The next ones step out by 30 degrees,
    // right then left, on a circle of radius 4.
    const float angles[5] = {90, 60, 120, 30, 150};
    for (int k = 0; k < 5; ++k) {
        platform::Vec2 p = player.youling_weizhi(k, {1, 1});
        float rad = angles[k] * 3.14159265f / 180;
        EXPECT_NEAR(p.x, 1 + 4 * std::cos(rad), 1e-4) << k;
        EXPECT_NEAR(p.y, 1 + 4 * std::sin(rad), 1e-4) << k;
    }
    // With one summon, ghost 0 takes the slot that ghost 1 had, at 60 degrees, so x becomes 4 *
    // 0.5 = 2.
    player.yongbing_int = 1; // each summon moves every ghost on by one slot
    EXPECT_NEAR(player.youling_weizhi(0, {0, 0}).x, 4 * std::cos(60 * 3.14159265f / 180), 1e-4);
    diren_shuxing& ghost = w.unit(3, {3, 3}, 14);
    player.gensui_youling.push_back(&ghost);
    w.frames(2);
    // The summon count is still 1 here, so the expected slot is the shifted one, now around the
    // player's own centre.
    platform::Vec2 slot = player.youling_weizhi(0, player.zhongxin());
    EXPECT_NEAR(ghost.gongjiweizhi.x, slot.x, 1e-4);
    EXPECT_NEAR(ghost.gongjiweizhi.y, slot.y, 1e-4);
}

TEST(SurvivorUnit, OrbitAngleWrapsToZeroNeverAbove360) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& player = w.unit(1, {0, 0}, 12);
    w.frames(1);
    player.mofa_xuanzhuan = 359.5f;
    w.frames(1); // + 1 degree would pass 360
    // 359.5 + 1 = 360.5 is set to exactly 0; the surplus half degree is dropped, not carried over.
    EXPECT_EQ(player.mofa_xuanzhuan, 0);
    // At one degree a frame, 500 frames are more than a full turn, so the angle has to wrap again
    // inside the loop.
    for (int i = 0; i < 500; ++i) {
        w.frames(1);
        ASSERT_LE(player.mofa_xuanzhuan, 360);
    }
}

TEST(SurvivorUnit, SearchCadenceAndSides) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& player = w.unit(1, {0, 0}, 12);
    diren_shuxing& altar = w.unit(4, {0, 0}, 12);
    diren_shuxing& monster = w.unit(0, {3, 0}, 13);
    player.jitan_duixiang = 0;
    altar.jitan_duixiang = 0;
    w.frames(1);
    EXPECT_FLOAT_EQ(player.xunzhaomubiao_cd, 0.3f);
    EXPECT_FLOAT_EQ(altar.xunzhaomubiao_cd, 1);
    // The player searches every 0.3 s even with a target; the altar only without one.
    player.mubiao_tra = monster.col;
    // A search is counted whenever a unit's xunzhaomubiao_cd0 changes, so the last value seen is
    // kept for each unit.
    int player_searches = 0, altar_searches = 0;
    float last_player = player.xunzhaomubiao_cd0, last_altar = altar.xunzhaomubiao_cd0;
    for (int i = 0; i < 180; ++i) { // 3 s
        w.frames(1);
        if (player.xunzhaomubiao_cd0 != last_player) ++player_searches;
        if (altar.xunzhaomubiao_cd0 != last_altar) ++altar_searches;
        last_player = player.xunzhaomubiao_cd0;
        last_altar = altar.xunzhaomubiao_cd0;
        // Frame 90 is about 1.5 s in. At one search a second, the altar fits in one or two before
        // it has a target.
        if (i == 90) altar.mubiao_tra = monster.col; // found something: no more searching
    }
    // 3 s / 0.3 s gives 10 searches. Nine is accepted too, since a search can only happen on a
    // whole frame and each wait may run slightly over.
    EXPECT_GE(player_searches, 9);
    EXPECT_LE(player_searches, 10);
    EXPECT_GE(altar_searches, 1);
    EXPECT_LE(altar_searches, 2);
    // Only the monster is listed, although the altar is nearer: it shares the player's layer 12.
    ASSERT_EQ(player.xunzhaomubiao.size(), 1u);
    EXPECT_EQ(player.xunzhaomubiao[0].get(), monster.col.get());
    EXPECT_EQ(monster.xunzhaomubiao_cd0, 0); // monsters never search
    struct Side {
        int side, mask;
    };
    // Side 7 gives the same mask as side 3, layer 15.
    for (Side s :
         {Side{0, 1 << 13}, Side{1, 1 << 12}, Side{2, 1 << 14}, Side{3, 1 << 15}, Side{7, 1 << 15}})
        EXPECT_EQ(diren_shuxing::wanjia_guai_zidan_lay(s.side), s.mask) << s.side;
}

TEST(SurvivorUnit, FarTargetIsDroppedAndAnEmptyListNeverAttacks) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& ghost = w.unit(3, {0, 0}, 14);
    diren_shuxing& far = w.unit(0, {30, 0}, 13);
    w.frames(1);
    ghost.mubiao_tra = far.col;
    // 5 is well past the new-unit attack interval of 1 s, so the ghost is due to attack and only
    // the missing target holds it back.
    ghost.gongsu_shuaxin0 = 5;
    w.frames(1);
    EXPECT_FALSE(ghost.mubiao_tra);
    EXPECT_GT(ghost.gongsu_shuaxin0, 5); // no attack: the clock runs on
}

TEST(SurvivorUnit, StruckUnitsStayListedForOneAttackInterval) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& monster = w.unit(0, {0, 0}, 13);
    diren_shuxing& other = w.unit(0, {5, 0}, 13);
    w.frames(1);
    monster.gongji_jiange = 1;
    monster.gongjisudu_baifenbi = 2; // interval 0.5 s
    // The routine lists the collider before its first wait, so the entry is there without a frame
    // having run.
    monster.start_routine(monster.beigongji_mubiao_yanchi(other.col));
    EXPECT_EQ(monster.beigongji_mubiao.size(), 1u);
    // 25 frames are about 0.42 s, short of the 0.5 s interval; ten more make about 0.58 s, past
    // it.
    w.frames(25);
    EXPECT_EQ(monster.beigongji_mubiao.size(), 1u);
    w.frames(10);
    EXPECT_TRUE(monster.beigongji_mubiao.empty());
}

TEST(SurvivorUnit, EliteOutlineAfterPointEightSeconds) {
    UnitWorld w;
    w.load_tables();
    // Red rises by 0.1 per entry, so the red value read back tells which index was used: 0.6 means
    // entry 6.
    for (int i = 0; i < 7; ++i) w.hub->colors.push_back({0.1f * static_cast<float>(i), 0, 0, 1});
    platform::Object& o = w.world.create_object("Elite");
    o.add_component<platform::CircleCollider2D>();
    o.add_component<platform::SpriteRenderer>();
    diren_shuxing& elite = o.add_component<diren_shuxing>();
    // The material list is filled during this first frame, so the outline properties can only be
    // declared after it.
    w.frames(1);
    ASSERT_EQ(elite.materials.size(), 1u);
    elite.materials[0]->declare_float("_OuterOutlineFade", 0);
    elite.materials[0]->declare_color("_OuterOutlineColor", {});
    elite.start_routine(elite.baoxiang_jibie_yanchi(9)); // colour index capped at 6
    // 40 frames are about 0.67 s, before the 0.8 s delay ends; 15 more make about 0.92 s, after
    // it.
    w.frames(40);
    EXPECT_EQ(elite.materials[0]->get_float("_OuterOutlineFade"), 0);
    w.frames(15);
    EXPECT_EQ(elite.materials[0]->get_float("_OuterOutlineFade"), 1);
    EXPECT_FLOAT_EQ(elite.materials[0]->color("_OuterOutlineColor").r, 0.6f);
}

TEST(SurvivorUnit, TimeScaleZeroFreezesMovementRegenerationAndClocks) {
    UnitWorld w;
    w.load_tables();
    diren_shuxing& player = w.unit(1, {0, 0}, 12);
    diren_shuxing& ghost = w.unit(3, {4, 0}, 14);
    w.frames(1);
    player.shengminghuifu = 5;
    player.dangqian_shengmingzhi = 50;
    // The input stays held to the end of the test, so after the freeze only the time scale can be
    // what stops the player.
    w.input->fangxiang = {1, 0};
    w.frames(90);
    // Shows that regeneration was really running, otherwise unchanged health after the freeze
    // would mean nothing.
    ASSERT_GT(player.dangqian_shengmingzhi, 50);
    w.world.clock().set_time_scale(0);
    // One frame at scale 0 runs before the values are recorded, so the comparison starts from an
    // already frozen state.
    w.frames(1);
    platform::Vec3 at = player.object().position(), ghost_at = ghost.object().position();
    float health = player.dangqian_shengmingzhi, orbit = player.mofa_xuanzhuan,
          attack_clock = ghost.gongsu_shuaxin0;
    w.frames(180);
    EXPECT_EQ(player.object().position(), at);
    EXPECT_EQ(ghost.object().position(), ghost_at);
    EXPECT_EQ(player.dangqian_shengmingzhi, health);
    EXPECT_EQ(player.mofa_xuanzhuan, orbit);
    EXPECT_EQ(ghost.gongsu_shuaxin0, attack_clock);
}

} // namespace
