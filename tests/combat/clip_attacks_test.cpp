// Attacks driven by clip events: each attack kind's clip, with the events its name gives it,
// moves the unit, switches its weapon and hands shots to the dispatch at the clip's event times.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/guai_gongji_wuqi.h"
#include "fight_fixture.h"
#include "platform/anim/ClipNameEvents.h"

namespace {

using combat::guaishuxing;
using combat_test::clip;
using combat_test::FightWorld;
using combat_test::kMonsterKind;
using combat_test::kPlayerKind;
using platform::Object;
using platform::Vec3;

/// An attack clip whose events come from its name, as the clip loader derives them.
platform::ClipEntry named_clip(const std::string& name, float length) {
    return clip(name, length, platform::attack_events_from_name(name, length));
}

/// A monster with a main-hand weapon half a unit ahead and its muzzle a unit further.
struct Armed {
    guaishuxing* unit = nullptr;
    combat::guai_gongji_wuqi* weapon = nullptr;
};

Armed armed_monster(FightWorld& w) {
    // Ranged release: template 3, type row 60, no buff row.
    w.set_unit_row(kMonsterKind, {{1, "10"},
                                  {2, "500"},
                                  {3, "1"},
                                  {4, "2"},
                                  {6, "2"},
                                  {7, "4"},
                                  {8, "10"},
                                  {9, "5"},
                                  {12, "0"},
                                  {50, "3"},
                                  {51, "60"}});
    w.set_skill(60, {{2, 10}, {3, 2}, {20, 100}});
    w.set_skill(98, {{2, 10}, {3, 10}, {20, 100}}); // outlives the clip
    while (w.hub->zidan_yuzhiti.size() < 60) {
        Object& shot =
            w.world.create_template("shot" + std::to_string(w.hub->zidan_yuzhiti.size()));
        shot.add_component<combat::zidan_shuxing>();
        w.hub->zidan_yuzhiti.push_back(&shot);
    }
    Armed a;
    a.unit = &w.fighter("monster", kMonsterKind, {0, 0, 0});
    Object& weapon = w.world.create_object("weapon", &a.unit->object());
    weapon.set_local_position({0, 0, 0.5f});
    weapon.add_component<platform::CapsuleCollider>().radius = 0.2f;
    a.weapon = &weapon.add_component<combat::guai_gongji_wuqi>();
    Object& muzzle = w.world.create_object("muzzle", &weapon);
    muzzle.set_local_position({0, 0, 1});
    a.weapon->yuancheng_weizhi = &muzzle;
    a.unit->object().get_component<platform::PathAgent>()->set_enabled(false);
    return a;
}

/// Shots the dispatch spawned for `u`.
int shots_of(FightWorld& w, const guaishuxing& u) {
    int n = 0;
    for (Object* o : w.world.roots())
        if (auto* z = o->get_component<combat::zidan_shuxing>();
            z && !o->is_template() && z->gongji_danwei.get() == &u.object())
            ++n;
    return n;
}

/// One observable phase of an attack: the seconds after the start at which it begins and ends
/// (-1: never within the run).
struct Phase {
    const char* name;
    std::function<bool()> holds;
    float from, to;
};

/// Steps 0.02 s frames for `seconds` and checks when each phase begins and ends.
void expect_phases(FightWorld& w, float seconds, const std::vector<Phase>& phases) {
    std::vector<float> began(phases.size(), -1), ended(phases.size(), -1);
    const float start = w.world.clock().now();
    for (int f = 0; f < static_cast<int>(seconds / 0.02f); ++f) {
        w.world.step(0.02f);
        const float t = w.world.clock().now() - start;
        for (std::size_t i = 0; i < phases.size(); ++i) {
            const bool on = phases[i].holds();
            if (on && began[i] < 0) began[i] = t;
            if (!on && began[i] >= 0 && ended[i] < 0) ended[i] = t;
        }
    }
    for (std::size_t i = 0; i < phases.size(); ++i) {
        SCOPED_TRACE(phases[i].name);
        // An event fires in the frame that crosses its time.
        EXPECT_NEAR(began[i], phases[i].from, 0.03f);
        EXPECT_NEAR(ended[i], phases[i].to, 0.03f);
    }
}

// The clips play at entry speed 0.5 (a monster's attack list) x state speed 1 / I (I = 1) x
// layer speed 1: an event at fraction f of a clip of length 1 fires 2 f seconds after the start.

TEST(ClipAttacks, MeleeSwingSwitchesTheWeaponBetweenItsEvents) {
    FightWorld w;
    Armed a = armed_monster(w);
    a.unit->donghua_attack = {named_clip("m@Left Attack", 1)};
    w.settle();
    a.unit->jinzhan_gongji();
    auto capsule = [&] { return a.weapon->cap && a.weapon->cap->enabled(); };
    EXPECT_FALSE(capsule());
    EXPECT_NEAR(a.unit->gongji_kaishi_yanchi_time, 2, 1e-5f); // length x I / entry speed
    expect_phases(w, 2.2f,
                  {{"hit capsule live (0.25 to 0.75)", capsule, 0.5f, 1.5f},
                   {"attack lock", [&] { return a.unit->gongji_kaishi(); }, 0.02f, 2.02f}});
}

TEST(ClipAttacks, RangedShotWindsUpThenLeavesTheMuzzle) {
    FightWorld w;
    Armed a = armed_monster(w);
    a.unit->donghua_projectile = {named_clip("m@Projectile Attack", 1)};
    w.settle();
    a.unit->yuancheng_gongji();
    expect_phases(w, 2.2f,
                  {{"wind-up (0 to 0.5)", [&] { return a.unit->yuancheng_kaishi_; }, 0.02f, 1.0f},
                   {"shot out (0.5)", [&] { return shots_of(w, *a.unit) == 1; }, 1.0f, -1}});
    for (Object* o : w.world.roots())
        if (auto* z = o->get_component<combat::zidan_shuxing>(); z && !o->is_template()) {
            EXPECT_NEAR(z->gongji_weizhi_v3.x, 0, 1e-3f) << "aimed along the weapon";
            EXPECT_GT(z->gongji_weizhi_v3.z, 1.5f);
            EXPECT_NEAR(z->gongji_weizhi_v3.y, 0, 1e-3f) << "levelled at the body's height";
        }
}

TEST(ClipAttacks, PounceAndJumpDashBetweenTheirEvents) {
    struct Case {
        const char* clip;
        float dash;
        float from, to;
    };
    // Pounce: _Pounce_zhong 0.2, _Pounce_jieshu 0.7; jump: _jump_zhong 0.15, _jump_jieshu 0.5.
    for (const Case& c : {Case{"r@Pounce", 9, 0.4f, 1.4f}, Case{"b@Jump Attack", 12, 0.3f, 1.0f}}) {
        SCOPED_TRACE(c.clip);
        FightWorld w;
        Armed a = armed_monster(w);
        a.unit->donghua_attack_pounce = {named_clip(c.clip, 1)};
        w.settle();
        a.unit->pounce_gongji();
        guaishuxing& u = *a.unit;
        auto* agent = u.object().get_component<platform::PathAgent>();
        expect_phases(
            w, 2.2f,
            {{"dash", [&] { return u.chongfeng_jiasudu == c.dash; }, c.from, c.to},
             {"path movement off", [&] { return !agent->settings().can_move; }, c.from, c.to},
             {"dash along the forward",
              [&] { return (u.pounce - u.object().forward()).length() < 1e-4f; }, c.from, c.to}});
    }
}

TEST(ClipAttacks, SpinHitsOnceAndSpeedsUpFromItsSecondSecond) {
    FightWorld w;
    Armed a = armed_monster(w);
    guaishuxing& u = *a.unit;
    guaishuxing& p = w.fighter("player", kPlayerKind, {20, 0, 0});
    // Two spin starts (the second 1.2 s in), a middle step at 1.6 s and the end at 2 s.
    u.donghua_attack_pounce = {clip("k@Spin", 1,
                                    {{0.01f, "_spin_kaishi", {}},
                                     {0.6f, "_spin_kaishi", {}},
                                     {0.8f, "_spin_zhong", {}},
                                     {1.0f, "_spin_jieshu", {}}})};
    w.settle();
    u.mubiao_tra = p.col;
    u.zhuizong_time0 = w.world.clock().now();
    u.pounce_gongji();
    auto* agent = u.object().get_component<platform::PathAgent>();
    expect_phases(w, 2.4f,
                  {{"one spin shot", [&] { return shots_of(w, u) == 1; }, 0.04f, -1},
                   {"lock of 4 s", [&] { return u.gongji_kaishi_yanchi_time == 4; }, 0.02f, -1},
                   {"rolling and faster",
                    [&] { return u.fangun_bool && u.xuanzhuan_gongji1 == 0.5f; }, 1.2f, 2.0f},
                   {"heading 4 beyond the target until the end restores the stop mode",
                    [&] {
                        return agent->has_destination &&
                               (agent->destination - Vec3{24, 0, 0}).length() < 1e-3f &&
                               agent->settings().close_mode ==
                                   platform::CloseToDestination::ContinueToExactPoint;
                    },
                    1.6f, 2.0f}});
    EXPECT_EQ(shots_of(w, u), 1) << "the spin's hit comes once per clip play";
}

TEST(ClipAttacks, EventsWithoutReceiversDoNothing) {
    FightWorld w;
    Armed a = armed_monster(w);
    guaishuxing& u = *a.unit;
    u.donghua_attack = {
        clip("m@Still", 1,
             {{0, "_Pounce_kaishi", {}}, {0.1f, "_jump_kaishi", {}}, {0.2f, "_Smash_jieshu", {}}})};
    w.settle();
    u.jinzhan_gongji();
    const Vec3 at = u.object().position();
    w.run(2.2f);
    EXPECT_EQ(u.chongfeng_jiasudu, 1);
    EXPECT_EQ(u.pounce, Vec3{});
    EXPECT_EQ(u.object().position(), at);
    EXPECT_EQ(shots_of(w, u), 0);
    EXPECT_FALSE(a.weapon->cap->enabled());
}

} // namespace
