// Damage, healing and death of the dungeon unit.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "survivor/guai_gongji_buff.h"

namespace {

using combat::guaishuxing;
using combat_test::HubWorld;
using platform::Random;
using platform::Vec3;

// The three kinds of source a hit can have: a null pointer, an object without a unit component,
// and an object carrying a unit.
enum class Attacker { None, BareObject, Unit };

// One hit and its expected result. The defaults describe a hit that changes nothing, so a row
// names only what differs: both units start at 50 of 100 health and are expected to stay there.
struct HitCase {
    const char* name;
    // Positive values harm and negative values heal.
    float shanghai;
    std::int32_t code;
    Attacker attacker;
    std::vector<std::int32_t> draws = {}; // dodge roll, then (with an attacking unit) critical roll
    // Chances are fractions compared with rolls on a scale of 100. A dodge chance of 1 is capped
    // at 70, so a roll of 69 dodges and 70 does not; a critical chance of 1 is capped at 90, so 89
    // is critical and 90 is not.
    float health = 50, shanbi = 0, crit_chance = 0, crit_factor = 2, yishang = 0;
    bool shield_up = false;
    // The fraction of the final damage that the attacker regains, counted after the critical
    // factor: 20 x 1.5 = 30 damage, of which 0.5 gives back 15.
    float lifesteal = 0;
    float expected_health = 50;
    float expected_attacker_health = 50;
};

class HitTable : public ::testing::TestWithParam<HitCase> {};

// Plays one table row through a single call and checks three things: the target's health, the
// attacker's health and how many random numbers the hit used up.
TEST_P(HitTable, HealthAfterTheHit) {
    const HitCase& c = GetParam();
    HubWorld w;
    guaishuxing& t = w.bare_unit("target", combat::kSideMonster);
    t.yuanshi_shengmingzhi = 100;
    t.dangqian_shengmingzhi = c.health;
    t.shanbi_lv = c.shanbi;
    // The critical chance and factor are set on the unit being hit; the attacker keeps its own
    // defaults.
    t.baoji_gailv = c.crit_chance;
    t.baoji_shanghai = c.crit_factor;
    t.yishang = c.yishang;
    // The flag is inverted: true means that no shield is up.
    t.jixingbuding_bool = !c.shield_up;
    guaishuxing& a = w.bare_unit("attacker", combat::kSidePlayer);
    a.yuanshi_shengmingzhi = 100;
    a.dangqian_shengmingzhi = 50;
    // Lifesteal, in contrast, is read from the attacker, which starts at 50 of 100 so that a gain
    // is not hidden by the clamp.
    a.shengming_qiequ = c.lifesteal;
    platform::Object& rock = w.world.create_object("rock");
    platform::Object* from = c.attacker == Attacker::Unit         ? &a.object()
                             : c.attacker == Attacker::BareObject ? &rock
                                                                  : nullptr;
    for (std::int32_t d : c.draws) Random::shared().force_ints({d});
    // The value lies outside the 1 to 100 of a real roll, so it cannot be mistaken for one.
    Random::shared().force_ints({1234}); // marks the end of the draws the hit may take
    t.beida(c.shanghai, from, Vec3{1, 0, 0}, c.code, false);
    EXPECT_FLOAT_EQ(t.dangqian_shengmingzhi, c.expected_health);
    EXPECT_FLOAT_EQ(a.dangqian_shengmingzhi, c.expected_attacker_health);
    // If the hit drew too few numbers, a leftover roll comes back here; if it drew too many, it
    // has already used up the marker.
    EXPECT_EQ(Random::shared().range(1, 101), 1234) << "the hit took another number of draws";
}

// Rows without draws also assert that the hit rolls nothing: zero damage, a blocked hit and heals
// all end before the dodge roll. A hit from a null source or a bare object takes one roll, a hit
// from a unit that is not dodged takes two. Vulnerability scales the damage by 1 + yishang, but at
// least 0.3 of it remains: at -0.5 a hit of 10 costs 5, at -1 it costs 3 and leaves 47.
INSTANTIATE_TEST_SUITE_P(
    Beida, HitTable,
    ::testing::Values(HitCase{.name = "zero", .shanghai = 0, .code = 6, .attacker = Attacker::Unit},
                      HitCase{.name = "shield_blocks_damage",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::None,
                              .shield_up = true},
                      HitCase{.name = "shield_lets_heals_in",
                              .shanghai = -10,
                              .code = 1,
                              .attacker = Attacker::None,
                              .shield_up = true,
                              .expected_health = 60},
                      HitCase{.name = "heal_clamped",
                              .shanghai = -30,
                              .code = 2,
                              .attacker = Attacker::None,
                              .health = 95,
                              .expected_health = 100},
                      HitCase{.name = "silent_heal",
                              .shanghai = -5,
                              .code = 7,
                              .attacker = Attacker::None,
                              .expected_health = 55},
                      HitCase{.name = "dodged",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::None,
                              .draws = {69},
                              .shanbi = 1},
                      HitCase{.name = "dodge_capped_at_70",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::None,
                              .draws = {70},
                              .shanbi = 1,
                              .expected_health = 40},
                      HitCase{.name = "critical",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::Unit,
                              .draws = {100, 89},
                              .crit_chance = 1,
                              .expected_health = 30},
                      HitCase{.name = "critical_capped_at_90",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::Unit,
                              .draws = {100, 90},
                              .crit_chance = 1,
                              .expected_health = 40},
                      HitCase{.name = "vulnerability_halves",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::None,
                              .draws = {100},
                              .yishang = -0.5f,
                              .expected_health = 45},
                      HitCase{.name = "vulnerability_floor",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::None,
                              .draws = {100},
                              .yishang = -1,
                              .expected_health = 47},
                      HitCase{.name = "attacker_object_without_unit_deals_nothing",
                              .shanghai = 10,
                              .code = 6,
                              .attacker = Attacker::BareObject,
                              .draws = {100}},
                      HitCase{.name = "attacker_unit",
                              .shanghai = 10,
                              .code = 5,
                              .attacker = Attacker::Unit,
                              .draws = {100, 100},
                              .expected_health = 40},
                      HitCase{.name = "lifesteal_heals_the_attacker",
                              .shanghai = 20,
                              .code = 6,
                              .attacker = Attacker::Unit,
                              .draws = {100, 89},
                              .crit_chance = 1,
                              .crit_factor = 1.5f,
                              .lifesteal = 0.5f,
                              .expected_health = 20,
                              .expected_attacker_health = 65}),
    [](const auto& info) { return std::string(info.param.name); });

// Two hits check that the buff's attribute 81, not the slot it sits in, decides who receives it.
// Both slots belong to the player, who is the target of the first hit and the attacker in the
// second.
TEST(Beida, EventSlotsAndOnHitListsFireOnTheRightUnits) {
    HubWorld w;
    w.set_skill(50, {{20, 100}});          // attribute 81 = 0: onto the slot's owner
    w.set_skill(51, {{20, 100}, {81, 1}}); // onto the other party
    guaishuxing& player = w.bare_unit("player", combat::kSidePlayer);
    player.yuanshi_shengmingzhi = 100;
    player.dangqian_shengmingzhi = 40;
    // A bare unit never starts, so the test itself must create the slots before it can index 7 and
    // 8.
    player.buff_Shujus.assign(15, {});
    player.buff_Shujus[7] = {w.hub->buff_fuzhi_num(51, {})};
    guaishuxing& monster = w.bare_unit("monster", combat::kSideMonster);
    // Enough health to survive the second hit, so no death mixes into the result.
    monster.dangqian_shengmingzhi = 1000;
    monster.yuanshi_shengmingzhi = 1000;
    // A unit attacker costs two rolls, dodge and critical; 100 makes both fail, so exactly 15
    // damage lands.
    Random::shared().force_ints({100, 100});
    player.beida(15, &monster.object(), {}, 6, false); // leaves 25 of 100: slot 7 fires
    EXPECT_EQ(player.dangqian_shengmingzhi, 25);
    // Row 51 has attribute 81 set to 1, so the buff lands on the monster although the slot is the
    // player's.
    EXPECT_NE(monster.gongji_buff.get(), nullptr);
    // This also proves that the player's buff found at the end comes from the second hit.
    EXPECT_EQ(player.gongji_buff.get(), nullptr);

    // A monster hit in its stand delay gives the attacker its slot-8 buffs.
    monster.zhanli_yanchi0 = w.world.clock().now();
    // The delay starts at the current time and the clock is not stepped before the hit, so the hit
    // falls inside the 1 s window.
    monster.zhanli_yanchi = 1;
    player.buff_Shujus[8] = {w.hub->buff_fuzhi_num(50, {})};
    Random::shared().force_ints({100, 100});
    monster.beida(5, &player.object(), {}, 6, false);
    // Row 50 leaves attribute 81 at 0, so the buff stays with the slot's owner, here the attacking
    // player.
    EXPECT_NE(player.gongji_buff.get(), nullptr);
}

TEST(Death, RunsOnceAndDestroysTheUnit) {
    HubWorld w;
    guaishuxing& m = w.bare_unit("monster", combat::kSideMonster);
    m.dangqian_shengmingzhi = 10;
    // The handle turns false once the object is gone, whereas the reference m must not be used
    // after the step below.
    platform::Handle<platform::Object> o = &m.object();
    Random::shared().force_ints({100});
    m.beida(25, nullptr, {}, 6, false);
    EXPECT_TRUE(m.siwang_bool);
    // Health is not clamped at zero: 10 - 25 = -15.
    EXPECT_EQ(m.dangqian_shengmingzhi, -15);
    Random::shared().force_ints({100});
    m.beida(5, nullptr, {}, 6, false); // still hit until destroyed; death does not run again
    EXPECT_EQ(m.dangqian_shengmingzhi, -20);
    // Destruction is deferred: the unit can still be hit within the frame of its death and is gone
    // after the next step.
    w.world.step(0.02f);
    EXPECT_FALSE(o);
}

// A unit dying with the revenge mutation enlarges a neighbour 2 units away and gives it a buff,
// while one 8 units away stays as it was. Full units are needed here because their start has to
// run.
TEST(Death, RevengeGrowthReachesTheSizeTheTextComputes) {
    HubWorld w;
    w.set_skill(123, {{20, 100}});
    guaishuxing& dying = w.full_unit("dying", 0, {0, 0, 0});
    dying.tubian_fuchouzhanshi = 1;
    guaishuxing& near = w.full_unit("near", 0, {2, 0, 0});
    guaishuxing& far = w.full_unit("far", 0, {8, 0, 0});
    w.world.step(0.02f); // the start measures each extent: 0.5 at scale 1
    // Checked before the death, since the expected growth is relative to this measured extent.
    ASSERT_FLOAT_EQ(near.yuanshi_daxiao, 0.5f);
    dying.guai_siwang(nullptr, false, {});
    // Growth takes several frames, so the size is read after 30 x 0.02 = 0.6 s.
    for (int i = 0; i < 30; ++i) w.world.step(0.02f);
    EXPECT_NEAR(near.object().local_scale().x, 1.1f, 1e-4f);
    EXPECT_NE(near.gongji_buff.get(), nullptr);
    EXPECT_EQ(far.object().local_scale().x, 1.0f);
}

} // namespace

namespace {

using combat::guaishuxing;
using combat_test::HubWorld;
using platform::Random;

// A lethal hit must remove only the dead monster from the room's list, complete the task and add
// to the damage total.
TEST(Death, MonsterLeavesItsRoomAndCountsForTheTask) {
    HubWorld w;
    w.room->dangqian_renwu = 6;
    guaishuxing& pet = w.bare_unit("pet", combat::kSidePet);
    guaishuxing& a = w.bare_unit("a", combat::kSideMonster);
    guaishuxing& b = w.bare_unit("b", combat::kSideMonster);
    w.room->guaizong = {&a.object(), &b.object()};
    a.dangqian_shengmingzhi = 5;
    // The pet carries a unit, so the hit takes a dodge roll and a critical roll.
    Random::shared().force_ints({100, 100});
    a.beida(10, &pet.object(), {}, 6, false);
    ASSERT_EQ(w.room->guaizong.size(), 1u);
    EXPECT_EQ(w.room->guaizong[0].get(), &b.object());
    EXPECT_TRUE(w.room->renwu_wancheng); // task 6: killed by a pet
    // The total takes the whole hit of 10, not just the 5 health the monster had left.
    EXPECT_EQ(w.room->shanghai_zonghe, 10);
}

TEST(Death, ThreeKillsWithinFiveSecondsCountFromTheFourth) {
    HubWorld w;
    w.room->dangqian_renwu = 2;
    // The third kill comes 5 s after the first and must not complete the task. The fourth does:
    // the kills at 5, 6 and 7 s lie within 2 s.
    const float times[] = {1.0f, 5.0f, 6.0f, 7.0f};
    // The small margin in the wait absorbs rounding in the summed 0.05 s steps, which could
    // otherwise cost one step more.
    for (int i = 0; i < 4; ++i) {
        while (w.world.clock().now() < times[i] - 1e-4f) w.world.step(0.05f);
        guaishuxing& m = w.bare_unit("m", combat::kSideMonster);
        // Death is called directly, so no damage or dodge roll is involved.
        m.guai_siwang(nullptr, false, {});
        EXPECT_EQ(w.room->renwu_wancheng, i == 3) << "kill " << i + 1;
    }
}

TEST(Beida, PlayerHitFailsTheNoDamageTaskAndCounts) {
    HubWorld w;
    w.room->dangqian_renwu = 7;
    // This task starts out fulfilled and is lost by the first damage, so the flag has to be true
    // beforehand.
    w.room->renwu_wancheng = true;
    guaishuxing& player = w.bare_unit("player", combat::kSidePlayer);
    player.yuanshi_shengmingzhi = player.dangqian_shengmingzhi = 100;
    Random::shared().force_ints({100});
    player.beida(12.7f, nullptr, {}, 6, false);
    EXPECT_FALSE(w.room->renwu_wancheng);
    // Only the whole part of 12.7 is counted; rounding would give 13.
    EXPECT_EQ(w.room->shanghai_zonghe, 12);
    player.dangqian_shengmingzhi = 5;
    player.guai_siwang(nullptr, false, {});
    // The player's death stores its position in the run controller.
    EXPECT_EQ(w.hub->changjing->dangqian_siwangweizhi, player.object().position());
}

// With mutation 18 active, a hit on a monster is also dealt to nearby player-side units, divided
// by the number of stored colliders. The second half checks that a neighbour destroyed since the
// last refresh is skipped.
TEST(Beida, SharedDamageSplitsAmongThePlayerCampAndSkipsGoneNeighbours) {
    HubWorld w;
    w.hub->changjing->ints_tubian = {18};
    guaishuxing& monster = w.full_unit("monster", 0, {0, 0, 0});
    std::vector<guaishuxing*> camp;
    for (int i = 0; i < 3; ++i) {
        guaishuxing& u = w.full_unit("camp", 0, {1.0f, 0, -1.0f + static_cast<float>(i)});
        // One player and two pets, so both sides of the camp are covered. The side is set before
        // the first step, ahead of the first refresh.
        u.guai_npc_shuxing = i == 0 ? combat::kSidePlayer : combat::kSidePet;
        camp.push_back(&u);
    }
    for (int i = 0; i < 30; ++i) w.world.step(0.02f); // the list refreshes after 0.5 s
    // Health is set after the frames above, so whatever the units' start puts there does not
    // matter.
    monster.dangqian_shengmingzhi = 200;
    for (auto* u : camp) u->yuanshi_shengmingzhi = u->dangqian_shengmingzhi = 100;
    // One roll for the monster and one for each of the three shares, all failing to dodge.
    Random::shared().force_ints({100, 100, 100, 100});
    monster.beida(90, nullptr, {}, 6, false);
    // Each share is 90 / 3 = 30, which leaves 70 of 100.
    for (auto* u : camp) EXPECT_FLOAT_EQ(u->dangqian_shengmingzhi, 70);
    EXPECT_EQ(monster.shanghaifendan_col.size(), 3u);

    // From here on camp[2] points to a destroyed unit and must not be read.
    w.world.destroy(camp[2]->object()); // gone 0.2 s after the refresh
    // These 0.2 s let the destruction take effect but are too short for the next refresh, so the
    // list still holds three entries.
    for (int i = 0; i < 10; ++i) w.world.step(0.02f);
    Random::shared().force_ints({100, 100, 100});
    monster.beida(150, nullptr, {}, 6, false);
    EXPECT_TRUE(monster.siwang_bool);                    // the lethal hit still kills
    // The divisor stays 3 although one neighbour is gone: 70 - 50 = 20.
    EXPECT_FLOAT_EQ(camp[0]->dangqian_shengmingzhi, 20); // 150 / 3 stored colliders
}

} // namespace

namespace {

using combat::guaishuxing;
using combat_test::HubWorld;

// A stun during a running stand delay changes its length; after the delay has run out it restarts
// the delay at its old length. A unit with xuanyun_bool set is not affected.
TEST(Stun, ExtendsOnlyARunningStandDelay) {
    struct Case {
        float delay_started_ago;
        bool unstunnable;
        float expected_length;
        bool stunned;
    };
    // The delay is 1 s long in each case. Started 5 s ago it is over, so the length stays 1;
    // started 0.5 s ago it still runs and becomes 3.
    const Case cases[] = {{5, false, 1, true}, {0.5f, false, 3, true}, {0.5f, true, 1, false}};
    for (const Case& c : cases) {
        HubWorld w;
        // Brings the clock to 10 s, so that a delay begun 5 s ago has a start time after the
        // world's own beginning.
        for (int i = 0; i < 50; ++i) w.world.step(0.2f);
        guaishuxing& u = w.full_unit("unit", 0);
        u.zhanli_yanchi = 1;
        u.zhanli_yanchi0 = w.world.clock().now() - c.delay_started_ago;
        u.xuanyun_bool = c.unstunnable;
        // Lets the unit start, which the path agent checks below depend on.
        w.world.step(0.02f);
        // Taken after the step, so a difference can only come from the stun call.
        const float before = u.zhanli_yanchi0;
        u.xuanyun(3);
        EXPECT_EQ(u.zhanli_yanchi, c.expected_length) << c.delay_started_ago;
        // A stun that takes effect restarts the delay, which shows as a new start time.
        EXPECT_EQ(u.zhanli_yanchi0 != before, c.stunned);
        EXPECT_EQ(u.aipath->settings().can_move, !c.stunned);
        EXPECT_EQ(static_cast<bool>(u.xuanyun_buff), c.stunned);
    }
}

TEST(Shield, BlocksDamageForItsTimeAndReturnsEveryThirtySeconds) {
    HubWorld w;
    guaishuxing& u = w.bare_unit("unit", combat::kSidePet);
    u.yuanshi_shengmingzhi = u.dangqian_shengmingzhi = 100;
    // Raises the shield for 2 s.
    u.jixingbuding_buff_ins(2);
    // No roll is queued because a blocked hit ends before the dodge roll.
    u.beida(10, nullptr, {}, 6, false);
    EXPECT_EQ(u.dangqian_shengmingzhi, 100);
    u.beida(-5, nullptr, {}, 7, false); // heals pass the shield (and clamp)
    EXPECT_EQ(u.dangqian_shengmingzhi, 100);
    // The bare unit is disabled, so the loop calls gongji_lizi by hand after each step; that call
    // drives the shield's timing.
    auto run_for = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            w.world.step(0.1f);
            u.gongji_lizi();
        }
    };
    run_for(2.5f);
    EXPECT_TRUE(u.jixingbuding_bool); // down after its 2 s
    // Together with the 2.5 s before, this makes about 30.5 s, just past the 30 s period.
    run_for(28);
    EXPECT_FALSE(u.jixingbuding_bool); // back 30 s after its start
}

TEST(Revive, HalfHealthAfterOneSecond) {
    HubWorld w;
    guaishuxing& u = w.bare_unit("player", combat::kSidePlayer);
    u.yuanshi_shengmingzhi = 800;
    u.dangqian_shengmingzhi = 0;
    // The routine advances with the world's steps, even though the unit itself is disabled.
    u.start_routine(u.shengmingkoujian());
    // 40 x 0.02 = 0.8 s is still too early; the 15 steps further down bring it to 1.1 s, past the
    // one-second wait.
    for (int i = 0; i < 40; ++i) w.world.step(0.02f);
    EXPECT_EQ(u.dangqian_shengmingzhi, 0);
    for (int i = 0; i < 15; ++i) w.world.step(0.02f);
    // Half of the 800 maximum.
    EXPECT_EQ(u.dangqian_shengmingzhi, 400);
}

} // namespace
