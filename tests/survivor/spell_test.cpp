// Spells: values derived from the record and the owner, the damage scaling g(n), the bounce
// and pierce budgets by targeting mode, a persistent area re-hitting a unit every interval,
// and colliders that are no units spending a pierce step (or bouncing off walls).
#include <gtest/gtest.h>

#include "platform/physics2d/Rigidbody2D.h"
#include "survivor/mofa_shuxing.h"
#include "survivor_fixture.h"

namespace {

using survivor::diren_shuxing;
using survivor::mofa_shuju;
using survivor::mofa_shuxing;
using survivor_test::SurvivorWorld;

// A plain helper and not a gtest fixture: each test makes its own, and the budget test makes a new
// one for each case so that no state carries over.
struct SpellWorld : SurvivorWorld {
    diren_shuxing* owner = nullptr;

    SpellWorld() {
        load_tables();
        platform::Object& o = world.create_object("Owner");
        o.set_layer(12);
        o.add_component<platform::CircleCollider2D>();
        owner = &o.add_component<diren_shuxing>();
        owner->guai_npc_shuxing = 6; // stands still and never searches by itself
        // The owner has had its first frame before a test writes to its fields.
        frames(1);
    }
    // Builds a record of 120 zero cells and then sets the listed ones, so a cell that a test does
    // not name counts as 0.
    static std::shared_ptr<mofa_shuju> record(std::vector<std::pair<int, float>> cells) {
        auto r = std::make_shared<mofa_shuju>();
        r->zidan_num = 7;
        r->jiti.assign(120, 0.0f);
        r->jiti[0] = 7;
        for (auto [i, v] : cells) r->jiti[static_cast<std::size_t>(i)] = v;
        return r;
    }
    // The spell gets its record and owner here, but its values are derived later, either by a
    // direct call of peibiao or by the first frame.
    mofa_shuxing& spell(std::shared_ptr<mofa_shuju> r, platform::Vec2 at = {0, 0},
                        float radius = 0.5f) {
        platform::Object& s = world.create_object("Spell");
        s.set_position({at.x, at.y, 0});
        s.set_layer(14);
        s.add_component<platform::CircleCollider2D>().radius = radius;
        auto& m = s.add_component<mofa_shuxing>();
        m.zidan_leixing = std::move(r);
        m.ziji = owner;
        return m;
    }
    /// A monster-layer unit; `moving` gives it a body that physics moves (as a path agent's).
    platform::Collider2D& target(platform::Vec2 at, bool moving = false) {
        platform::Object& o = world.create_object("Target");
        o.set_layer(13);
        o.set_position({at.x, at.y, 0});
        // No gravity, so that the body stays where the test put it.
        if (moving) o.add_component<platform::Rigidbody2D>().settings.gravity_scale = 0;
        auto& c = o.add_component<platform::CircleCollider2D>();
        o.add_component<diren_shuxing>().guai_npc_shuxing = 0; // no path agent: stands
        return c;
    }
    // It has a collider but no diren_shuxing, which is what makes it "no unit" for a spell.
    platform::Collider2D& wall(platform::Vec2 at) {
        platform::Object& o = world.create_object("Wall");
        o.set_layer(7);
        o.set_position({at.x, at.y, 0});
        return o.add_component<platform::BoxCollider2D>();
    }
};

// The cells have different values where they could be confused, so that a value read from the
// wrong column shows up.
TEST(Spells, DerivedValuesFromTheRecordAndTheOwner) {
    SpellWorld w;
    w.owner->cd_baifenbi = 0.5f;
    w.owner->gongjifanwei_baifenbi = 4;
    w.owner->feishesudu_baifenbi = 2;
    w.owner->chixushijian_baifenbi = 3;
    auto& s = w.spell(SpellWorld::record({{3, 11},
                                          {4, 1},
                                          {5, 1.5f},
                                          {6, 4},
                                          {7, 2},
                                          {10, 1},
                                          {11, 7},
                                          {12, 2.5f},
                                          {19, 1},
                                          {20, 1},
                                          {21, 2.5f},
                                          {22, 1.5f},
                                          {23, 12},
                                          {24, 13},
                                          {25, 0.1f},
                                          {26, 0.2f},
                                          {27, 0.3f}}));
    // Called directly, so no frame is needed. The owner's factors divide the cooldown, 1 / 0.5 =
    // 2, and multiply the speed, 4 * 2 = 8, and the lifetime, 2 * 3 = 6.
    s.peibiao();
    EXPECT_FLOAT_EQ(s.cd, 2);     // a cooldown factor of 0.5 doubles it
    // Radius 1.5 becomes 3: four times the area needs twice the radius.
    EXPECT_FLOAT_EQ(s.fanwei, 3); // an area factor of 4 doubles it
    EXPECT_FLOAT_EQ(s.speed, 8);
    EXPECT_FLOAT_EQ(s.siwang_shijian, 6);
    EXPECT_TRUE(s.kechixu);
    EXPECT_FLOAT_EQ(s.zhuizong_time, 7);
    EXPECT_EQ(s.dingwei, 2); // 2.5 rounds to even
    EXPECT_TRUE(s.zidan_fantan);
    EXPECT_TRUE(s.zidan_wuxian_fantan);
    // Budgets are stored as negative numbers and count up. Cell 21 with 2.5 and cell 22 with 1.5
    // both round to the even 2, hence -2 twice.
    EXPECT_EQ(s.guanchuan, -2);
    EXPECT_EQ(s.fantan_shuliang, -2);
    EXPECT_FLOAT_EQ(s.yuansu_shanghai, 11);
    EXPECT_FLOAT_EQ(s.zhaohuanwu_shanghai, 12);
    EXPECT_FLOAT_EQ(s.wuli_shanghai, 13);
    EXPECT_FLOAT_EQ(s.wuli_shanghai_bili, 0.3f);
    w.owner->zengshang = 0;
    w.owner->shuaibian = 1;
    // With these owner values the factor starts at 1.2 and loses 0.03 for each step of n.
    EXPECT_FLOAT_EQ(s.shanghai_bili(0), 1.2f);
    EXPECT_FLOAT_EQ(s.shanghai_bili(1), 1.17f);
    EXPECT_FLOAT_EQ(s.shanghai_bili(2), 1.14f);
    auto& ownerless = w.spell(SpellWorld::record({{4, 9}}));
    ownerless.ziji = nullptr;
    ownerless.peibiao();
    // Cell 4 holds 9, so a cooldown of 1 shows that nothing is taken from the record when there is
    // no owner.
    EXPECT_FLOAT_EQ(ownerless.cd, 1); // a new component's values
}

// Calls chufa by hand, one target after another, and counts the hits until the spell ends. A spell
// spends its bounces first, then its pierces, and ends on the next hit.
TEST(Spells, BounceAndPierceBudgets) {
    struct Case {
        const char* name;
        float mode, pierce, bounce, endless;
        int owner_bounce, owner_pierce;
        bool search_list;
        int hits_to_end; // 0: still alive after 6 hits
        int bounces;
    };
    // In the first case hits 1 and 2 bounce, hit 3 pierces and hit 4 ends it: 2 + 1 + 1 = 4. In
    // the fourth, 2 pierces from the record and 1 from the owner make 3, so hit 4 ends it. The
    // last case has nowhere to bounce to, so it spends nothing and does not end.
    const Case cases[] = {
        {"homing bounces twice then pierces", 0, 1, 2, 0, 0, 0, true, 4, 2},
        {"owner bounces add", 0, 0, 0, 0, 1, 0, true, 2, 1},
        {"no pierce ends on the first hit", 1, 0, 0, 0, 0, 0, true, 1, 0},
        {"owner pierce adds", 1, 2, 0, 0, 0, 1, true, 4, 0},
        {"endless bounce ends a non-homing spell", 1, 3, 0, 1, 0, 0, true, 1, 0},
        {"homing with an empty search list flies on", 0, 0, 1, 0, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SpellWorld w;
        w.owner->fantan_shuliang = c.owner_bounce;
        w.owner->guanchuan = c.owner_pierce;
        auto& s = w.spell(SpellWorld::record({{6, 1},
                                              {7, 100},
                                              {11, 0},
                                              {12, c.mode},
                                              {20, c.endless},
                                              {21, c.pierce},
                                              {22, c.bounce}}));
        std::vector<platform::Collider2D*> targets;
        // The targets stand far from the spell at the origin, so the calls below are the only
        // hits.
        for (int i = 0; i < 6; ++i) targets.push_back(&w.target({50.0f + 3 * i, 50}));
        if (c.search_list)
            for (auto* t : targets) w.owner->xunzhaomubiao.push_back(t);
        w.frames(1);
        int hits = 0;
        while (hits < 6 && !s.collided) {
            s.chufa(*targets[static_cast<std::size_t>(hits)]);
            ++hits;
        }
        // A spell that survives all six hits is reported as 0, matching the table.
        EXPECT_EQ(s.collided ? hits : 0, c.hits_to_end) << c.name;
        // The counter starts at minus the record's bounces, so adding them back gives the bounces
        // made. The owner's bonus raises the upper limit and not the start: in the second case the
        // counter goes from 0 to 1.
        EXPECT_EQ(s.fantan_shuliang + static_cast<int>(c.bounce), c.bounces) << c.name;
    }
}

// Cell 4 sets the interval of 0.5 s and cell 10 makes the area persistent. A struck target stays
// in the hit list until its interval is over and can then be struck again.
TEST(Spells, APersistentAreaReHitsEveryInterval) {
    SpellWorld w;
    auto& area =
        w.spell(SpellWorld::record({{4, 0.5f}, {5, 1}, {7, 100}, {10, 1}, {12, 6}}), {60, 60}, 2);
    platform::Collider2D& inside = w.target({60.5f, 60}, true);
    int hits = 0;
    bool was_listed = false;
    for (int i = 0; i < 120; ++i) { // 2 s
        w.frames(1);
        bool listed = std::find(area.beigongji_mubiao.begin(), area.beigongji_mubiao.end(),
                                platform::Handle<platform::Collider2D>(&inside)) !=
                      area.beigongji_mubiao.end();
        // A hit is counted when the target appears in the list after a frame in which it was
        // absent.
        if (listed && !was_listed) ++hits;
        was_listed = listed;
    }
    // Strikes at about 0, 0.5, 1 and 1.5 s make four; a fifth may fall just inside the 2 s.
    EXPECT_GE(hits, 4);
    EXPECT_LE(hits, 5);
    EXPECT_FALSE(area.collided); // never ends by hits
}

// The list holds handles, which turn false when their object is destroyed, so a dead entry can be
// told from a live one. The entry of a destroyed target must still be removed when its interval
// ends.
TEST(Spells, AHitTargetDestroyedBeforeItsIntervalLeavesTheHitList) {
    SpellWorld w;
    auto& area =
        w.spell(SpellWorld::record({{4, 0.5f}, {5, 1}, {7, 100}, {10, 1}, {12, 6}}), {60, 60}, 2);
    platform::Collider2D& doomed = w.target({60.5f, 60}, true);
    platform::Collider2D& kept = w.target({59.5f, 60}, true);
    w.frames(2);
    ASSERT_EQ(area.beigongji_mubiao.size(), 2u); // both struck
    // Destroyed while its entry is still waiting for the interval to end.
    w.world.destroy(doomed.object());
    // Past the interval: the kept target was struck again, the destroyed one left no entry
    // behind (an entry per destroyed target would pile up and shrink later hits' damage).
    w.frames(45); // 0.75 s: the kept one's second entry is still listed
    // Counts the handles whose collider no longer exists.
    EXPECT_EQ(std::count_if(area.beigongji_mubiao.begin(), area.beigongji_mubiao.end(),
                            [](const platform::Handle<platform::Collider2D>& h) { return !h; }),
              0);
    EXPECT_EQ(area.beigongji_mubiao.size(), 1u);
    EXPECT_EQ(area.beigongji_mubiao.front().get(), &kept);
}

// A wall uses up the pierce budget as a unit does, unless the spell bounces off walls, in which
// case neither the hit list nor the budget changes.
TEST(Spells, ColliderThatIsNoUnitSpendsAPierceStepOrBounces) {
    SpellWorld w;
    auto& s = w.spell(SpellWorld::record({{6, 1}, {7, 100}, {12, 1}, {21, 1}}));
    w.frames(1);
    platform::Collider2D& a = w.wall({20, 20});
    platform::Collider2D& b = w.wall({30, 20});
    s.chufa(a);
    EXPECT_EQ(s.beigongji_mubiao.size(), 1u);
    // The record allows one pierce, so the counter starts at -1 and the first wall brings it to 0.
    EXPECT_EQ(s.guanchuan, 0);
    EXPECT_FALSE(s.collided);
    s.chufa(a); // already listed: nothing
    EXPECT_EQ(s.guanchuan, 0);
    // The budget is used up, so a second, different wall ends the spell.
    s.chufa(b);
    EXPECT_TRUE(s.collided);

    auto& bouncer =
        w.spell(SpellWorld::record({{6, 1}, {7, 100}, {12, 1}, {19, 1}, {21, 0}}), {5, 5});
    w.frames(1);
    bouncer.object().set_position({8, 5, 0}); // away from its last bounce point
    w.frames(1);
    bouncer.chufa(a);
    EXPECT_TRUE(bouncer.beigongji_mubiao.empty());
    EXPECT_FALSE(bouncer.collided);
    // With a pierce budget of 0 a hit would end an ordinary spell; cell 19 turns it into a bounce,
    // and the counter stays as it was.
    EXPECT_EQ(bouncer.guanchuan, 0);
}

} // namespace
