// Bullets: damage falloff over hops and the roll rebound, group hops, wall hits of piercing and
// non-piercing bullets, the re-hit interval through real contacts, the contact gates, the
// delayed release, flight and homing, and the second launch sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects_fixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/MathUtil.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Collider3D.h"

namespace {

using combat_test::lost;
using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

// The layer of the player's shots, and the one that a monster's bullet is moved to when a roll
// throws it back.
constexpr int kShotLayer = jingtougenzong::lay_int_play_wuqi;

// The effects world with the type records and bullets of these tests.
struct BulletWorld : combat_test::EffectsWorld {
    // A type record from skill row 50 with the given attributes and wall-rebound options.
    combat::BuffRef type(std::map<int, float> attrs, const std::string& options = "0") {
        if (!attrs.count(3)) attrs[3] = 10; // a life long enough for the test
        set_skill(50, attrs);
        combat::BuffRef t = hub->buff_fuzhi_num(50, {});
        // Replaces the text that was built from attribute 62, so that a case can state its wall
        // options directly.
        t->jiti_str[0] = options;
        return t;
    }

    // A live bullet as the dispatch leaves one: kinematic 2D body, trigger circle, 3D sphere,
    // facing +x, initialised.
    combat::zidan_shuxing& bullet(Vec3 at, const combat::BuffRef& t, float damage = 10,
                                  int layer = kShotLayer) {
        Object& o = world.create_object("bullet");
        o.set_position(at);
        o.look_along({1, 0, 0});
        o.set_layer(layer);
        o.add_component<platform::Rigidbody2D>().settings.body_type = platform::BodyKind::Kinematic;
        o.add_component<platform::CircleCollider2D>().radius = 0.3f;
        o.add_component<platform::SphereCollider>().radius = 0.3f;
        auto& z = o.add_component<combat::zidan_shuxing>();
        z.zidan_leixing = t;
        z.zidan_shanghai = damage;
        z.gongji_weizhi_v3 = at + Vec3{10, 0, 0};
        // Comes last, because it takes values such as the speed from the type record, which has to
        // be set by then.
        z.chushihua();
        return z;
    }

    combat::guaishuxing& monster(const std::string& name, Vec3 at) { return unit(name, at); }
};

// Each hop takes a fifth of the starting damage, not of what is left: 10, 8, 6, 4, where a
// repeated cut of 20 percent would give 6.4 after two hops. A rebound of 0.5 raises damage and
// speed by half, so 10 becomes 15 and 6 becomes 9.
TEST(Bullets, DamageFallsOffOverHopsAndGrowsByTheRollRebound) {
    struct Case {
        int hops;
        float rebound; // < 0: no roll rebound
        float damage;
    };
    for (const Case c :
         {Case{0, -1, 10}, Case{1, -1, 8}, Case{2, -1, 6}, Case{3, -1, 4}, Case{0, 0.5f, 15}}) {
        SCOPED_TRACE(testing::Message() << "hops " << c.hops << " rebound " << c.rebound);
        BulletWorld w;
        combat::guaishuxing& target = w.monster("target", {3, 1, 0});
        // A roll turns back only a monster's bullet, so the rebound case starts on the monsters'
        // weapon layer. After the rebound it counts as a player's shot when it meets the monster.
        const int layer = c.rebound >= 0 ? jingtougenzong::lay_int_guai_wuqi : kShotLayer;
        combat::zidan_shuxing& z = w.bullet({0, 1, 0}, w.type({{2, 6}}), 10, layer);
        z.shanghai_shuaijian = c.hops;
        if (c.rebound >= 0) {
            z.fantan(c.rebound);
            EXPECT_EQ(z.object().layer(), kShotLayer);
            EXPECT_FLOAT_EQ(z.speed, 6 * (1 + c.rebound));
            z.fantan(2); // only the first roll acts
            EXPECT_FLOAT_EQ(z.speed, 6 * (1 + c.rebound));
            EXPECT_FLOAT_EQ(z.shanghai_bili_, c.rebound);
        }
        z.chufa(*target.col);
        EXPECT_FLOAT_EQ(lost(target), c.damage);
        EXPECT_TRUE(z.collided); // neither piercing nor hopping: it dies on the unit
        EXPECT_FALSE(z.enabled());
    }
}

// On a player's shot the roll changes neither layer, speed nor course, but it still sets
// fantan_bool. That flag alone blocks the second call, even though the bullet is on the monsters'
// layer by then.
TEST(Bullets, RollReboundOfAPlayerShotKeepsItsCourseAndUsesTheOnlyChance) {
    BulletWorld w;
    combat::zidan_shuxing& z = w.bullet({0, 1, 0}, w.type({{2, 6}}));
    const platform::Quat before = z.object().rotation();
    z.fantan(0.5f);
    EXPECT_TRUE(z.fantan_bool);
    EXPECT_EQ(z.object().layer(), kShotLayer);
    EXPECT_FLOAT_EQ(z.speed, 6);
    EXPECT_FLOAT_EQ(z.shanghai_bili_, 0);
    EXPECT_EQ(z.object().rotation(), before);
    z.object().set_layer(jingtougenzong::lay_int_guai_wuqi);
    z.fantan(0.5f); // a later roll cannot rebound it
    EXPECT_EQ(z.object().layer(), jingtougenzong::lay_int_guai_wuqi);
}

// The group list holds the units still to be hit. A hit on the current target removes it, makes
// the next one the target, turns on homing and raises the hop count, so a loses 10 and b only 8.
// When the list has run out, the bullet dies on that hit.
TEST(Bullets, GroupHopsHitTheCurrentTargetThenRetargetAndDieOnTheLast) {
    BulletWorld w;
    combat::guaishuxing& a = w.monster("a", {3, 1, 0});
    combat::guaishuxing& b = w.monster("b", {6, 1, 3});
    combat::zidan_shuxing& z = w.bullet({0, 1, 0}, w.type({{2, 6}, {3, 7}}));
    z.beigongji_danwei = a.col;
    // The current target has to be in the list as well, since its own hit is what takes it out.
    z.qunti_mubiao = {&a.object(), &b.object()};

    z.chufa(*b.col); // not the current target: no damage, not remembered
    EXPECT_FLOAT_EQ(lost(b), 0);
    // If this early touch were remembered, b could not be hit when its turn comes.
    EXPECT_TRUE(z.beigongji_mubiao.empty());

    z.chufa(*a.col);
    EXPECT_FLOAT_EQ(lost(a), 10);
    ASSERT_EQ(z.qunti_mubiao.size(), 1u);
    EXPECT_EQ(z.qunti_mubiao[0].get(), &b.object());
    EXPECT_EQ(z.beigongji_danwei.get(), b.col.get());
    EXPECT_FLOAT_EQ(z.zhuizong_time, 7); // homing for the bullet's life
    EXPECT_EQ(z.shanghai_shuaijian, 1);
    EXPECT_FALSE(z.collided);
    EXPECT_TRUE(z.enabled());

    z.chufa(*b.col);
    EXPECT_FLOAT_EQ(lost(b), 8);
    EXPECT_TRUE(z.collided);
    EXPECT_FALSE(z.enabled());
}

// Piercing decides whether the bullet itself outlives the wall, and the options decide what
// happens there: the rebound turns it, and the split leaves a copy flying after a bullet that
// dies. The blast of the carried record goes off in all four cases.
TEST(Bullets, WallHitsOfPiercingAndNonPiercingBullets) {
    struct Case {
        const char* what;
        float piercing;
        std::string options;
        int split;
        bool survives;
        bool split_copy;
        bool rebounds;
    };
    const Case cases[] = {
        {"non-piercing, rebound and split: the copy flies on", 0, "0&1&2", 1, false, true, true},
        {"non-piercing without options dies", 0, "0", 1, false, false, false},
        {"piercing rebounds and flies on", 1, "0&1", 0, true, false, true},
        {"piercing without the rebound option flies straight on", 1, "0", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletWorld w;
        Object& wall = w.world.create_object("wall");
        wall.set_position({5, 0, 0});
        wall.set_layer(jingtougenzong::lay_int_weiqiang);
        // The wall is 0.4 thick around x 5, so its near face lies at x 4.8, where the contact is
        // expected.
        wall.add_component<platform::BoxCollider2D>().size = {0.4f, 8};
        // About 1.5 from the contact point, and so inside the blast size of 2 given by attribute
        // 9.
        combat::guaishuxing& near = w.monster("near wall", {4.6f, 1, 1.5f});
        w.set_skill(70, {{6, 20}, {9, 2}, {20, 100}}); // the wall blast of a carried record
        combat::zidan_shuxing& z = w.bullet(
            {0, 1, 0}, w.type({{2, 6}, {48, c.piercing}, {63, float(c.split)}}, c.options));
        // The second record is empty and must be passed over; the unit still loses exactly the 20
        // of the first.
        z.buffshuju = {w.hub->buff_fuzhi_num(70, {}), w.hub->buff_fuzhi_num(0, {})};
        // The bullet is set up at x 0 and only then moved to the wall. That lets the check of
        // startPos below show that a rebound starts a new course at 4.6.
        z.object().set_position({4.6f, 1, 0});
        z.object().look_along({1, 0, 1}); // toward the wall at 45 degrees

        // Called by hand, so that exactly one contact is handled and no flight happens before the
        // checks.
        z.chufa(*wall.get_component<platform::Collider2D>());

        EXPECT_FLOAT_EQ(lost(near), 20); // blast centred on the contact point (4.8, 1, 0)
        EXPECT_EQ(z.enabled(), c.survives);
        EXPECT_EQ(z.collided, !c.survives);
        std::vector<combat::zidan_shuxing*> copies;
        for (auto* b : w.world.find_all<combat::zidan_shuxing>(true))
            if (b != &z) copies.push_back(b);
        EXPECT_EQ(copies.size(), c.split_copy ? 1u : 0u);
        const Vec3 f = z.object().forward();
        if (c.rebounds) {
            // The wall faces along x, so only that part of the heading flips: (0.71, 0, 0.71)
            // becomes (-0.71, 0, 0.71). This holds for the bullet that dies too, since it is
            // turned before it ends.
            EXPECT_NEAR(f.x, -std::sqrt(0.5f), 1e-3f); // mirrored off the wall
            EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-3f);
            EXPECT_NEAR(z.startPos.x, 4.6f, 1e-4f);
        } else if (c.survives) {
            EXPECT_GT(f.x, 0.5f);
        }
        if (c.split_copy && copies.size() == 1) {
            combat::zidan_shuxing* copy = copies[0];
            EXPECT_TRUE(copy->enabled());
            // The type gives one split, and the wall hit has used it up.
            EXPECT_EQ(copy->fenshen, -1);                  // own remaining splits (0) - 1
            EXPECT_GT(copy->mubiao_yidong_shijian0, 1000); // movement modes off
            EXPECT_EQ(copy->zidan_leixing, z.zidan_leixing);
        }
    }
}

// The bullet has no speed and stays inside the unit, so the interval alone sets the number of
// hits. With 0.5 s they fall at about 0, 0.5 and 1 s, which makes three within 1.25 s; with 1 s
// there are two, and with 5 s only the first.
TEST(Bullets, ContactsHitAUnitOncePerReHitInterval) {
    struct Case {
        float interval;
        int hits; // within 1.25 s of standing in the unit
    };
    for (const Case c : {Case{0.5f, 3}, Case{1.0f, 2}, Case{5.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval);
        BulletWorld w;
        combat::guaishuxing& u = w.monster("standing", {0.5f, 1, 0});
        // Attribute 48 makes it pierce, without which it would die on the first hit; attribute 50
        // is the re-hit interval.
        combat::zidan_shuxing& z = w.bullet({0, 1, 0}, w.type({{48, 1}, {50, c.interval}}));
        w.run(1.25f);
        EXPECT_FLOAT_EQ(lost(u), 10.f * float(c.hits));
        EXPECT_TRUE(z.enabled()); // piercing: it stays
    }
}

// Each case closes one gate and leaves the others open. With none closed, this direct contact
// would cost the unit 10.
TEST(Bullets, ContactsThatAreIgnored) {
    struct Case {
        const char* what;
        float scatter;
        bool roll_hitbox;
        bool collided;
        bool remembered;
    };
    const Case cases[] = {
        {"the roll hitbox", 0, true, false, false},
        {"during the scatter delay", 1, false, false, false},
        {"after dying on a contact", 0, false, true, false},
        {"hit recently", 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletWorld w;
        combat::guaishuxing& u = w.monster("unit", {1, 1, 0});
        if (c.roll_hitbox) u.object().set_tag("fantan");
        combat::zidan_shuxing& z = w.bullet({0, 1, 0}, w.type({{40, c.scatter}}));
        // Set in each case, but only the scatter case has attribute 40 above 0 to go with it.
        z.shiluan_time = 0.5f;
        z.collided = c.collided;
        // The list of remembered hits holds colliders, so the unit's collider goes in and not the
        // unit.
        if (c.remembered) z.beigongji_mubiao.push_back(u.col);
        z.chufa(*u.col);
        EXPECT_FLOAT_EQ(lost(u), 0);
    }
}

// Attribute 41 delays the release by 0.5 s. The launch returns a bullet that is already
// initialised but disabled, and the release has to cope with an object that was destroyed in the
// meantime.
TEST(Bullets, DelayedReleaseHoldsTheBulletThenFliesOrSkipsADestroyedOne) {
    for (bool destroy_meanwhile : {false, true}) {
        SCOPED_TRACE(destroy_meanwhile ? "destroyed while waiting" : "kept");
        BulletWorld w;
        Object& tpl = *w.hub->zidan_yuzhiti[5];
        // The bodies go on the template before the launch, because the bullet is a copy of it and
        // gets its components from there.
        tpl.add_component<platform::Rigidbody2D>().settings.body_type =
            platform::BodyKind::Kinematic;
        tpl.add_component<platform::CircleCollider2D>().radius = 0.3f;
        tpl.add_component<platform::SphereCollider>().radius = 0.3f;
        std::vector<platform::Handle<Object>> group;
        Object* shot =
            w.hub->zidan_shanghai_dan(tpl, {0, 1, 0}, 5, kShotLayer, nullptr, group, nullptr,
                                      {10, 1, 0}, {}, w.type({{2, 10}, {41, 0.5f}}), {});
        ASSERT_NE(shot, nullptr);
        // The handle becomes null when the object is destroyed, while the plain pointers shot and
        // z would dangle; in the destroyed case only the handle may be read from then on.
        platform::Handle<Object> h = shot;
        auto* z = shot->get_component<combat::zidan_shuxing>();
        EXPECT_FLOAT_EQ(z->speed_yuanshi, 10); // initialised before the wait
        EXPECT_FALSE(z->enabled());
        w.run(0.3f);
        EXPECT_EQ(shot->position(), (Vec3{0, 1, 0})); // held
        // The count runs on across tests, so only its change matters: a release that fails on the
        // destroyed bullet would raise it.
        const std::size_t errors = platform::reported_error_count();
        if (destroy_meanwhile) w.world.destroy(*shot);
        // Brings the total to 1.8 s, well past the release at 0.5 s, with time left for the bullet
        // to gain speed.
        w.run(1.5f);
        EXPECT_EQ(platform::reported_error_count(), errors);
        if (destroy_meanwhile) {
            EXPECT_EQ(h.get(), nullptr);
        } else {
            ASSERT_NE(h.get(), nullptr);
            EXPECT_TRUE(z->enabled());
            EXPECT_GT(shot->position().x, 1); // released: accelerating along +x
        }
    }
}

// Attribute 23 is the length of the homing window. With 5 s the bullet turns toward its target
// during the run; with 0 it keeps its course although it has a target.
TEST(Bullets, FlightHomesOnlyInsideItsWindowAndNeverSinksBelowTheLiftHeight) {
    struct Case {
        float homing;
        bool turns;
    };
    for (const Case c : {Case{5, true}, Case{0, false}}) {
        SCOPED_TRACE(testing::Message() << "homing " << c.homing);
        BulletWorld w;
        // The target lies at a right angle to the course, so any z in the heading comes from
        // homing. It is as low as the bullet, so aiming at it cannot explain the rise to 0.1.
        combat::guaishuxing& side = w.monster("to the side", {0, 0.05f, 6});
        combat::zidan_shuxing& z = w.bullet({0, 0.05f, 0}, w.type({{2, 4}, {23, c.homing}}));
        z.beigongji_danwei = side.col;
        w.world.step(0.02f);
        EXPECT_FLOAT_EQ(z.object().position().y, 0.1f); // lifted in its first frame
        w.run(1.5f);
        const Vec3 f = z.object().forward();
        if (c.turns)
            EXPECT_GT(f.z, 0.5f);
        else
            EXPECT_NEAR(f.z, 0, 1e-4f);
    }
}

// The first run ends 0.4 s after the launch and the second at 0.6 s, so the second sound has to
// start between them. At an effects setting of 0.5 it plays at volume 0.2.
TEST(Bullets, SecondLaunchSoundFollowsHalfASecondAfterTheLaunch) {
    BulletWorld w;
    w.hub->shezhi_cundang->yinxiao = 0.5f;
    combat::LaunchRequest r;
    r.yuzhiti = w.hub->zidan_yuzhiti[6];
    r.chusheng_weizhi = {0, 1, 0};
    r.beigongji_danwei_v3 = {10, 1, 0};
    r.layer = kShotLayer;
    r.zidan_leixing = w.type({{59, 52}, {60, 1}});
    w.hub->lizi_jiguang_zidan_shanghai(r);
    EXPECT_EQ(w.sounds(), std::vector<std::string>{"roll"});
    w.run(0.4f);
    EXPECT_EQ(w.sounds().size(), 1u);
    w.run(0.2f);
    ASSERT_EQ(w.sounds(), (std::vector<std::string>{"roll", "coin"}));
    EXPECT_FLOAT_EQ(w.world.system<platform::AudioSystem>().played()[1].volume, 0.2f);
}

} // namespace

namespace {

// Attribute 7 selects the movement mode and 8 its interval, here 0.5 s; 65 is the number of blinks
// and 64 the growth. Values not used by a case are 0, so each effect is seen by itself.
TEST(Bullets, MovementModesBlinkAndGrowth) {
    struct Case {
        const char* what;
        float mode, blinks, growth;
    };
    const Case cases[] = {
        {"mode 2 restarts homing for an interval and a second", 2, 0, 0},
        {"mode 3 rolls about the course", 3, 0, 0},
        {"mode 4 locks on a unit in reach and bursts", 4, 0, 0},
        {"a blink jumps ahead and pauses", 0, 1, 0},
        {"growth tweens the size up", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletWorld w;
        // About 2.2 from the bullet and off its course; mode 4 needs a unit in reach to lock on
        // to.
        combat::guaishuxing& near = w.monster("near", {2, 1, 1});
        combat::zidan_shuxing& z = w.bullet(
            {0, 1, 0}, w.type({{2, 1}, {7, c.mode}, {8, 0.5f}, {65, c.blinks}, {64, c.growth}}));
        // Puts the last movement step before the clock's start, so that the 0.5 s interval has
        // already passed on the first frame.
        z.mubiao_yidong_shijian0 = -1; // the first frame triggers the movement step
        w.world.step(0.02f);
        const float now = w.world.clock().now();
        if (c.mode == 2) {
            // The homing window is the interval plus one second, 0.5 + 1, and counts from this
            // frame.
            EXPECT_FLOAT_EQ(z.zhuizong_time, 1.5f);
            EXPECT_FLOAT_EQ(z.zhuizong_time0, now);
        } else if (c.mode == 3) {
            // The bullet turns by 45 degrees around its own heading, so its up direction tilts to
            // a height of cos 45 = 0.71.
            EXPECT_NEAR(z.object().up().y, std::cos(45 * 3.14159265f / 180), 1e-3f);
        } else if (c.mode == 4) {
            EXPECT_EQ(z.beigongji_danwei.get(), near.col.get());
            EXPECT_FLOAT_EQ(z.tujindu, 3);
            // Moving the stamp back by half the interval makes the next step due after 0.25 s
            // instead of 0.5.
            EXPECT_FLOAT_EQ(z.mubiao_yidong_shijian0, now - 0.25f); // next one after half
        } else if (c.blinks > 0) {
            EXPECT_NEAR(z.object().position().x, 4, 0.05f); // 4 units along its course
            // During the pause the bullet stands still with its collider off, so it can hit
            // nothing. Afterwards the speed of 1 and the collider return, the one blink is used
            // up, and its life has grown from 10 to 11 s.
            EXPECT_FLOAT_EQ(z.speed, 0);
            EXPECT_FALSE(z.col->enabled());
            w.run(0.32f);
            EXPECT_EQ(z.shanxian, 0);
            EXPECT_FLOAT_EQ(z.siwang_shijian, 11); // a second more of life
            EXPECT_TRUE(z.col->enabled());
            EXPECT_FLOAT_EQ(z.speed, 1);
        } else {
            // Long enough for the size change to finish; read earlier, the scale would be
            // somewhere between 1 and 2.
            w.run(0.6f);
            EXPECT_NEAR(z.object().local_scale().x, 2, 1e-3f); // (growth + 1) x the start size
        }
    }
}

} // namespace
