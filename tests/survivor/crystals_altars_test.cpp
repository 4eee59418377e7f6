// Crystals and pick-ups (types and their look, the magnet, the collector and its effect pool),
// the altar trigger enlarging a spell once, and the contact weapon.
#include <gtest/gtest.h>

#include "platform/core/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "survivor/diren_wuqi.h"
#include "survivor/jinbi_huoqu.h"
#include "survivor/jinbi_shouhuo.h"
#include "survivor/jinbi_shuxing.h"
#include "survivor/jitan_shuxing.h"
#include "survivor/mofa_shuxing.h"
#include "survivor_fixture.h"

namespace {

using survivor::diren_shuxing;
using survivor::jinbi_shuxing;
using survivor_test::SurvivorWorld;

// Level for these tests: a player of kind 1 with a magnet and a collector as its child objects,
// all left at the origin. The tests call the trigger callbacks themselves, so what happens does
// not hang on the physics reporting an overlap at the right moment.
struct PickUpWorld : SurvivorWorld {
    diren_shuxing* player = nullptr;
    survivor::jinbi_huoqu* magnet = nullptr;
    survivor::jinbi_shouhuo* collector = nullptr;

    PickUpWorld() {
        load_tables();
        add_number_templates();
        platform::Object& effect = world.create_template("PickUpEffect");
        // Slots are assigned by index, so the template list must already reach past 15 here. Both
        // are in place before the first frame runs.
        hub->yibanyuzhiti[10] = &effect;
        hub->yibanyuzhiti[15] = &world.create_template("Bar");
        platform::Object& p = world.create_object("Player");
        p.set_tag("Player");
        p.set_layer(data::zhuizong::lay_int_play);
        p.add_component<platform::CircleCollider2D>();
        player = &p.add_component<diren_shuxing>();
        player->guai_npc_shuxing = 1;
        platform::Object& m = world.create_object("Magnet", &p);
        m.add_component<platform::CircleCollider2D>().is_trigger = true;
        magnet = &m.add_component<survivor::jinbi_huoqu>();
        platform::Object& c = world.create_object("Collector", &p);
        c.add_component<platform::CircleCollider2D>().is_trigger = true;
        collector = &c.add_component<survivor::jinbi_shouhuo>();
        // Lets the new components go through their first frame before a test calls them directly.
        frames(1);
    }
    // Makes a tagged crystal ready for collecting. The renderer has to be there before
    // jinbi_leixing, which sets the picture at once. The reference is good only until the crystal
    // is destroyed.
    jinbi_shuxing& crystal(int type, platform::Vec2 at) {
        platform::Object& o = world.create_object("Crystal");
        o.set_tag("shuijing");
        o.set_position({at.x, at.y, 0});
        auto& c = o.add_component<platform::CircleCollider2D>();
        c.is_trigger = true;
        auto& j = o.add_component<jinbi_shuxing>();
        j.sprites = {"elite0", "elite1", "elite2"};
        o.add_component<platform::SpriteRenderer>();
        j.jinbi_leixing(type);
        return j;
    }
    // A contact that carries just the other collider and its object; the remaining two members
    // stay empty.
    static platform::Contact touch(platform::Component& c) { return {&c, &c.object(), {}, {}}; }
    // Looks at root objects only, so children with the same name are not counted.
    int count(const std::string& name) const {
        int n = 0;
        for (platform::Object* r : world.roots()) n += r->name() == name ? 1 : 0;
        return n;
    }
};

TEST(CrystalsAndAltars, CrystalTypesAndTheirLook) {
    PickUpWorld w;
    jinbi_shuxing& plain = w.crystal(3, {5, 0});
    EXPECT_EQ(plain.jinbi_leixing_, 3);
    EXPECT_EQ(plain.object().get_component<platform::SpriteRenderer>()->sprite, "");
    // Elite types start at 10 in the picture list: 12 takes entry 2, the last of the three, and 13
    // would need entry 3. An ordinary type such as 3 leaves the picture empty.
    jinbi_shuxing& elite = w.crystal(12, {6, 0});
    EXPECT_EQ(elite.jinbi_leixing_, 12);
    EXPECT_EQ(elite.object().get_component<platform::SpriteRenderer>()->sprite, "elite2");
    EXPECT_THROW(w.crystal(13, {7, 0}), platform::SlotError); // no picture for type 13
    // The sorting order is read after a frame has run, whereas the picture could be read straight
    // after the type was set.
    w.frames(1);
    EXPECT_EQ(plain.object().get_component<platform::SpriteRenderer>()->sorting_order, -5);
}

TEST(CrystalsAndAltars, TheMagnetPullsOrdinaryCrystalsOnly) {
    PickUpWorld w;
    w.player->yidong_sudu = 2; // pulls at 5 units a second
    jinbi_shuxing& plain = w.crystal(5, {4, 0});
    jinbi_shuxing& item = w.crystal(6, {-4, 0});
    w.magnet->on_trigger_stay_2d(
        PickUpWorld::touch(*plain.object().get_component<platform::Collider2D>()));
    w.magnet->on_trigger_stay_2d(
        PickUpWorld::touch(*item.object().get_component<platform::Collider2D>()));
    // A stay callback repeats for as long as the overlap lasts, so the same crystal is reported a
    // second time and must not get a second entry.
    w.magnet->on_trigger_stay_2d(
        PickUpWorld::touch(*plain.object().get_component<platform::Collider2D>()));
    EXPECT_EQ(w.magnet->list.size(), 1u); // listed once, type 6 never
    // 12 frames are 0.2 s, and 5 units a second over that time is 1 unit: the crystal goes from x
    // = 4 to x = 3.
    w.frames(12);
    EXPECT_NEAR(plain.object().position().x, 3, 1e-3f);
    EXPECT_EQ(item.object().position().x, -4);
    // With the owner's collider gone, pulled crystals stop where they are.
    w.player->object().remove_component(*w.player->col.get());
    // The same 12 frames that moved the crystal by 1 unit before now leave it at 3.
    w.frames(12);
    EXPECT_NEAR(plain.object().position().x, 3, 1e-3f);
}

TEST(CrystalsAndAltars, CollectingDestroysTheCrystalAndPoolsTheEffect) {
    PickUpWorld w;
    for (int i = 0; i < 10; ++i) {
        // Types 1 and 6 alternate: the collector also takes type 6, which the magnet leaves alone.
        jinbi_shuxing& c = w.crystal(i % 2 == 0 ? 1 : 6, {0.5f, 0});
        w.collector->on_trigger_enter_2d(
            PickUpWorld::touch(*c.object().get_component<platform::Collider2D>()));
        w.frames(1);
    }
    EXPECT_EQ(w.count("Crystal"), 0);
    EXPECT_EQ(w.collector->gameObjects.size(), 10u); // ten within a second: ten effects
    // Just over a second, after which the ten effects are hidden and free for reuse.
    w.frames(61);
    // All three are collected without a frame in between, so each must take a different hidden
    // effect: the pool stays at ten and three are shown.
    for (int i = 0; i < 3; ++i) {
        jinbi_shuxing& c = w.crystal(2, {0.5f, 0});
        w.collector->on_trigger_enter_2d(
            PickUpWorld::touch(*c.object().get_component<platform::Collider2D>()));
    }
    EXPECT_EQ(w.collector->gameObjects.size(), 10u); // hidden ones are reused
    int shown = 0;
    for (const auto& e : w.collector->gameObjects) shown += e->active_self() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    platform::Object& plain = w.world.create_object("NotACrystal");
    auto& col = plain.add_component<platform::CircleCollider2D>();
    w.collector->on_trigger_enter_2d(PickUpWorld::touch(col));
    EXPECT_EQ(w.count("NotACrystal"), 1);
}

TEST(CrystalsAndAltars, TwoAltarsEnlargeASpellOnceByOnePointTwo) {
    PickUpWorld w;
    platform::Object& a = w.world.create_object("AltarA");
    auto& first = a.add_component<survivor::jitan_shuxing>();
    platform::Object& b = w.world.create_object("AltarB");
    auto& second = b.add_component<survivor::jitan_shuxing>();
    platform::Object& s = w.world.create_object("Spell");
    s.set_position({0, 300, 0}); // away from the player and the view boxes
    auto& collider = s.add_component<platform::CircleCollider2D>();
    auto& spell = s.add_component<survivor::mofa_shuxing>();
    w.frames(1);
    // Set after the first frame, so the factor is measured from exactly 1 whatever that frame did
    // to the scale.
    s.set_local_scale({1, 1, 1});
    first.chufa(collider);
    first.chufa(collider);
    // The mark fangda_bool sits on the spell, so it counts for both altars: three calls give 1.2,
    // not 1.44 or more, and the second altar does not even list the spell.
    second.chufa(collider);
    EXPECT_TRUE(spell.fangda_bool);
    EXPECT_FLOAT_EQ(s.local_scale().x, 1.2f);
    EXPECT_EQ(first.beigongji_mubiao.size(), 1u);
    EXPECT_TRUE(second.beigongji_mubiao.empty());
    // Shows that the list empties because the time ran out, not because the spell's collider was
    // destroyed.
    platform::Handle<platform::Collider2D> alive = &collider;
    w.frames(62);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(first.beigongji_mubiao.empty()); // listed for 1 s
}

TEST(CrystalsAndAltars, ContactWeaponStrikesThePlayerOncePerInterval) {
    PickUpWorld w;
    platform::Object& m = w.world.create_object("Monster");
    m.set_layer(data::zhuizong::lay_int_guai);
    m.set_position({1, 0, 0});
    m.add_component<platform::CircleCollider2D>();
    auto& monster = m.add_component<diren_shuxing>();
    platform::Object& weapon = w.world.create_object("Weapon", &m);
    weapon.add_component<platform::CircleCollider2D>().is_trigger = true;
    // The owner's link to its weapon is set before the first frame; after that frame the weapon
    // knows its owner and is on the monster weapon layer.
    monster.wuqi = &weapon.add_component<survivor::diren_wuqi>();
    w.frames(1);
    EXPECT_EQ(monster.wuqi->ziji.get(), &monster);
    EXPECT_EQ(weapon.layer(), data::zhuizong::lay_int_guai_wuqi);
    monster.yuansu_shanghai = 7;
    monster.gongji_jiange = 1;
    // The interval is divided by the speed factor: 1 / 0.2 = 5 s, where an unlimited 0.1 would
    // give 10 s.
    monster.gongjisudu_baifenbi = 0.1f; // counts as 0.2: listed for 5 s
    platform::Collider2D& body = *w.player->col.get();
    monster.wuqi->chufa(body);
    EXPECT_FLOAT_EQ(w.player->dangqian_shengmingzhi, 93);
    monster.wuqi->chufa(body);
    EXPECT_FLOAT_EQ(w.player->dangqian_shengmingzhi, 93);
    // 290 frames are about 4.83 s, so the player is still listed and keeps 93. The 20 frames
    // further on make 5.17 s, the entry has run out and the next strike takes 7 again, down to 86.
    w.frames(60 * 5 - 10);
    monster.wuqi->chufa(body);
    EXPECT_FLOAT_EQ(w.player->dangqian_shengmingzhi, 93);
    w.frames(20);
    monster.wuqi->chufa(body);
    EXPECT_FLOAT_EQ(w.player->dangqian_shengmingzhi, 86);
    // No damage still lists the player; a "Player" without a unit is not struck.
    monster.yuansu_shanghai = 0;
    // The last strike listed the player for another 5 s; without clearing, the single entry below
    // could be that old one.
    monster.beigongji_mubiao.clear();
    monster.wuqi->chufa(body);
    EXPECT_EQ(monster.beigongji_mubiao.size(), 1u);
    platform::Object& decoy = w.world.create_object("Decoy");
    decoy.set_tag("Player");
    monster.wuqi->chufa(decoy.add_component<platform::CircleCollider2D>());
    // The one entry is still the real player, so the decoy is not listed either.
    EXPECT_EQ(monster.beigongji_mubiao.size(), 1u);
}

} // namespace
