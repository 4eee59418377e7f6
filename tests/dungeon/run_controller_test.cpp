// The run controller: wave end and auto-aggro by the room's state, a room whose last monster
// dies completing in that same frame, the level's chapter, sub-level and monster pool, and the
// player's creation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "room_fixture.h"

namespace {

using dungeon_test::kFrame;
using dungeon_test::RoomWorld;

/// Kills one unit in the next fixed step once armed, as a bullet's contact does.
class KillInFixedStep : public platform::Component {
    PLATFORM_COMPONENT(KillInFixedStep)
public:
    platform::Handle<combat::guaishuxing> victim;
    bool armed = false;
    bool killed = false;
    void fixed_update() override {
        if (!armed || killed || !victim) return;
        killed = true;
        victim->guai_siwang(nullptr, false, {});
    }
};

// A fighting room (grade 0) with its grid built, the player, and `live` monsters in the list.
struct FightWorld : RoomWorld {
    explicit FightWorld(int live) {
        hero = &player();
        frames(1);
        until_ready();
        room->wancheng_bool = 1;
        room->chuguai_cishu = 2;
        for (int i = 0; i < live; ++i) {
            combat::guaishuxing& m = bare_unit("Monster", combat::kSideMonster);
            room->guaizong.push_back(&m.object());
        }
    }
    combat::guaishuxing* hero = nullptr;
    /// Monsters of the list whose target is the player's collider.
    int aggroed() const {
        int n = 0;
        for (const auto& o : room->guaizong)
            if (o && o->get_component<combat::guaishuxing>()->mubiao_tra.get() == hero->col.get())
                ++n;
        return n;
    }
};

TEST(RunController, WaveEndAndAggroFollowTheRoomState) {
    struct Case {
        const char* name;
        int fighting; // wancheng_bool
        bool spawning;
        int live;
        int waves_left;
        bool aggro_due; // more than zidong_genzong since the last aggro
        bool expect_next_wave, expect_cleared, expect_aggro;
    };
    const Case cases[] = {
        {"empty fighting room starts the next wave", 1, false, 0, 2, true, true, false, false},
        {"empty room after the third wave clears", 1, false, 0, 0, true, false, true, false},
        {"still landing: no wave end", 1, true, 0, 2, true, false, false, false},
        {"still landing: no aggro", 1, true, 3, 2, true, false, false, false},
        {"monsters alive, aggro due", 1, false, 3, 2, true, false, false, true},
        {"monsters alive, aggro not due", 1, false, 3, 2, false, false, false, false},
        {"idle room does nothing", 0, false, 0, 3, true, false, false, false},
        {"cleared room does nothing", 2, false, 0, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightWorld w(c.live);
        dungeon::changjing_kaishi& run = *w.hub->changjing;
        const float now = w.world.clock().now();
        run.zidong_genzong0 = c.aggro_due ? now - 5.1f : now - 4;
        w.room->wancheng_bool = c.fighting;
        w.room->chuguai_zhong = c.spawning;
        w.room->chuguai_cishu = c.waves_left;
        w.room->shanghai_zonghe = 1; // filed with the store only by a clearing
        w.frames(1);
        EXPECT_EQ(w.room->chuguai_cishu, c.expect_next_wave ? c.waves_left - 1 : c.waves_left);
        if (c.expect_next_wave) {
            EXPECT_TRUE(w.room->chuguai_zhong); // the wave is landing
        }
        EXPECT_EQ(w.store->rshang_fen, c.expect_cleared ? 1 : 0);
        EXPECT_EQ(w.aggroed(), c.expect_aggro ? 1 : 0);
    }
}

TEST(RunController, AggroAtMostOncePerPeriodAndNoneWhilePaused) {
    FightWorld w(4);
    auto count_and_reset = [&] {
        int n = w.aggroed();
        for (const auto& o : w.room->guaizong)
            o->get_component<combat::guaishuxing>()->mubiao_tra = {};
        return n;
    };
    w.hub->changjing->zidong_genzong0 = w.world.clock().now();
    int total = 0;
    for (int i = 0; i < 60 * 12; ++i) { // 12 s
        w.frames(1);
        total += count_and_reset();
    }
    EXPECT_EQ(total, 2); // after 5 s and after 10 s
    w.world.clock().set_time_scale(0);
    for (int i = 0; i < 60 * 12; ++i) {
        w.frames(1);
        total += count_and_reset();
    }
    EXPECT_EQ(total, 2);
}

TEST(RunController, RoomWhoseLastMonsterDiesCompletesInThatFrame) {
    for (bool last_wave : {true, false}) {
        SCOPED_TRACE(last_wave ? "third wave" : "second wave");
        FightWorld w(0);
        combat::guaishuxing& m = w.bare_unit("LastMonster", combat::kSideMonster);
        w.room->guaizong.push_back(&m.object());
        w.room->chuguai_cishu = last_wave ? 0 : 1;
        dungeon::changjing_kaishi& run = *w.hub->changjing;
        run.ints_tubian = {3};
        run.rongyan_time0 = -100; // its period has long passed
        auto& killer = w.world.create_object("Killer").add_component<KillInFixedStep>();
        killer.victim = &m;
        w.frames(1);
        EXPECT_FLOAT_EQ(run.rongyan_time0, w.world.clock().now()); // fired while fighting
        run.rongyan_time0 = -100;
        EXPECT_EQ(w.room->wancheng_bool, 1);
        killer.armed = true;
        w.frames(1); // the kill and the run controller's step in one frame
        EXPECT_TRUE(killer.killed);
        EXPECT_TRUE(w.room->guaizong.empty());
        if (last_wave) {
            EXPECT_EQ(w.room->wancheng_bool, 2);
            EXPECT_EQ(w.room->fangjian_leixing, 0);
            EXPECT_FLOAT_EQ(run.rongyan_time0, -100); // a cleared room fires no mutation
        } else {
            EXPECT_EQ(w.room->wancheng_bool, 1);
            EXPECT_EQ(w.room->chuguai_cishu, 0); // the third wave started in that frame
            EXPECT_FLOAT_EQ(run.rongyan_time0, w.world.clock().now());
        }
    }
}

TEST(RunController, TimedMutationTakenLateFiresInTheFirstFightingFrame) {
    FightWorld w(2);
    dungeon::changjing_kaishi& run = *w.hub->changjing;
    w.frames(30);
    EXPECT_FLOAT_EQ(run.daofeng_time0, 0);         // not active: keeps its old time
    for (int i = 0; i < 60 * 10; ++i) w.frames(1); // past its 10 s period
    run.ints_tubian.push_back(26);
    w.frames(1);
    EXPECT_FLOAT_EQ(run.daofeng_time0, w.world.clock().now());
    const float fired = run.daofeng_time0;
    w.frames(60);
    EXPECT_FLOAT_EQ(run.daofeng_time0, fired); // not again before 10 s
}

TEST(RunController, LevelPoolByChapterAndSubLevel) {
    struct Case {
        int level, chapter, sub;
        int first_a, count_a, count_b, count_c;
    };
    const Case cases[] = {
        {1, 0, 0, 50, 1000, 100, 10},  // steps 1, 10, 100
        {16, 3, 3, 122, 13, 13, 1000}, // steps 82, 79, 1
        {17, 4, 0, 146, 10, 10, 1},    // steps 101, 110 and 0: band C once
        {40, 4, 0, 146, 10, 10, 1},    // clamped to level 17
        {0, 0, 0, 50, 1000, 100, 10},  // below 1: level 1
        {-2147483647 - 1, 0, 0, 50, 1000, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        combat_test::HubWorld w;
        w.hub->shezhi_cundang->guanka_int = c.level;
        dungeon::changjing_kaishi& run = *w.hub->changjing;
        run.guai_haoma = {7};
        run.guanka_guai();
        EXPECT_EQ(run.daguanka, c.chapter);
        EXPECT_EQ(run.xiaoguanka, c.sub);
        std::map<int, int> counts;
        for (int id : run.guai_haoma) ++counts[id];
        ASSERT_EQ(counts.size(), 24u);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(counts[c.first_a + k], c.count_a);
            EXPECT_EQ(counts[c.first_a + 8 + k], c.count_b);
            EXPECT_EQ(counts[c.first_a + 16 + k], c.count_c);
        }
        EXPECT_EQ(run.guai_haoma.size(), 8u * (c.count_a + c.count_b + c.count_c));
        // i = 0 appends band A, then B, then C.
        for (int k = 0; k < 24; ++k) EXPECT_EQ(run.guai_haoma[k], c.first_a + k);
    }
}

TEST(RunController, CreatingThePlayerReplacesTheOldOneAboveThePoint) {
    RoomWorld w(0);
    platform::Object& hero = w.world.create_template("Hero");
    hero.add_component<combat::guaishuxing>().guai_leixing = 9;
    w.hub->npcyuzhiti = {&hero};
    combat::guaishuxing& old = w.player();
    platform::Handle<platform::Object> old_object = &old.object();
    platform::Object& made = w.hub->changjing->chuangjian_juese({4, 0, -3});
    EXPECT_FALSE(old_object);
    EXPECT_EQ(made.position(), (platform::Vec3{4, 2, -3}));
    EXPECT_EQ(w.paths->cine->follow.get(), &made);
    // Without a follow camera nothing is touched.
    w.paths->cine = nullptr;
    EXPECT_THROW(w.hub->changjing->chuangjian_juese({0, 0, 0}), platform::SlotError);
    EXPECT_TRUE(platform::Handle<platform::Object>(&made));
}

} // namespace
