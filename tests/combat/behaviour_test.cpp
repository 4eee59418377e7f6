// The dungeon unit's behaviour each frame: target search, give-up, attack choice, combo, falls,
// movement by input and the pet's follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/input_shuxing.h"
#include "fight_fixture.h"

namespace {

using combat::guaishuxing;
using combat_test::clip;
using combat_test::FightWorld;
using combat_test::kMonsterKind;
using combat_test::kPlayerKind;
using platform::Vec3;

// The search and the target fields work with colliders, so the tests hand over a unit's capsule
// instead of the unit itself.
platform::Collider3D* capsule_of(guaishuxing& u) {
    return u.object().get_component<platform::CapsuleCollider>();
}

// The player stands at the origin and the candidate list is passed by hand, so its order is the
// test's own and not that of a physics query. Two units at distance 3 tie, and the first in the
// list wins. With 3 against 4 the nearer wins even when it is listed second, unless a wall stands
// before it.
TEST(TargetSearch, EqualDistancesKeepTheQueryOrderAndAWallHidesTheNearer) {
    struct Case {
        const char* name;
        Vec3 a, b;
        bool a_first; // query order
        bool wall_before_a;
        const char* taken;
    };
    const Case cases[] = {
        {"equal, a found first", {3, 0, 0}, {-3, 0, 0}, true, false, "a"},
        {"equal, b found first", {3, 0, 0}, {-3, 0, 0}, false, false, "b"},
        {"a nearer, found second", {3, 0, 0}, {0, 0, 4}, false, false, "a"},
        {"a nearer behind a wall", {3, 0, 0}, {0, 0, 4}, true, true, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightWorld w;
        guaishuxing& p = w.fighter("player", kPlayerKind, {0, 0, 0});
        guaishuxing& a = w.fighter("a", kMonsterKind, c.a);
        guaishuxing& b = w.fighter("b", kMonsterKind, c.b);
        // At x 1.5 the wall is halfway to a at x 3, while b at z 4 stays in view to the side.
        if (c.wall_before_a) w.wall({1.5f, 0, 0});
        w.world.step(0.02f); // started; the stand delay keeps every search off
        // A target already chosen during the step would make the later check meaningless, because
        // it could not be told from the choice made by the direct call.
        ASSERT_FALSE(p.mubiao_tra);
        std::vector<platform::Collider3D*> found = {capsule_of(a), capsule_of(b)};
        if (!c.a_first) std::swap(found[0], found[1]);
        p.xunzhao_diren(found);
        ASSERT_TRUE(p.mubiao_tra);
        EXPECT_EQ(p.mubiao_tra->object().name(), c.taken);
    }
}

// The dead unit at distance 2 is nearer than the living one at 5, so a search that went by
// distance alone would pick the wrong one.
TEST(TargetSearch, DeadOrMissingCandidatesAreSkipped) {
    FightWorld w;
    guaishuxing& p = w.fighter("player", kPlayerKind, {0, 0, 0});
    guaishuxing& dead = w.fighter("dead", kMonsterKind, {2, 0, 0});
    guaishuxing& alive = w.fighter("alive", kMonsterKind, {5, 0, 0});
    platform::Object& rock = w.world.create_object("rock");
    // This collider sits on an object without a combat unit. It comes first in the list, so the
    // search has to get past it to reach the others.
    auto& bare = rock.add_component<platform::SphereCollider>();
    w.world.step(0.02f);
    // Health drops after the step and right before the search, so no frame runs in between and the
    // dead unit is still a candidate with a collider.
    dead.dangqian_shengmingzhi = 0;
    p.xunzhao_diren({&bare, capsule_of(dead), capsule_of(alive)});
    ASSERT_TRUE(p.mubiao_tra);
    EXPECT_EQ(p.mubiao_tra->object().name(), "alive");
}

// The player gives up on distance alone: 11 is beyond 10 + 0. The monster needs both a distance
// beyond 10 + 4 = 14 and a chase time that has run out, so 15 after 6 s is dropped while 13 after
// 6 s and 15 just seen are kept. Mutation 15 keeps the target even then, and a dead target is
// dropped even at 5.
TEST(Chase, GiveUpRules) {
    struct Case {
        const char* name;
        bool player_chases;
        float distance;
        float since_seen; // seconds since the target was last within ranged reach
        bool no_give_up_mutation;
        bool target_dead;
        bool kept;
    };
    // Ranged reach 10 for both; the monster's ranged minimum is 4, the player's 0.
    const Case cases[] = {
        {"player, beyond max + min", true, 11, 0, false, false, false},
        {"player, within reach", true, 9, 0, false, false, true},
        {"monster, far but seen lately", false, 15, 0, false, false, true},
        {"monster, far and chase time over", false, 15, 6, false, false, false},
        {"monster, chase time over but within max + min", false, 13, 6, false, false, true},
        {"monster, far, time over, mutation 15", false, 15, 6, true, false, true},
        {"target dead", false, 5, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightWorld w;
        guaishuxing& p = w.fighter("player", kPlayerKind, {0, 0, 0});
        guaishuxing& m = w.fighter("monster", kMonsterKind, {c.distance, 0, 0});
        // With its path agent off the monster stays where it was placed, so the frame under test
        // judges the distance given in the case.
        m.object().get_component<platform::PathAgent>()->set_enabled(false);
        if (c.no_give_up_mutation) w.hub->changjing->ints_tubian.push_back(15);
        // Settle before setting the target and the times: they are taken from the clock
        // afterwards, so the settling frames do not count toward them.
        w.settle();
        guaishuxing& chaser = c.player_chases ? p : m;
        guaishuxing& target = c.player_chases ? m : p;
        chaser.mubiao_tra = target.col;
        // Moving the last sighting back by up to 6 s replaces a real wait, during which other
        // rules could act on the target.
        chaser.zhuizong_time0 = w.world.clock().now() - c.since_seen;
        chaser.xunzhao_guai0 = w.world.clock().now(); // no new search this frame
        if (c.target_dead) target.dangqian_shengmingzhi = 0;
        w.world.step(0.02f);
        EXPECT_EQ(static_cast<bool>(chaser.mubiao_tra), c.kept);
    }
}

// The choice depends on the distance and on which clip lists are filled. At 2.5 a monster with
// only a ranged clip shoots, although that is inside the melee limit of 3. At 6 both the ranged
// and the pounce band fit and the pounce wins; at 4 only the ranged one does. A wall stops each
// kind tried behind it.
TEST(AttackChoice, DistanceBandsClipListsAndReadiness) {
    // Bit values, so that a case can combine lists with |; each bit that is set fills one clip
    // list of the monster below.
    enum Lists { Melee = 1, Ranged = 2, Pounce = 4 };
    struct Case {
        const char* name;
        int lists;
        float distance; // body centre to body centre; both extents 0.5, so R = 1
        bool ready;
        bool wall;
        const char* started; // the clip the attack plays, "" for none
    };
    // Melee max 2, ranged 4 to 10: melee below 3, ranged from 3 to 11, pounce from 5 to 11.
    const Case cases[] = {
        {"melee range", Melee | Ranged, 2.5f, true, false, "m@Left Attack"},
        {"in melee range but not ready: nothing", Melee | Ranged, 2.5f, false, false, ""},
        {"ranged band", Melee | Ranged, 6, true, false, "m@Projectile Attack"},
        {"ranged band, not ready", Melee | Ranged, 6, false, false, ""},
        {"pounce band", Melee | Ranged | Pounce, 6, true, false, "m@Pounce"},
        {"ranged band short of the pounce band", Melee | Ranged | Pounce, 4, true, false,
         "m@Projectile Attack"},
        {"pounce not ready", Melee | Pounce, 6, false, false, ""},
        {"ranged clip only, close in", Ranged, 2.5f, true, false, "m@Projectile Attack"},
        {"melee clip only, out of melee range", Melee, 6, true, false, ""},
        {"beyond every band", Melee | Ranged | Pounce, 12, true, false, ""},
        {"pounce band behind a wall", Ranged | Pounce, 6, true, true, ""},
        {"melee range behind a wall", Melee, 2.5f, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightWorld w;
        guaishuxing& p = w.fighter("player", kPlayerKind, {c.distance, 0, 0});
        guaishuxing& m = w.fighter("monster", kMonsterKind, {0, 0, 0});
        if (c.lists & Melee) m.donghua_attack = {clip("m@Left Attack", 1)};
        if (c.lists & Ranged) m.donghua_projectile = {clip("m@Projectile Attack", 1)};
        if (c.lists & Pounce) m.donghua_attack_pounce = {clip("m@Pounce", 1)};
        m.object().get_component<platform::PathAgent>()->set_enabled(false);
        // The wall is thin so that it fits between the bodies even at distance 2.5: it stands at x
        // 1.25, while the two bodies reach to 0.5 and from 2.0.
        if (c.wall) w.wall({c.distance / 2, 0, 0}, {0.2f, 4, 4});
        w.settle();
        const float now = w.world.clock().now();
        m.mubiao_tra = p.col;
        m.zhuizong_time0 = now;
        // Readiness is the time since this stamp: 2 s ago is long enough for an attack, a stamp of
        // now is not.
        m.gongji_sudu_jiance0 = c.ready ? now - 2 : now;
        const float before = m.gongji_sudu_jiance0;
        w.world.step(0.02f);
        EXPECT_EQ(FightWorld::attack_clip(m), c.started);
        // An empty name begins with the terminating zero, so this branch runs only where an attack
        // is expected.
        if (*c.started) {
            EXPECT_GT(m.gongji_sudu_jiance0, before); // the start stamps the interval
        } else {
            // A refused attack must leave the stamp alone. If each refusal restarted the interval,
            // a waiting monster would never become ready.
            EXPECT_EQ(m.gongji_sudu_jiance0, before);
        }
    }
}

// Each accepted command plays the clip at comb_int and moves the index on, going back to 0 after
// clip 3. Five commands therefore play 0, 1, 2, 3, 0 and leave the index at 1. The player's combo
// clips are held in the pounce list.
TEST(Combo, RunsThroughTheComboClipsAndResetsOneSecondAfterTheLock) {
    FightWorld w;
    guaishuxing& p = w.fighter("player", kPlayerKind, {0, 0, 0});
    p.donghua_attack_pounce = {clip("c@Combo 0", 0.5f), clip("c@Combo 1", 0.5f),
                               clip("c@Combo 2", 0.5f), clip("c@Combo 3", 0.5f)};
    w.room->dangqian_renwu = 4; // the combo task fails when the combo wraps
    // Set to true first, so that the change to false at the wrap can be seen.
    w.room->renwu_wancheng = true;
    w.settle();
    w.run(1); // the interval counts from its start value, 1 s
    std::vector<std::string> played;
    for (int k = 0; k < 5; ++k) {
        p.juese_gongji();
        played.push_back(FightWorld::attack_clip(p));
        // The task must have failed by the fourth command, which plays the last clip, and not only
        // when clip 0 comes round again.
        if (k == 3) {
            EXPECT_FALSE(w.room->renwu_wancheng) << "the wrap fails task 4";
        }
        if (k == 0) {
            // A command while the lock runs is ignored and keeps the interval's start.
            const float stamp = p.gongji_sudu_jiance0;
            // Holding the playing state lets the test compare objects: the same one after the
            // second command means that the clip was not restarted.
            auto state = p.dangqian_bofangqi;
            w.run(0.2f);
            p.juese_gongji();
            EXPECT_EQ(p.gongji_sudu_jiance0, stamp);
            EXPECT_EQ(p.dangqian_bofangqi.get(), state.get());
            // Together with the 0.2 s above this makes 1.1 s, the same spacing as in the other
            // rounds.
            w.run(0.9f);
        } else {
            w.run(1.1f); // past the interval, within a second of the lock's end
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"c@Combo 0", "c@Combo 1", "c@Combo 2", "c@Combo 3",
                                                "c@Combo 0"}));
    EXPECT_EQ(p.comb_int, 1);
    // The loop ended 1.1 s after the last attack began, so this makes 1.6 s, past the 0.5 s lock
    // plus 1 s. The index of 1 would have given Combo 1; the reset gives Combo 0.
    w.run(0.5f); // now more than lock + 1 s after the last attack began
    p.juese_gongji();
    EXPECT_EQ(FightWorld::attack_clip(p), "c@Combo 0");
}

// The values -21.5 and -22.5 enclose the depth at which a fallen unit dies. At the other end a
// monster at height 5 is brought down to 3, while one at 2 is left where it is.
TEST(Falls, HeightLimits) {
    struct Case {
        float height;
        bool dies;
        float height_after;
    };
    const Case cases[] = {
        {-21.5f, false, -21.5f}, {-22.5f, true, -22.5f}, {5, false, 3}, {2, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        FightWorld w;
        guaishuxing& m = w.fighter("monster", kMonsterKind, {0, c.height, 0});
        // With this task the list of kill times grows by one for each death, so its size shows
        // whether a unit that stays below the limit over several frames is killed again.
        w.room->dangqian_renwu = 2; // the room records every kill's time
        w.run(0.3f);
        EXPECT_EQ(m.siwang_bool, c.dies);
        EXPECT_EQ(w.room->xiaomie3_time.size(), c.dies ? 1u : 0u) << "a unit dies once";
        if (!c.dies) {
            EXPECT_FLOAT_EQ(m.object().position().y, c.height_after);
        }
    }
}

// The first input axis moves the player along x and the second along z. The diagonal input has
// length 1.41 but is brought to length 1, so the player covers 2 x 0.7071 = 1.41 on each axis and
// is no faster than when going straight.
TEST(PlayerMovement, TheInputMovesThePlayerOnBothGroundAxes) {
    FightWorld w;
    // The test writes the axes directly into this component, which takes the place of a real input
    // device.
    auto& input = w.world.create_object("input").add_component<data::input_shuxing>();
    guaishuxing& p = w.fighter("player", kPlayerKind, {0, 0, 0});
    w.settle();
    struct Case {
        platform::Vec2 axes;
        Vec3 direction;
    };
    const Case cases[] = {
        {{0, 1}, {0, 0, 1}}, {{1, 0}, {1, 0, 0}}, {{-1, -1}, {-0.7071f, 0, -0.7071f}}};
    for (const Case& c : cases) {
        input.fangxiang = c.axes;
        // The player is not put back between cases, so each one measures from where the last one
        // ended.
        const Vec3 from = p.object().position();
        w.run(0.5f);
        const Vec3 moved = p.object().position() - from;
        // Speed 4 for 0.5 s along the input's direction.
        EXPECT_NEAR(moved.x, 2 * c.direction.x, 0.15f);
        EXPECT_NEAR(moved.z, 2 * c.direction.z, 0.15f);
        EXPECT_NEAR(p.yuanshi_jiasudu.length(), 4, 1e-3f);
    }
    input.fangxiang = {0, 0};
    // Once the axes are released the speed must fall from 4 to 0 within 0.1 s.
    w.run(0.1f);
    EXPECT_NEAR(p.yuanshi_jiasudu.length(), 0, 1e-5f);
}

// The pet's reach is 3, so the limit is 6, and the two distances lie 0.1 on either side of it.
TEST(Pets, APetFartherThanTwiceItsReachIsPutAtThePlayer) {
    struct Case {
        float distance;
        bool put_at_player;
    };
    for (const Case& c : {Case{6.1f, true}, Case{5.9f, false}}) {
        SCOPED_TRACE(c.distance);
        FightWorld w;
        w.set_unit_row(51, {{2, "300"}, {3, "1"}, {4, "3"}, {6, "2"}, {8, "3"}, {12, "2"}});
        guaishuxing& p = w.fighter("player", kPlayerKind, {0, 0, 0});
        guaishuxing& pet = w.fighter("pet", 51, {0, 0, c.distance});
        // Frame times add up with rounding, so the loop below steps on until the clock is strictly
        // past 1 s. The distance is read after one further frame.
        w.run(1.0f);
        while (w.world.clock().now() <= 1.0f) w.world.step(0.02f);
        w.world.step(0.02f);
        const float d = (pet.object().position() - p.object().position()).length();
        if (c.put_at_player) {
            EXPECT_LT(d, 0.2f);
        } else {
            // The bound of 5 leaves a pet at 5.9 some room to come nearer by itself, yet rules out
            // that it was put at the player.
            EXPECT_GT(d, 5.0f);
        }
    }
}

} // namespace
