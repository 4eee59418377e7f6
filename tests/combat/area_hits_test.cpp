// The hub's area hits and combat effects: area damage, the damage-taken factor and the velocity
// clamp, staggered hits, damage numbers, camera shake, the monster sounds and the death-effect
// pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/texie_shuxing.h"
#include "combat/wangge_lizi.h"
#include "effects_fixture.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/fx/FloatingNumber.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "survivor/guai_gongji_buff.h"

namespace {

using combat_test::EffectsWorld;
using combat_test::lost;
using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

// The blast sits at (0, 1, 0) with radius 3. Unit a and the player are both 1 away on opposite
// sides, so only the side argument decides which of them is hurt; b is 8 away, so only distance
// spares it.
TEST(AreaHits, AreaDamageTable) {
    struct Case {
        const char* what;
        float radius, damage;
        int side; // 1: the monster side is hit, 0: the player side
        float monster_a, monster_b, player;
        bool sound;
    };
    const Case cases[] = {
        {"radius 0 does nothing", 0, 30, 1, 0, 0, 0, false},
        {"damage 0 does nothing", 3, 0, 1, 0, 0, 0, false},
        {"monster side: each unit once, the far one untouched", 3, 30, 1, 30, 0, 0, true},
        {"player side", 3, 30, 0, 0, 0, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectsWorld w;
        combat::guaishuxing& a = w.unit("a", {1, 1, 0});
        // A second collider of the same unit, inside the sphere too.
        Object& limb = w.world.create_object("limb", &a.object());
        limb.set_local_position({0.5f, 0, 0});
        limb.set_layer(jingtougenzong::lay_int_guai);
        limb.add_component<platform::SphereCollider>().radius = 0.3f;
        combat::guaishuxing& b = w.unit("b", {8, 1, 0});
        combat::guaishuxing& p = w.unit("player", {-1, 1, 0}, combat::kSidePlayer);
        Object& crate = w.world.create_object("crate"); // a collider without a unit
        // The crate answers a search on the monster layer but carries no guaishuxing, so the hub
        // has to pass over a collider whose unit lookup finds nothing.
        crate.set_layer(jingtougenzong::lay_int_guai);
        crate.add_component<platform::SphereCollider>();
        // The last argument picks the effect template, which shows up below as the root object
        // general20.
        w.hub->fanwei_shanghai(c.radius, c.damage, {0, 1, 0}, c.side, 20);
        // Unit a has two colliders in reach, its own and the limb's. Damage applied per collider
        // would cost it 60 instead of 30.
        EXPECT_FLOAT_EQ(lost(a), c.monster_a);
        EXPECT_FLOAT_EQ(lost(b), c.monster_b);
        EXPECT_FLOAT_EQ(lost(p), c.player);
        EXPECT_EQ(w.sounds(),
                  c.sound ? std::vector<std::string>{"death"} : std::vector<std::string>{});
        // The area effect spawns with the hit, scaled by the radius.
        Object* effect = nullptr;
        for (Object* r : w.world.roots())
            if (r->name() == "general20") effect = r;
        // The sound flag also stands for "something was hit": a radius or damage of 0 must leave
        // neither a sound nor an effect behind.
        ASSERT_EQ(effect != nullptr, c.sound);
        if (effect) {
            EXPECT_EQ(effect->position(), (Vec3{0, 1, 0}));
            // The expected scale is the radius 3 shared by both rows that spawn an effect. A new
            // row with another radius would need its scale taken from c.radius.
            EXPECT_EQ(effect->local_scale(), (Vec3{3, 3, 3}));
        }
    }
}

TEST(AreaHits, DamageTakenFactorAndVelocityClamp) {
    // The factor is 1 + x with a floor of 0.3: -0.5 gives 0.5 and 0.2 gives 1.2, while -1 and -2
    // would give 0 and -1 and are both raised to 0.3. Damage can therefore be reduced by 70
    // percent at the most.
    const std::pair<float, float> factors[] = {{-1, 0.3f}, {-2, 0.3f}, {-0.5f, 0.5f}, {0.2f, 1.2f}};
    for (auto [x, f] : factors) EXPECT_FLOAT_EQ(jingtougenzong::yishang(x), f) << x;

    // Each axis is cut to the range -40 to 40 by itself, so the direction may change: (50, 5)
    // becomes (40, 5), not a shortened vector with the same heading. Values inside the range pass
    // unchanged.
    const std::pair<platform::Vec2, platform::Vec2> clamps[] = {
        {{50, 5}, {40, 5}}, {{-50, -50}, {-40, -40}}, {{10, 45}, {10, 40}}, {{3, -4}, {3, -4}}};
    for (auto [in, out] : clamps) {
        EffectsWorld w;
        Object& o = w.world.create_object("mover");
        auto& body = o.add_component<platform::Rigidbody2D>();
        o.add_component<platform::CircleCollider2D>();
        // The step comes before the velocity is set, so the simulation gets no chance to alter the
        // value that is about to be clamped.
        w.world.step(0.02f);
        body.set_velocity(in);
        jingtougenzong::fangzhi_chuanqiang(body);
        EXPECT_EQ(body.velocity(), out) << in.x << ", " << in.y;
    }
}

// The second argument is the step a hit waits for and the third its damage. Three different
// amounts make it clear which unit received which hit.
TEST(AreaHits, StaggeredHitsFollowTheirStepsAndSkipADestroyedUnit) {
    EffectsWorld w;
    combat::guaishuxing& first = w.unit("first", {1, 1, 0});
    combat::guaishuxing& second = w.unit("second", {2, 1, 0});
    combat::guaishuxing& third = w.unit("third", {3, 1, 0});
    w.hub->yanchi_shanghai(first, 0, 4);
    w.hub->yanchi_shanghai(second, 1, 8);
    w.hub->yanchi_shanghai(third, 2, 12);
    auto effects = [&] {
        int n = 0;
        for (Object* r : w.world.roots()) n += r->name() == "general6";
        return n;
    };
    // Errors in delayed work may be reported to the platform instead of reaching the test as
    // exceptions. The count is compared with this snapshot, since earlier tests may already have
    // raised it.
    const std::size_t errors = platform::reported_error_count();
    w.world.step(0.02f);
    EXPECT_FLOAT_EQ(lost(first), 4); // step 0: on the next frame
    EXPECT_FLOAT_EQ(lost(third), 0);
    // The second unit disappears after its hit was queued but before its turn. The hub has to
    // notice that when the step comes due, and the third unit's hit must still land.
    w.world.destroy(second.object());
    w.run(0.3f);
    EXPECT_FLOAT_EQ(lost(third), 12);
    EXPECT_EQ(effects(), 2); // no hit, no effect for the destroyed unit
    EXPECT_EQ(platform::reported_error_count(), errors);
    w.run(1.2f);
    EXPECT_EQ(effects(), 0); // each effect lasts 1.1 s
}

TEST(AreaHits, DamageNumbersShowTheMagnitudeAndDriftAlongTheHit) {
    EffectsWorld w;
    Object& tpl = w.world.create_template("number");
    tpl.add_component<platform::FloatingNumber>();
    w.hub->yibanyuzhiti[23] = &tpl;
    Object& follow = w.world.create_object("unit");
    // An amount as small as 0.5 shows no number and returns null, so callers have to check the
    // result before using it.
    EXPECT_EQ(w.hub->piaoxue(&follow, {1, 2, 3}, 0.5f, nullptr, "u1", 23, {1, 0, 0}), nullptr);
    platform::FloatingNumber* n =
        w.hub->piaoxue(&follow, {1, 2, 3}, -7, nullptr, "u1", 23, {0, 5, -2});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text(), "7");
    // The key joins the unit's id and the template index, "u1" and 23.
    EXPECT_EQ(n->group_key, "u123");
    EXPECT_EQ(n->follow.get(), &follow);
    EXPECT_EQ(n->object().position(), (Vec3{1, 2, 3}));
    // The hit direction (0, 5, -2) loses its height and is normalised on the ground, so (0, -2)
    // becomes (0, -1). Each drift range is 2 to 3 times one axis, which gives 0 for x and -2 to -3
    // for y. Without the normalising, y would run from -4 to -6.
    EXPECT_EQ(n->drift_x, (platform::Vec2{0, 0}));   // the ground direction is (0, -1)
    EXPECT_EQ(n->drift_y, (platform::Vec2{-2, -3})); // 2 to 3 times its second axis
    // A unit's own template wins over the general one.
    Object& own = w.world.create_template("own number");
    own.add_component<platform::FloatingNumber>();
    // This call also passes no object to follow and a zero direction, which has no length to
    // normalise by; the number must appear all the same.
    platform::FloatingNumber* m = w.hub->piaoxue(nullptr, {}, 12.9f, &own, "u1", 23, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->object().name(), "own number");
}

TEST(AreaHits, PlayerHitShakesTheCameraAlongTheHit) {
    EffectsWorld w;
    Object& cam = w.world.create_object("follow camera");
    w.hub->zhendong_source = &cam.add_component<platform::ImpulseSource>();
    w.hub->jingtou_zhendong({0, 0, -4}, 2);
    // Only the heading of the hit counts, not its length: (0, 0, -4) becomes (0, 0, -1), and
    // strength 2 makes that -2. The y part of -0.2 is a downward kick added by the hub, since the
    // hit itself has no height.
    EXPECT_EQ(w.hub->zhendong_source->default_velocity, (Vec3{0, -0.2f, -2}));
    combat::guaishuxing& p = w.unit("player", {}, combat::kSidePlayer);
    // The forced roll keeps the outcome of the hit from depending on chance.
    platform::Random::shared().force_ints({100});
    p.beida(50, nullptr, {3, 0, 0}, combat::kHitShot, false);
    // strength = damage / full health + 0.3
    EXPECT_FLOAT_EQ(w.hub->zhendong_source->default_velocity.x, 0.8f);
}

TEST(AreaHits, MonsterSoundsUseTheirRowVolumes) {
    EffectsWorld w;
    // The columns go in pairs, a clip number followed by its volume: 57 at 0.6 and 53 at 0.5.
    w.set_unit_row(4, {{30, "57"}, {31, "0.6"}, {32, "53"}, {33, "0.5"}});
    w.hub->shezhi_cundang->yinxiao = 0;
    w.hub->guaikaishi_shengyin_kongjian({1, 0, 0}, 4);
    w.hub->guaihit_shengyin_kongjian({1, 0, 0}, 4);
    w.hub->zidankaishihit_shengyin_kongjian({}, 0, 1); // clip 0: nothing
    const auto& played = w.world.system<platform::AudioSystem>().played();
    // The muted sound is still played and listed. Its volume is 0.5 * 0 = 0, while the first sound
    // ignores the effects volume and stays at 0.6.
    ASSERT_EQ(w.sounds(), (std::vector<std::string>{"hit", "coin"}));
    EXPECT_FLOAT_EQ(played[0].volume, 0.6f); // heard at its row volume
    EXPECT_FLOAT_EQ(played[1].volume, 0);    // scaled by the effects volume 0
}

// A death-effect template whose particles run for `seconds` once played.
void death_effect_template(EffectsWorld& w, float seconds) {
    Object& tpl = w.world.create_template("death effect");
    auto& ps = tpl.add_component<platform::ParticleSystem>();
    ps.main().duration = seconds;
    // The pool can reuse an effect only once its particles are over, and a looping one would never
    // get there. Emission for `seconds` plus a particle lifetime of 0.2 s sets when that happens.
    ps.main().loop = false;
    // With play_on_awake off, the effect runs only when the hub starts it, for a new copy as well
    // as for a reused one.
    ps.main().play_on_awake = false;
    ps.main().start_lifetime = 0.2f;
    tpl.add_component<combat::wangge_lizi>();
    w.hub->yibanyuzhiti[jingtougenzong::kDeathEffect] = &tpl;
}

// With a duration of 1 s and particles living 0.2 s, the first effect is over after about 1.2 s. A
// second death 1.5 s later finds it finished and moves it, so the pool stays at one; after 0.2 s
// it is still playing and a second one is added.
TEST(AreaHits, DeathPoolReusesAFinishedEffectAndSpawnsWhileOneStillPlays) {
    struct Case {
        const char* what;
        float gap; // seconds between the two deaths
        std::size_t pooled;
    };
    for (const Case c : {Case{"first finished", 1.5f, 1}, Case{"first still playing", 0.2f, 2}}) {
        SCOPED_TRACE(c.what);
        EffectsWorld w;
        death_effect_template(w, 1);
        combat::guaishuxing& a = w.unit("a", {1, 0, 0});
        combat::guaishuxing& b = w.unit("b", {4, 0, 2});
        w.hub->guai_siwang_texiao(&a.object());
        EXPECT_FALSE(a.object().active_self()); // hidden by the effect
        ASSERT_EQ(w.hub->chuqiao_list.size(), 1u);
        combat::wangge_lizi& first = *w.hub->chuqiao_list[0];
        EXPECT_EQ(first.object().position(), a.object().position());
        EXPECT_EQ(first.object().local_scale(), (Vec3{1, 1, 1})); // the sphere's width
        w.run(c.gap);
        w.hub->guai_siwang_texiao(&b.object());
        EXPECT_EQ(w.hub->chuqiao_list.size(), c.pooled);
        // The last entry is the right one in both cases: it is either the single reused effect or
        // the one just added.
        EXPECT_EQ(w.hub->chuqiao_list.back()->object().position(), b.object().position());
    }
}

TEST(AreaHits, DeathPoolDropsEffectsGoneWithTheirSceneAndTheDelayedEffectSkipsAGoneUnit) {
    EffectsWorld w;
    death_effect_template(w, 1);
    combat::guaishuxing& a = w.unit("a", {1, 0, 0});
    w.hub->guai_siwang_texiao(&a.object());
    w.world.destroy(w.hub->chuqiao_list[0]->object()); // a level load took it
    w.world.step(0.02f);
    combat::guaishuxing& b = w.unit("b", {2, 0, 0});
    const std::size_t errors = platform::reported_error_count();
    // The list still holds a handle to the destroyed effect. This death has to drop the dead entry
    // and spawn a fresh effect, so the pool counts one again and that entry is alive.
    w.hub->guai_siwang_texiao(&b.object());
    ASSERT_EQ(w.hub->chuqiao_list.size(), 1u);
    EXPECT_TRUE(w.hub->chuqiao_list[0]);
    EXPECT_FALSE(b.object().active_self());

    combat::guaishuxing& c = w.unit("c", {3, 0, 0});
    w.hub->guai_siwang_texiao_yanchi(&c.object(), 0.3f);
    // The unit goes while its 0.3 s wait is still running. When the wait ends there is nothing to
    // hide and no place to show an effect, so the pool does not grow and no error is reported.
    w.world.destroy(c.object());
    w.run(0.5f);
    EXPECT_EQ(w.hub->chuqiao_list.size(), 1u);
    EXPECT_EQ(platform::reported_error_count(), errors);
}

// Both missing pieces are setup mistakes and must raise an error instead of passing quietly: first
// no texie is set at all, then one is set that has no animator.
TEST(AreaHits, HurtFlashNeedsTheCameraEffect) {
    EffectsWorld w;
    EXPECT_THROW(w.hub->jingtou_diaoxue(), std::runtime_error);
    Object& o = w.world.create_object("camera effect");
    auto& texie = o.add_component<combat::texie_shuxing>();
    w.hub->texie = &texie;
    EXPECT_THROW(w.hub->jingtou_diaoxue(), std::runtime_error); // no animator 0
}

} // namespace

namespace {

TEST(AreaHits, AreaBuffReachesTheLaunchersOwnSideOnce) {
    EffectsWorld w;
    // Attribute 20 is the chance of the buff. At 100, together with the forced rolls below, the
    // result does not depend on luck.
    w.set_skill(90, {{20, 100}});
    combat::guaishuxing& pet = w.unit("pet", {1, 1, 0}, combat::kSidePet);
    combat::guaishuxing& far_pet = w.unit("far pet", {9, 1, 0}, combat::kSidePet);
    combat::guaishuxing& monster = w.unit("monster", {-1, 1, 0});
    Object& limb = w.world.create_object("limb", &pet.object());
    // The limb gives the pet a second collider on the layer of the player's side. Handled per
    // collider, the burst count below would be 2.
    limb.set_layer(jingtougenzong::lay_int_play);
    limb.add_component<platform::SphereCollider>().radius = 0.3f;
    platform::Random::shared().force_ints({1, 1, 1});
    // The call takes no radius: the pet 1 away is reached and the one 9 away is not. The monster
    // is just as near as the first pet, so only its side keeps it out.
    w.hub->fanwei_buff(90, {0, 1, 0}, 1); // a player-side launcher
    EXPECT_NE(pet.gongji_buff.get(), nullptr);
    EXPECT_EQ(far_pet.gongji_buff.get(), nullptr);
    EXPECT_EQ(monster.gongji_buff.get(), nullptr);
    int bursts = 0;
    for (Object* r : w.world.roots()) bursts += r->name() == "general26";
    EXPECT_EQ(bursts, 1); // once for the pet, whatever its colliders
}

TEST(AreaHits, OneShotEffectsAndAudioSlots) {
    EffectsWorld w;
    // One-shot effect under a parent, gone its particle duration + 0.5 s later.
    Object& holder = w.world.create_object("holder");
    w.hub->yibanyuzhiti[26]->add_component<platform::ParticleSystem>().main().duration = 0.5f;
    // Handles are kept instead of plain pointers because they read as empty once the object is
    // destroyed, which is what the later checks rely on.
    platform::Handle<Object> once = w.hub->daoju_texiao({1, 0, 1}, 26, &holder);
    EXPECT_EQ(once->parent(), &holder);
    // The cast marker runs out once: looping off, destroyed after its duration.
    auto& marker_ps = w.hub->yibanyuzhiti[52]->add_component<platform::ParticleSystem>();
    marker_ps.main().duration = 0.4f;
    platform::Handle<Object> marker = w.hub->shifa_tishi({2, 0, 2}, 3);
    EXPECT_EQ(marker->local_scale(), (Vec3{3, 3, 3}));
    // The template's loop setting is not touched here, so it is shifa_tishi that turns looping off
    // on the copy.
    EXPECT_FALSE(marker->get_component<platform::ParticleSystem>()->main().loop);
    // The ring lives its given time + 2 s.
    w.hub->yibanyuzhiti[25]->add_component<platform::ParticleSystem>();
    platform::Handle<Object> ring = w.hub->quanquan_yuzhiti({0, 0, 0}, 0.5f, 2);
    // The ring is lifted 0.3 above the given point, and its given time of 0.5 s becomes the
    // lifetime of its particles.
    EXPECT_EQ(ring->position(), (Vec3{0, 0.3f, 0}));
    EXPECT_FLOAT_EQ(ring->get_component<platform::ParticleSystem>()->main().start_lifetime, 0.5f);
    // The checks fall at 0.5, 1.1 and 2.7 s. The marker lives 0.4 s and is gone by the first, the
    // one-shot lives 0.5 + 0.5 = 1 s and is gone by the second, and the ring lives 0.5 + 2 = 2.5 s
    // and is gone by the third.
    w.run(0.5f);
    EXPECT_TRUE(once && ring);
    EXPECT_FALSE(marker);
    w.run(0.6f);
    EXPECT_FALSE(once);
    EXPECT_TRUE(ring);
    w.run(1.6f);
    EXPECT_FALSE(ring);

    // Audio slots: one source per slot, made once, with the 3D settings.
    Object& speaker = w.world.create_object("speaker");
    platform::AudioSource* three = w.hub->shengyin_zengjia(&speaker, 3, true);
    ASSERT_NE(three, nullptr);
    // Asking again for a used slot returns the same source but still applies the new flag, which
    // is why play_on_awake ends up false although the first call passed true.
    EXPECT_EQ(w.hub->shengyin_zengjia(&speaker, 3, false), three);
    EXPECT_NE(w.hub->shengyin_zengjia(&speaker, 12, false), three); // the plain slot
    EXPECT_EQ(w.hub->shengyin_zengjia(nullptr, 3, false), nullptr);
    EXPECT_FLOAT_EQ(three->spatial_blend, 1);
    EXPECT_FLOAT_EQ(three->min_distance, 45);
    EXPECT_FLOAT_EQ(three->max_distance, 75);
    EXPECT_EQ(three->output_group, "mix");
    EXPECT_FALSE(three->play_on_awake); // the last call's setting
}

} // namespace
