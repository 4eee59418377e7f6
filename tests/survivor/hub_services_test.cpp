// The survivor hub's services: the spell maker's count and spread (with its rounding and the
// extra altar copies), beam and strip sizing, area damage, the buff wrappers, spawn bands,
// floating numbers, the geometry helpers and the stat texts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fx/FloatingNumber.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "survivor/guai_gongji_buff.h"
#include "survivor/mofa_shuxing.h"
#include "survivor_fixture.h"

namespace {

using survivor::diren_shuxing;
using survivor::mofa_shuju;
using survivor_test::record;
using survivor_test::SurvivorWorld;

constexpr float kPi = 3.14159265358979f;

// World shared by the tests below: a caster of kind 6 on the player layer, and a "Bolt" template
// carrying the collider and the spell component that the maker works on. The closing frame lets
// the caster start before a test changes its fields; a test that places more units has to run a
// frame of its own.
struct ServiceWorld : SurvivorWorld {
    diren_shuxing* caster = nullptr;
    platform::Object* spell = nullptr;

    ServiceWorld() {
        load_tables();
        add_number_templates();
        platform::Object& c = world.create_object("Caster");
        c.set_layer(data::zhuizong::lay_int_play);
        c.add_component<platform::CircleCollider2D>();
        caster = &c.add_component<diren_shuxing>();
        caster->guai_npc_shuxing = 6;
        spell = &world.create_template("Bolt");
        spell->add_component<platform::CircleCollider2D>();
        spell->add_component<survivor::mofa_shuxing>();
        frames(1);
    }
    // Places a unit on the monster layer with a circle collider, which area queries need to find
    // it. It has not run a frame yet, so the callers run one before they hit it or read its
    // health.
    diren_shuxing& monster(platform::Vec2 at) {
        platform::Object& o = world.create_object("Monster");
        o.set_layer(data::zhuizong::lay_int_guai);
        o.set_position({at.x, at.y, 0});
        o.add_component<platform::CircleCollider2D>();
        return o.add_component<diren_shuxing>();
    }
    // Casts "Bolt" from the origin towards +x by default, so an unturned copy has heading 0 and
    // the spread angles can be read directly. The 14 is the layer the copies end up on.
    std::vector<platform::Handle<platform::Object>> make(const std::shared_ptr<mofa_shuju>& r,
                                                         platform::Vec3 from = {},
                                                         platform::Vec3 to = {10, 0, 0}) {
        return hub->mofa_zhizao(*spell, from, 14, caster, nullptr, to, r);
    }
};

// Direction of the object's right axis in degrees, within -180 to 180. Rounding to whole degrees
// lets the angles be compared with ==; a result of -0 still equals 0.
float heading(const platform::Object& o) {
    platform::Vec3 r = o.right();
    return std::round(std::atan2(r.y, r.x) * 180 / kPi);
}

TEST(HubServices, SpellMakerCountAndSpread) {
    // The first field goes into slot 8 of the record, the other three onto the caster. The angles
    // are listed in the order the copies are made, so their order is checked along with their
    // values.
    struct Case {
        float copies;
        int extra, duochong, counter;
        std::vector<float> angles;
    };
    // The slot 8 value is rounded first and the whole extras are added after: 1.5 and 2.5 both
    // give 2, while 3 + 2 gives 5. The first copy flies straight, then pairs open by 30 degrees a
    // step, -30 before 30, so an even count leaves the fan lopsided.
    const Case cases[] = {
        {1, 2, 0, 0, {0, -30, 30}},          {0.5f, 0, 0, 0, {}}, // halves round to even
        {1.5f, 0, 0, 0, {0, -30}},           {2.5f, 0, 0, 0, {0, -30}},
        {1, 0, 2, 10, {0, -30, 30}}, // the extra altar copies on counter 10, 21, ...
        {1, 0, 2, 21, {0, -30, 30}},         {1, 0, 2, 9, {0}},
        {3, 2, 0, 0, {0, -30, 30, -60, 60}},
    };
    // Each case gets a new world because casting changes the caster: its slot counter starts from
    // zero and wraps at 4, so five copies leave it at 1.
    for (const Case& c : cases) {
        ServiceWorld w;
        w.caster->fasheshuliang = c.extra;
        w.caster->duochong = c.duochong;
        w.caster->duochong_int = c.counter;
        auto made = w.make(record(7, {{8, c.copies}}));
        std::vector<float> angles;
        for (const auto& o : made) angles.push_back(heading(*o));
        EXPECT_EQ(angles, c.angles) << "copies " << c.copies << " counter " << c.counter;
        // Every copy of a plain cast advances its slot's counter.
        EXPECT_EQ(w.caster->baifang_weizhi_yunshi_int[0], static_cast<int>(c.angles.size()) % 4);
        for (const auto& o : made) {
            const auto* m = o->get_component<survivor::mofa_shuxing>();
            EXPECT_EQ(m->ziji.get(), w.caster);
            EXPECT_EQ(o->layer(), 14);
        }
    }
    // A count of zero gives an empty spread, not a single straight entry.
    EXPECT_EQ(data::zhuizong::sanshe_canshu(0).size(), 0u);
}

TEST(HubServices, SpellMakerMakesNothingWithoutRecordCasterOrSpell) {
    ServiceWorld w;
    // The record asks for one copy, so each empty result below comes from the missing piece and
    // not from a count of zero.
    auto r = record(7, {{8, 1}});
    EXPECT_TRUE(w.hub->mofa_zhizao(*w.spell, {}, 14, nullptr, nullptr, {1, 0, 0}, r).empty());
    EXPECT_TRUE(
        w.hub->mofa_zhizao(*w.spell, {}, 14, w.caster, nullptr, {1, 0, 0}, nullptr).empty());
    // Has no spell component, which the maker answers with an empty list rather than an exception.
    platform::Object& plain = w.world.create_template("Plain");
    EXPECT_TRUE(w.hub->mofa_zhizao(plain, {}, 14, w.caster, nullptr, {1, 0, 0}, r).empty());
}

TEST(HubServices, BeamAndStripSizing) {
    ServiceWorld w;
    platform::Object& beam = w.world.create_template("Beam");
    beam.add_component<platform::CapsuleCollider2D>();
    auto& beam_spell = beam.add_component<survivor::mofa_shuxing>();
    platform::Object& line = w.world.create_object("Line", &beam);
    // Two points are needed, one for each end of the beam; the test reads index 0 as the start and
    // index 1 as the target.
    line.add_component<platform::LineRenderer>().positions.resize(2);
    platform::Object& end = w.world.create_object("End", &beam);
    beam_spell.jiguang_yuzhiti = {&beam, &end};
    // Slot 35 makes this cast a beam. From (1, 1) to (4, 5) is 3 across and 4 up, so its length is
    // 5.
    auto made = w.hub->mofa_zhizao(beam, {1, 1, 0}, 14, w.caster, nullptr, {4, 5, 0},
                                   record(7, {{8, 1}, {35, 5}}));
    ASSERT_EQ(made.size(), 1u);
    auto* capsule = made[0]->get_component<platform::CapsuleCollider2D>();
    EXPECT_FLOAT_EQ(capsule->size.x, 5);
    EXPECT_FLOAT_EQ(capsule->size.y, 1);
    // Half the length: the capsule is centred on its offset, so it has to move forward by 2.5 to
    // begin at the beam's origin instead of reaching behind it.
    EXPECT_FLOAT_EQ(capsule->offset.x, 2.5f);
    auto* drawn = made[0]->get_component_in_children<platform::LineRenderer>();
    EXPECT_NEAR(platform::distance(drawn->positions[0], {1, 1, 0}), 0, 1e-5f);
    EXPECT_NEAR(platform::distance(drawn->positions[1], {4, 5, 0}), 0, 1e-5f);

    // The strip takes its size and place from this view box, not from the cast points: it comes
    // out 2 wider than the view's 30, and sits 10 below the origin, half the view's height of 20.
    platform::BoxCollider2D& view = *w.hub->jingtouquyu[0];
    view.size = {30, 20};
    platform::Object& strip = w.world.create_template("Strip");
    strip.add_component<platform::BoxCollider2D>().size = {1, 1};
    strip.add_component<platform::SpriteRenderer>().size = {1, 1};
    strip.add_component<survivor::mofa_shuxing>();
    // Slot 12 selects the strip. Collider and sprite must get the same size, or the drawn strip
    // would not match the area that hits.
    made = w.hub->mofa_zhizao(strip, {}, 14, w.caster, nullptr, {5, 0, 0},
                              record(7, {{8, 1}, {12, 5}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->get_component<platform::BoxCollider2D>()->size, platform::Vec2(32, 3));
    EXPECT_EQ(made[0]->get_component<platform::SpriteRenderer>()->size, platform::Vec2(32, 3));
    EXPECT_EQ(made[0]->parent(), &view.object());
    EXPECT_EQ(made[0]->position(), platform::Vec3(0, -10, 0));

    // Has the spell component but no capsule, line or end object, so a beam record throws, unlike
    // the missing spell component above, which quietly makes nothing.
    platform::Object& bare = w.world.create_template("BareBeam");
    bare.add_component<survivor::mofa_shuxing>();
    EXPECT_THROW(w.hub->mofa_zhizao(bare, {}, 14, w.caster, nullptr, {4, 0, 0},
                                    record(7, {{8, 1}, {35, 5}})),
                 platform::SlotError);
}

TEST(HubServices, AreaDamageHitsEachUnitOnceAndRadiusZeroNothing) {
    ServiceWorld w;
    platform::Object& effect = w.world.create_template("Burst");
    diren_shuxing& near = w.monster({1, 0});
    // A child with its own collider puts two colliders of one unit inside the area. Counting per
    // collider would leave the health at 80 and the speed factor at 0.
    w.world.create_object("Second", &near.object()).add_component<platform::CircleCollider2D>();
    diren_shuxing& far = w.monster({9, 0});
    w.frames(1);
    auto count = [&w](const std::string& name) {
        int n = 0;
        for (platform::Object* r : w.world.roots()) n += r->name() == name ? 1 : 0;
        return n;
    };
    // The effect is skipped as well as the damage, so a radius of zero leaves nothing visible
    // behind.
    w.hub->fanwei_shanghai(0, {}, data::zhuizong::lay_guai, 10, &effect, nullptr);
    EXPECT_EQ(count("Burst"), 0);
    EXPECT_FLOAT_EQ(near.dangqian_shengmingzhi, 100);
    auto slow = record(600, {{43, -0.5f}, {55, 1}});
    w.hub->fanwei_shanghai(3, {}, data::zhuizong::lay_guai, 10, &effect, slow);
    EXPECT_EQ(count("Burst"), 1);
    EXPECT_FLOAT_EQ(near.dangqian_shengmingzhi, 90); // two colliders, one hit
    EXPECT_FLOAT_EQ(near.yidongsudu_baifenbi, 0.5f); // and one buff
    EXPECT_FLOAT_EQ(far.dangqian_shengmingzhi, 100);
    EXPECT_EQ(near.gongji_buff->buffshuju.size(), 1u);
}

TEST(HubServices, BuffWrappersCopyForTheAttackerAndIgnoreEmptyRecords) {
    ServiceWorld w;
    // Table cells are text and are read when the tables load, so the edit needs the second
    // load_tables() before record 601 can be copied with these values.
    w.skills[601][46] = "0.5";
    w.skills[601][55] = "1";
    w.load_tables();
    diren_shuxing& target = w.monster({3, 3});
    w.frames(1);
    // Record 0 is the empty one: offering it must not even attach a buff component to the target.
    w.hub->buff_shuxing_fuzhi(target.object(), w.caster, w.hub->mofa_fuzhi_num(0, {}, {}), {});
    EXPECT_FALSE(target.gongji_buff);
    auto offer = w.hub->mofa_fuzhi_num(601, {}, {});
    w.hub->buff_shuxing_fuzhi(target.object(), w.caster, offer, {1, 0, 0});
    ASSERT_TRUE(target.gongji_buff);
    const auto& listed = target.gongji_buff->buffshuju;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0], offer); // a fresh copy belonging to the attacker
    EXPECT_EQ(listed[0]->dirensshuxing.get(), w.caster);
    EXPECT_EQ(listed[0]->jiaodu, platform::Vec3(1, 0, 0));
    // Slot 46 is added to the factor, 1 + 0.5, and removing the buff below takes the same amount
    // off again, back to 1.
    EXPECT_FLOAT_EQ(target.shanghai_baifenbi, 1.5f);
    w.hub->buff_shuxing_qudiao(target.object(), listed[0]);
    EXPECT_FLOAT_EQ(target.shanghai_baifenbi, 1);
    // The same record is passed twice and counted twice: slot 46 becomes 0.5 + 0.5 = 1.
    auto sum = w.hub->buff_shuju_xiangjia({offer, offer});
    EXPECT_EQ(sum->jiti[0], 1);
    EXPECT_FLOAT_EQ(sum->jiti[46], 1);
}

TEST(HubServices, SpawnBandsLieJustOutsideTheRing) {
    ServiceWorld w;
    platform::BoxCollider2D& ring = *w.hub->jingtouquyu[5];
    // Half extents are 10 and 5. The bands are 2 thick and leave out the corners: the sides span
    // 10 to 12 in x, the top and bottom 5 to 7 in y.
    ring.size = {20, 10};
    for (int kind : {1, 2}) {
        // Scaling back up lets both kinds share one check: x = 2.75 of kind 2 is tested as 11.
        float k = kind == 2 ? 4.0f : 1.0f; // kind 2 is the same band scaled by 0.25
        // Positions are random, so many draws are needed to reach the different bands.
        for (int i = 0; i < 200; ++i) {
            platform::Vec2 p = w.hub->weizhi_guai(kind);
            float x = std::abs(p.x) * k, y = std::abs(p.y) * k;
            bool side = x >= 10 && x <= 12 && y <= 5;
            bool top = y >= 5 && y <= 7 && x <= 10;
            EXPECT_TRUE(side || top) << p.x << ", " << p.y;
        }
    }
    EXPECT_EQ(w.hub->weizhi_guai(0), platform::Vec2(0, 0));
}

TEST(HubServices, FloatingNumbersShowMagnitudesOfOneOrMore) {
    ServiceWorld w;
    auto numbers = [&w]() {
        std::vector<const platform::FloatingNumber*> out;
        for (platform::Object* r : w.world.roots())
            if (auto* n = r->get_component<platform::FloatingNumber>()) out.push_back(n);
        return out;
    };
    w.hub->piaoxue(nullptr, {1, 2}, -0.5f, nullptr, "u", 4, {});
    EXPECT_TRUE(numbers().empty());
    // The sign is dropped, so -12 shows as 12. The number 4 both picks the template "Number4" and
    // is appended to "u" to form the group key.
    w.hub->piaoxue(&w.caster->object(), {1, 2}, -12, nullptr, "u", 4, {0, 3});
    auto shown = numbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->value, 12);
    EXPECT_EQ(shown[0]->group_key, "u4");
    EXPECT_EQ(shown[0]->drift_y, platform::Vec2(2.5f, 4));
    EXPECT_EQ(shown[0]->drift_x, platform::Vec2(0, 0));
    EXPECT_EQ(shown[0]->object().name(), "Number4");
}

TEST(HubServices, GeometryHelpers) {
    using Z = data::zhuizong;
    EXPECT_FALSE(Z::fanwei_jiance_bool({0, 0, 0}, {1, 0, 0}, 1, 1, 1)); // equal is not less
    // The limits apply to each axis by magnitude, so this is a box and not a circle: the point is
    // about 1.27 away, yet 0.9 is below 1 on both axes.
    EXPECT_TRUE(Z::fanwei_jiance_bool({0, 0, 0}, {0.9f, -0.9f, 0}, 1, 1, 1));
    EXPECT_FLOAT_EQ(Z::yishang(-1), 0.3f);
    EXPECT_FLOAT_EQ(Z::yishang(0.5f), 1.5f);
    // The direction from (1, 1) to (3, 1) is +x; turned 90 degrees counter-clockwise it points up,
    // and 2 along it from (1, 1) is (1, 3).
    platform::Vec2 q = Z::quxian_jiaodu_sheji_new({1, 1}, 90, {3, 1}, 2);
    EXPECT_NEAR(q.x, 1, 1e-5f);
    EXPECT_NEAR(q.y, 3, 1e-5f);
    // The target (1, 2) lies straight above (1, 0), so the rotation carries the x axis onto +y.
    platform::Vec3 x = Z::lookrotation_2d({1, 2, 0}, {1, 0, 0}) * platform::Vec3{1, 0, 0};
    EXPECT_NEAR(x.x, 0, 1e-5f);
    EXPECT_NEAR(x.y, 1, 1e-5f);
}

TEST(HubServices, StatTexts) {
    ServiceWorld w;
    struct Row {
        int attribute, row;
    };
    // Attributes can share a text row, as 3 and 45 do with row 7, so a row cannot be turned back
    // into its attribute.
    for (Row r : {Row{3, 7}, Row{45, 7}, Row{64, 24}, Row{76, 53}, Row{83, 60}, Row{90, 62},
                  Row{47, 18}, Row{100, 18}})
        EXPECT_EQ(data::zhuizong::fanyi_xulie_hang(r.attribute), r.row) << r.attribute;
    EXPECT_EQ(data::zhuizong::yanse_xulie("1.00", "0.50"),
              "<color=grey>1.00+</color><color=yellow><size=+10>[0.50]</size></color>");
    auto offer = record(9, {{54, 2}, {47, 1.5f}, {20, 0.25f}});
    EXPECT_EQ(w.hub->duibi_xulie(54, *offer), "0"); // no player yet
    w.hub->play = w.caster;
    w.caster->hujia = 3;
    // Armour is shown as the player's current 3 followed by the 2 on offer; the two attributes
    // after it show the offered value alone.
    EXPECT_EQ(w.hub->duibi_xulie(54, *offer), data::zhuizong::yanse_xulie("3.00", "2.00"));
    EXPECT_EQ(w.hub->duibi_xulie(47, *offer), "1.50");
    EXPECT_EQ(w.hub->duibi_xulie(20, *offer), "0.25");
    // Comparing two records shows the old value and the gain, not the new value: from 2 to 5 reads
    // 2.00 and 3.00.
    auto next = record(10, {{54, 5}});
    EXPECT_EQ(data::zhuizong::duibi_xulie_(54, *next, *offer),
              data::zhuizong::yanse_xulie("2.00", "3.00"));
}

} // namespace

namespace {

TEST(HubServices, OneMonsterAtAPointChasesThePlayer) {
    ServiceWorld w;
    platform::Object& t = w.unit_template("Monster", 0, 3);
    // A single template leaves no choice of what is spawned, and the player must be set before the
    // call because the new monster takes the player's collider as its target.
    w.hub->guaiyuzhiti = {&t};
    w.hub->play = w.caster;
    w.hub->shengcheng_guai({4, 5, 0});
    platform::Object* made = nullptr;
    for (platform::Object* r : w.world.roots())
        if (r->name() == "Monster") made = r;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->position(), platform::Vec3(4, 5, 0));
    const auto* unit = made->get_component<diren_shuxing>();
    EXPECT_EQ(unit->guai_npc_shuxing, 0);
    EXPECT_EQ(unit->mubiao_tra, w.caster->col);
    // The sight-ordered list needs the dungeon hub's wall rays.
    EXPECT_THROW(w.hub->geshandaniu_game({w.caster->col.get()}, {}), platform::SlotError);
}

} // namespace
