// The hub's attack dispatch: shot counts, spread and per-shot targets, group targets in sight,
// warned launches and the delayed release of a bullet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/LaunchRequest.h"
#include "combat/jiguang_shuxing.h"
#include "combat/lizi_shuxing.h"
#include "combat_fixture.h"
#include "data/Table.h"
#include "platform/fx/AreaIndicators.h"
#include "platform/math/MathUtil.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics3d/Collider3D.h"

namespace {

using combat_test::HubWorld;
using data::jingtougenzong;
using platform::Object;
using platform::Vec3;
using ObjectList = std::vector<platform::Handle<Object>>;

// The two points differ in height on purpose: the origin is at 1 and the aim at 0, so a test can
// tell whether a shot's aim was raised to the height it starts from.
constexpr Vec3 kOrigin{0, 1, 0};
constexpr Vec3 kAim{10, 0, 0};

// A monster-side body at `at`, on the layer the player's shots look for.
platform::Collider2D& monster_at(HubWorld& w, const char* name, Vec3 at) {
    Object& o = w.world.create_object(name);
    o.set_position(at);
    o.set_layer(jingtougenzong::lay_int_guai);
    return o.add_component<platform::CircleCollider2D>();
}

// The box is thin along x and 4 long along y and z, so it cuts lines of sight that run along x
// near its centre.
void wall_at(HubWorld& w, Vec3 at) {
    Object& o = w.world.create_object("wall");
    o.set_position(at);
    o.set_layer(jingtougenzong::lay_int_weiqiang);
    o.add_component<platform::BoxCollider>().size = {0.4f, 4, 4};
}

// Each call writes skill row 50 and then builds the type from it, so the attributes have to be in
// the table before buff_fuzhi_num runs.
combat::BuffRef shot_type(HubWorld& w, const std::map<int, float>& attrs) {
    w.set_skill(50, attrs);
    return w.hub->buff_fuzhi_num(50, {});
}

// Fires template 3 from kOrigin with damage 12 on the player's weapon layer. `group` goes in by
// reference because the hub adds the group targets it finds to the caller's list.
ObjectList fire(HubWorld& w, const combat::BuffRef& type, ObjectList& group,
                platform::Collider2D* target) {
    return w.hub->zidan_shanghai(*w.hub->zidan_yuzhiti[3], kOrigin, 12,
                                 jingtougenzong::lay_int_play_wuqi, nullptr, group, target, kAim,
                                 {}, type, {});
}

// The heading is the angle on the ground plane, measured from the x axis, with the height ignored.
// Shots start at x 0 and z 0, so an aim point's own x and z give the angle to compare with.
float heading_of(const Object& shot) {
    Vec3 f = shot.forward();
    return platform::atan2_deg(f.z, f.x);
}

TEST(AttackDispatch, SpreadAnglesAndPerShotTargetsForOneToFiveShots) {
    // Shot 0 goes straight ahead and the others fan out in pairs, one to each side, in steps of 30
    // degrees.
    EXPECT_EQ(jingtougenzong::sanshe_canshu(5), (std::vector<float>{0, -30, 30, -60, 60}));
    for (int n = 1; n <= 5; ++n) {
        // The units are created out of order so that the hub has to sort them itself. Distances
        // count from the aim point (10, 0, 0), not from the shooter: x 13 is 3 away, x 11 is 1
        // away, z 4 is 4 away and z -2 is 2 away.
        HubWorld w;
        // Four units around the target point, nearest first by distance 1 to 4.
        std::vector<platform::Collider2D*> units = {
            &monster_at(w, "d3", {13, 0, 0}), &monster_at(w, "d1", {11, 0, 0}),
            &monster_at(w, "d4", {10, 0, 4}), &monster_at(w, "d2", {10, 0, -2})};
        platform::Collider2D* by_distance[] = {units[1], units[3], units[0], units[2]};
        ObjectList group;
        // Attribute 35 holds the extra shots, so n - 1 gives n in total. The target passed in is
        // the nearest unit, which is why shot 1 goes on to the second nearest and no unit is aimed
        // at twice.
        ObjectList shots = fire(w, shot_type(w, {{35, float(n - 1)}}), group, units[1]);
        ASSERT_EQ(shots.size(), std::size_t(n)) << n << " shots";
        const std::vector<float> angles = jingtougenzong::sanshe_canshu(n);
        for (int i = 0; i < n; ++i) {
            const auto& z = *shots[std::size_t(i)]->get_component<combat::zidan_shuxing>();
            // Shot 0 keeps the target; shot i takes the (i+1)-th nearest, none past the fourth.
            platform::Collider2D* want = i == 0 ? units[1] : i < 4 ? by_distance[i] : nullptr;
            // A shot without a target flies along its spread angle; the bullet's own start
            // turns a shot with a target toward that target's centre.
            const float rad = angles[std::size_t(i)] * 3.14159265f / 180;
            // Only the last of five shots runs out of units. Its angle of 60 degrees puts the aim
            // at (25, 0, 43.3), 50 units out. That distance has to match the hub's, because the
            // stored aim point is compared as well as the heading.
            const Vec3 aim =
                want ? want->bounds().center : Vec3{50 * std::cos(rad), 0, 50 * std::sin(rad)};
            EXPECT_NEAR(heading_of(*shots[std::size_t(i)]), platform::atan2_deg(aim.z, aim.x),
                        0.01f)
                << n << " shots, shot " << i;
            EXPECT_NEAR(z.gongji_weizhi_v3.x, aim.x, 1e-3f);
            EXPECT_NEAR(z.gongji_weizhi_v3.z, aim.z, 1e-3f);
            EXPECT_EQ(z.gongji_weizhi_v3.y, kOrigin.y); // aim at the origin's height
            EXPECT_EQ(z.zidan_shanghai, 12);
            EXPECT_EQ(z.beigongji_danwei.get(), want) << n << " shots, shot " << i;
            EXPECT_TRUE(z.qunti_mubiao.empty());
        }
        EXPECT_TRUE(group.empty()); // no group targets asked for
    }
}

// Attribute 37 is the number of group targets wanted. Units already in the list count toward it
// and keep their place in front: asking for 2 with d3 held adds only d2. Asking for 5 gives three,
// since no more are in sight.
TEST(AttackDispatch, GroupTargetsAreTheNearestInSight) {
    struct Case {
        const char* what;
        float groups;
        bool prefilled; // the list already holds the unit at distance 3
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"none asked: list untouched", 0, true, {"d3"}},
        {"two nearest in sight, the walled one skipped", 2, false, {"d2", "d3"}},
        {"one already held, one added", 2, true, {"d3", "d2"}},
        {"more asked than found", 5, false, {"d2", "d3", "d4"}},
    };
    for (const Case& c : cases) {
        HubWorld w;
        monster_at(w, "d1", {9, 0, 0}); // nearest, but behind the wall
        // Sight is checked from the aim point at x 10, not from the shooter at x 0. The wall at
        // 9.5 stands between the aim and d1 at 9, but it would not be in the way of a line coming
        // from the shooter.
        wall_at(w, {9.5f, 0, 0});
        monster_at(w, "d2", {12, 0, 0});
        Object& d3 = monster_at(w, "d3", {10, 0, 3}).object();
        monster_at(w, "d4", {10, 0, -4});
        Object& player = w.world.create_object("player"); // not on the monster layer
        // At 0.5 from the aim point the player is closer than any monster, so only its layer keeps
        // it out of the list.
        player.set_position({10.5f, 0, 0});
        player.set_layer(jingtougenzong::lay_int_play);
        player.add_component<platform::CircleCollider2D>();
        ObjectList group;
        if (c.prefilled) group.push_back(&d3);
        ObjectList shots = fire(w, shot_type(w, {{37, c.groups}}), group, nullptr);
        ASSERT_EQ(shots.size(), 1u) << c.what;
        std::vector<std::string> names;
        for (const auto& h : group) names.push_back(h->name());
        EXPECT_EQ(names, std::vector<std::string>(c.expected.begin(), c.expected.end())) << c.what;
        // Shot 0 carries the list as it is now.
        EXPECT_EQ(shots[0]->get_component<combat::zidan_shuxing>()->qunti_mubiao.size(),
                  group.size());
    }
}

// The circle warning template: an indicator whose circle part is a child.
void add_circle_template(HubWorld& w) {
    // The list needs entries before slot 1 can be replaced; the plain decals just fill the slots.
    for (int i = 0; i < 4; ++i) w.hub->jianzhuyuzhiti.push_back(&w.world.create_template("decal"));
    Object& tpl = w.world.create_template("circle warning");
    Object& part = w.world.create_object("circle part", &tpl);
    tpl.add_component<platform::CircleIndicator>().circle = &part;
    w.hub->jianzhuyuzhiti[1] = &tpl;
}

// Attribute 68 is the size and attribute 69 the warning time. With 0.5 s a decal shows first and
// the bullet waits for it; with 0 there is no decal, yet the launch still waits for the next
// frame. In both cases no bullet exists when the call returns.
TEST(AttackDispatch, WarnedLaunchWithAndWithoutDelay) {
    struct Case {
        float time;
        bool follow;
    };
    for (const Case c : {Case{0.5f, false}, Case{0.5f, true}, Case{0, false}, Case{0, true}}) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << " follow " << c.follow);
        HubWorld w;
        add_circle_template(w);
        Object& holder = w.world.create_object("holder");
        // The holder stands away from the launch point (2, 1, 2), so the positions checked below
        // tell which of the two was used.
        holder.set_position({3, 0, 4});
        combat::LaunchRequest r;
        r.yuzhiti = w.hub->zidan_yuzhiti[2];
        r.chusheng_weizhi = {2, 1, 2};
        r.beigongji_danwei_v3 = kAim;
        r.layer = jingtougenzong::lay_int_guai_wuqi;
        r.zidan_leixing = shot_type(w, {{68, 2}, {69, c.time}});
        if (c.follow) r.gensui = &holder;
        w.hub->lizi_jiguang_zidan_shanghai(r, combat::kWarningCircle);

        auto decals = w.world.find_all<platform::CircleIndicator>();
        EXPECT_TRUE(w.world.find_all<combat::zidan_shuxing>().empty()); // nothing before the wait
        if (c.time > 0) {
            ASSERT_EQ(decals.size(), 1u);
            Object& decal = decals[0]->object();
            // The scale is a diameter: a radius of 2 + 1 = 3 gives 6. It is set on the child part,
            // not on the decal's root.
            EXPECT_EQ(decals[0]->circle->local_scale(), (Vec3{6, 6, 6})); // radius 2 + 1
            EXPECT_EQ(decals[0]->fill_progress(), 0);
            if (c.follow) {
                EXPECT_EQ(decal.parent(), &holder);
                EXPECT_EQ(decal.position(), holder.position());
            } else {
                // Without a holder the decal takes x and z from the launch point but lies at
                // height 0.1, close to the ground, instead of at the launch height 1.
                EXPECT_EQ(decal.position(), (Vec3{2, 0.1f, 2}));
            }
            w.world.step(0.25f);
            // After 0.25 of 0.5 s the fill is half way.
            EXPECT_NEAR(decals[0]->fill_progress(), 0.5f, 0.05f);
            EXPECT_TRUE(w.world.find_all<combat::zidan_shuxing>().empty());
            // The total is now 0.55 s, past the warning time but before the decal ends at 0.6 s.
            w.world.step(0.3f);
        } else {
            EXPECT_TRUE(decals.empty());
            w.world.step(0.02f); // the launch follows on the next frame
        }
        auto bullets = w.world.find_all<combat::zidan_shuxing>();
        ASSERT_EQ(bullets.size(), 1u);
        Object& b = bullets[0]->object();
        EXPECT_EQ(b.layer(), jingtougenzong::lay_int_guai_wuqi);
        const bool followed = c.follow && c.time > 0; // only a shown warning makes it follow
        EXPECT_EQ(b.parent(), followed ? &holder : nullptr);
        if (followed) {
            // A following bullet starts where the holder is when the wait ends, height included,
            // and not at the launch point from the request.
            EXPECT_EQ(b.position(), holder.position());
        }
        if (c.time > 0) {
            // The clock reaches 0.25 + 0.3 + 0.1 = 0.65 s here.
            w.world.step(0.1f); // the decal ends 0.1 s after its time
            EXPECT_TRUE(w.world.find_all<platform::CircleIndicator>().empty());
        }
    }
}

// Attribute 41 is the delay in seconds. The bullet exists from the start, but its script and its
// collider are both off, so it can neither move by its script nor touch anything until the release
// at 1 s. The checks fall at 0.5 and 1.1 s.
TEST(AttackDispatch, DelayedReleaseEnablesTheBulletOrSkipsADestroyedOne) {
    for (bool destroy_meanwhile : {false, true}) {
        SCOPED_TRACE(destroy_meanwhile ? "destroyed while waiting" : "kept");
        HubWorld w;
        Object& tpl = *w.hub->zidan_yuzhiti[4];
        // The collider is added to the template before the launch, so the spawned copy has one
        // that the release can switch on.
        tpl.add_component<platform::SphereCollider>();
        ObjectList group;
        Object* shot =
            w.hub->zidan_shanghai_dan(tpl, kOrigin, 5, jingtougenzong::lay_int_play_wuqi, nullptr,
                                      group, nullptr, kAim, {}, shot_type(w, {{41, 1}}), {});
        ASSERT_NE(shot, nullptr);
        // After the destroy, `shot`, `z` and `c` point at objects that are gone. The handle is the
        // one thing that may still be read then, which is why the two branches below differ.
        platform::Handle<Object> h = shot;
        auto* z = shot->get_component<combat::zidan_shuxing>();
        auto* c = shot->get_component<platform::Collider3D>();
        EXPECT_FALSE(z->enabled());
        EXPECT_FALSE(c->enabled());
        w.world.step(0.5f);
        EXPECT_FALSE(z->enabled());
        if (destroy_meanwhile) w.world.destroy(*shot);
        w.world.step(0.6f);
        if (destroy_meanwhile) {
            EXPECT_EQ(h.get(), nullptr);
        } else {
            EXPECT_TRUE(z->enabled());
            EXPECT_TRUE(c->enabled());
        }
    }
    HubWorld w; // no delay: live at once
    ObjectList group;
    Object* shot = w.hub->zidan_shanghai_dan(*w.hub->zidan_yuzhiti[4], kOrigin, 5, 14, nullptr,
                                             group, nullptr, kAim, {}, shot_type(w, {}), {});
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->get_component<combat::zidan_shuxing>()->enabled());
}

TEST(AttackDispatch, TableDrivenCastLaunchesTheRowsTemplateWithAMergedType) {
    HubWorld w;
    // Row 60 only names other rows. Attribute 83 gives 3, used both as the buff row and as the
    // template number, hence the name shot3 below. Attribute 84 gives 61, the type row that may be
    // merged in.
    w.set_skill(60, {{83, 3}, {84, 61}});
    w.set_skill(3, {{20, 100}, {6, 7}}); // buff row and template index
    w.set_skill(61, {{20, 0}, {35, 4}}); // chance 0: never merged in
    // Even a roll of 0 must not pass a chance of 0. If row 61 were merged after all, its attribute
    // 35 would bring four extra shots and the bullet count below would be 5.
    platform::Random::shared().force_ints({0});
    w.hub->jiaotu(60, {1, 1, 1}, kAim, jingtougenzong::lay_int_guai_wuqi);
    EXPECT_TRUE(w.world.find_all<combat::zidan_shuxing>().empty()); // no warning time: next frame
    w.world.step(0.02f);
    auto bullets = w.world.find_all<combat::zidan_shuxing>();
    ASSERT_EQ(bullets.size(), 1u); // the merged type has no extra shots
    const combat::zidan_shuxing& b = *bullets[0];
    EXPECT_EQ(b.object().name(), "shot3");
    EXPECT_EQ(b.object().layer(), jingtougenzong::lay_int_guai_wuqi);
    // A cast driven by the table has no attacker and no target, so both handles are empty and the
    // direct damage is 0; the effect comes from the attached buff.
    EXPECT_EQ(b.zidan_shanghai, 0);
    EXPECT_EQ(b.gongji_danwei.get(), nullptr);
    EXPECT_EQ(b.beigongji_danwei.get(), nullptr);
    ASSERT_EQ(b.buffshuju.size(), 1u);
    EXPECT_EQ(b.buffshuju[0]->zidan_num, 3);
    // The merged type carries the number 999 of its own, while the buff keeps the number 3 of its
    // row.
    EXPECT_EQ(b.zidan_leixing->zidan_num, 999);
    EXPECT_EQ(b.zidan_leixing->attr(20), 100);
    EXPECT_EQ(b.zidan_leixing->attr(35), 0);

    w.set_skill(62, {});
    // The cell is written as text straight into the string table. A value that is not a number has
    // to surface as a TableError instead of being taken for 0.
    w.hub->tables.jineng_shanghaishuxing_peibiao_str.rows[62][84] = "x";
    EXPECT_THROW(w.hub->jiaotu(62, {}, kAim, 15), data::TableError);
}

// One launch call serves beams, sprays and bullets, and the component found on the spawned object
// decides how it is set up. The same request is used twice here with only the template changed.
TEST(AttackDispatch, ParticlesAndLasersBySpawnedComponent) {
    HubWorld w;
    Object& beam = w.world.create_template("beam");
    beam.add_component<combat::jiguang_shuxing>();
    Object& spray = w.world.create_template("spray");
    auto& own = w.world.create_object("own", &spray).add_component<combat::lizi_shuxing>();
    // The child part has type 1 and the root part keeps the default 0, so a single spray shows
    // both rules: a part of type 0 takes its values from the launch, one of type 1 keeps its own.
    own.kaishi_jieshu_leixing = 1; // keeps the template's damage
    own.zidan_shanghai = 3;
    spray.add_component<combat::lizi_shuxing>();
    spray.add_component<platform::ParticleSystem>();
    Object& attacker = w.world.create_object("attacker");
    combat::LaunchRequest r;
    r.chusheng_weizhi = {1, 1, 1};
    r.beigongji_danwei_v3 = {1, 5, 6};
    r.zidanshanghai = 40;
    r.gongji_danwei = &attacker;
    // Attribute 3 is the laser's life, 6 the particles' damage, 50 the time between their hits and
    // 68 the size. Damage 40 in the request matters only to the laser.
    r.zidan_leixing = shot_type(w, {{3, 2}, {6, 7.5f}, {50, 0.4f}, {68, 2}});

    r.yuzhiti = &beam;
    ObjectList lasers = w.hub->lizi_jiguang_zidan_shanghai(r);
    ASSERT_EQ(lasers.size(), 1u);
    auto* laser = lasers[0]->get_component<combat::jiguang_shuxing>();
    EXPECT_EQ(laser->zidan_shanghai, 10); // a quarter of 40 per hit
    EXPECT_EQ(laser->gongji_danwei.get(), &attacker);
    ASSERT_NE(laser->kong.get(), nullptr);
    EXPECT_EQ(laser->kong->parent(), lasers[0].get());
    // The point lies 10 ahead on the laser's own forward axis, whatever the distance to the aim,
    // which is only 5 away on the ground.
    EXPECT_EQ(laser->kong->local_position(), (Vec3{0, 0, 10}));
    // From (1, 1, 1) to (1, 5, 6) the offset is (0, 4, 5). Dropping the height leaves (0, 0, 5),
    // so the laser stays level and looks straight along z.
    EXPECT_NEAR(lasers[0]->forward().z, 1, 1e-5f); // facing the aim on the ground plane

    r.yuzhiti = &spray;
    ObjectList sprays = w.hub->lizi_jiguang_zidan_shanghai(r);
    ASSERT_EQ(sprays.size(), 1u);
    // The size attribute is added to 1, so 2 gives a scale of 3.
    EXPECT_EQ(sprays[0]->local_scale(), (Vec3{3, 3, 3}));
    auto parts = sprays[0]->get_components_in_children<combat::lizi_shuxing>();
    ASSERT_EQ(parts.size(), 2u);
    for (const auto* p : parts) {
        // The attacker is set on both parts, even on the one that keeps its own damage.
        EXPECT_EQ(p->gongjidanwei.get(), &attacker);
        if (p->kaishi_jieshu_leixing == 0) {
            // 7.5 lies halfway and goes to the even 8; 6.5 would become 6.
            EXPECT_EQ(p->zidan_shanghai, 8); // attribute 6 converted, halves to even
            EXPECT_FLOAT_EQ(p->zidan_jiange, 0.4f);
            EXPECT_EQ(p->zidan_leixing, r.zidan_leixing);
        } else {
            EXPECT_EQ(p->zidan_shanghai, 3);
            EXPECT_EQ(p->zidan_leixing, nullptr);
        }
    }
    // The laser lives attribute 3 seconds, the particles their duration (5 s) + 3.
    w.world.step(2.05f);
    EXPECT_EQ(lasers[0].get(), nullptr);
    ASSERT_NE(sprays[0].get(), nullptr);
    // The clock reads 2.05 + 6 = 8.05 s, just past the spray's 5 + 3 = 8 s.
    w.world.step(6);
    EXPECT_EQ(sprays[0].get(), nullptr);
}

TEST(AttackDispatch, TemplatesWithoutABulletSpawnNothingAndLayerRules) {
    HubWorld w;
    Object& empty = w.world.create_template("no bullet");
    combat::LaunchRequest r;
    r.yuzhiti = &empty;
    r.zidan_leixing = shot_type(w, {});
    // A template with none of the known components is no error: the list version returns an empty
    // list and the single version returns null.
    EXPECT_TRUE(w.hub->lizi_jiguang_zidan_shanghai(r).empty());
    ObjectList group;
    EXPECT_EQ(w.hub->zidan_shanghai_dan(empty, kOrigin, 1, 14, nullptr, group, nullptr, kAim, {},
                                        r.zidan_leixing, {}),
              nullptr);
    EXPECT_TRUE(w.world.find_all<combat::zidan_shuxing>().empty());

    // A weapon layer leads to the layer of the units it may hurt, so the monsters' weapons look
    // for the player's side and the player's weapons for the monsters. With 2 as second argument,
    // the monsters' body layer is also accepted and leads to the player's side.
    EXPECT_EQ(jingtougenzong::diwo_layer(jingtougenzong::lay_int_guai_wuqi, 0),
              jingtougenzong::lay_play);
    EXPECT_EQ(jingtougenzong::diwo_layer(jingtougenzong::lay_int_play_wuqi, 0),
              jingtougenzong::lay_guai);
    EXPECT_EQ(jingtougenzong::diwo_layer(jingtougenzong::lay_int_guai, 2),
              jingtougenzong::lay_play);
    // Only the monsters' weapon layer gives 0 here. A layer that is no weapon layer, such as 0,
    // falls to 1, the same as the player's weapons.
    EXPECT_EQ(jingtougenzong::wuqi_lay(jingtougenzong::lay_int_guai_wuqi), 0);
    EXPECT_EQ(jingtougenzong::wuqi_lay(jingtougenzong::lay_int_play_wuqi), 1);
    EXPECT_EQ(jingtougenzong::wuqi_lay(0), 1);
    // 1 and 2 pick the y and z axes, and a number outside the range, such as 7, falls back to x.
    EXPECT_EQ(jingtougenzong::direction_cap(1), (Vec3{0, 1, 0}));
    EXPECT_EQ(jingtougenzong::direction_cap(2), (Vec3{0, 0, 1}));
    EXPECT_EQ(jingtougenzong::direction_cap(7), (Vec3{1, 0, 0}));
}

} // namespace
