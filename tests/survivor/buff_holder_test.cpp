// The buff holder: every stat change applied and reverted, two buffs on one square-root area
// in either order, timed, ticking and permanent records, a tick that kills its unit, the death
// areas by layer, and a holder without a survivor unit (as on dungeon units).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "survivor/guai_gongji_buff.h"
#include "survivor/mofa_shuxing.h"
#include "survivor_fixture.h"

namespace {

using survivor::diren_shuxing;
using survivor::guai_gongji_buff;
using survivor::mofa_shuju;
using survivor_test::record;
using survivor_test::SurvivorWorld;

// World with one living unit on the monster layer, which every test here starts from. The tables
// and number templates go in before the unit exists, and one frame runs before a test touches it,
// so the unit has been through its first update when a record arrives.
struct BuffWorld : SurvivorWorld {
    diren_shuxing* unit = nullptr;

    BuffWorld() {
        load_tables();
        add_number_templates();
        platform::Object& o = world.create_object("Unit");
        o.set_layer(data::zhuizong::lay_int_guai);
        o.add_component<platform::CircleCollider2D>();
        unit = &o.add_component<diren_shuxing>();
        unit->guai_npc_shuxing = 6; // stands still and never searches
        frames(1);
    }
    // Takes the route through the hub and hands back the unit's holder. One holder serves all
    // records of the unit, so the reference from the first call can later revert a record that a
    // second call applied.
    guai_gongji_buff& apply(const std::shared_ptr<mofa_shuju>& r) {
        hub->buff_shuxing_fuzhi(unit->object(), r);
        return *unit->gongji_buff.get();
    }
};

// Each row applies one attribute to a fresh unit, checks the change of its field and then reverts
// the same record. Only the difference from the starting value is compared, because the fields
// start from different bases: the speed factor at 1, armour at 0.
TEST(BuffHolder, ApplyThenRevertReturnsEveryStat) {
    struct Case {
        int index;
        // The two differ where the holder cuts the value to a whole number. The cut goes towards
        // zero: 3.7 gives 3 and -2.5 gives -2, not -3. The revert has to take off the same cut
        // amount, or a remainder would stay behind.
        float v, delta; // the attribute's value and the field's change on apply
        std::function<float(const diren_shuxing&)> field;
    };
    using U = const diren_shuxing&;
    // Attributes 78 to 81 add up as squares, yet their delta equals the value because the field
    // starts at 0: sqrt(0 + 3 x 3) = 3.
    const Case cases[] = {
        {43, 0.5f, 0.5f, [](U u) { return u.yidongsudu_baifenbi; }},
        {44, 0.5f, 0.5f, [](U u) { return u.gongjisudu_baifenbi; }},
        {45, 7, 7, [](U u) { return u.yuansu_shanghai; }},
        {46, 0.25f, 0.25f, [](U u) { return u.shanghai_baifenbi; }},
        {48, -0.5f, -0.5f, [](U u) { return u.yi_shang; }},
        {52, 0.5f, 0.5f, [](U u) { return u.baojishanghai; }},
        {53, 0.1f, 0.1f, [](U u) { return u.baojigailv; }},
        {54, 3.7f, 3, [](U u) { return static_cast<float>(u.hujia); }},
        {56, 0.2f, 0.2f, [](U u) { return u.shengming_baifenbi; }},
        {57, 2, 2, [](U u) { return u.shengminghuifu; }},
        {58, 0.1f, 0.1f, [](U u) { return u.shanbi_lv; }},
        {61, 0.3f, 0.3f, [](U u) { return u.chixushijian_baifenbi; }},
        {62, 0.3f, 0.3f, [](U u) { return u.gongjifanwei_baifenbi; }},
        {63, -0.2f, -0.2f, [](U u) { return u.cd_baifenbi; }},
        {64, 2.9f, 2, [](U u) { return static_cast<float>(u.fasheshuliang); }},
        {65, 0.4f, 0.4f, [](U u) { return u.feishesudu_baifenbi; }},
        {66, 3, 3, [](U u) { return u.shiqufanwei_baifenbi; }},
        {67, 1, 1, [](U u) { return u.xingyun; }},
        {68, 0.5f, 0.5f, [](U u) { return u.jingyan_baifenbi; }},
        {69, 4, 4, [](U u) { return u.zhaohuanwu_shanghai; }},
        {70, 5, 5, [](U u) { return u.wuli_shanghai; }},
        {71, 1.5f, 1, [](U u) { return static_cast<float>(u.guanchuan); }},
        {72, -2.5f, -2, [](U u) { return static_cast<float>(u.fantan_shuliang); }},
        {78, 3, 3, [](U u) { return u.diyigedanwei_fanwei; }},
        {79, 2, 2, [](U u) { return u.mozhidanwei_fanwei; }},
        {80, 4, 4, [](U u) { return u.xiaoshi_fanwei; }},
        {81, 1.5f, 1.5f, [](U u) { return u.gongjicishu_fanwei; }},
        {82, 0.1f, 0.1f, [](U u) { return u.zengshang; }},
        {83, 1.9f, 1, [](U u) { return u.shuaibian; }},
    };
    for (const Case& c : cases) {
        BuffWorld w;
        float before = c.field(*w.unit);
        auto r = record(500, {{c.index, c.v}, {40, 10}});
        guai_gongji_buff& holder = w.apply(r);
        EXPECT_NEAR(c.field(*w.unit), before + c.delta, 1e-5f) << "attribute " << c.index;
        // The revert finds its entry by the record that was applied, and takes it off the list as
        // well as undoing the stat.
        holder.buff_haiyuan(r);
        EXPECT_NEAR(c.field(*w.unit), before, 1e-5f) << "attribute " << c.index;
        EXPECT_TRUE(holder.buffshuju.empty());
    }
}

// The factor scales the area of the circle, not its radius. It starts at 1, so adding 3 makes it 4
// and the radius of 0.5 only doubles; the revert brings the factor back to 1 and the radius to
// 0.5.
TEST(BuffHolder, PickUpFactorResizesThePickUpCircle) {
    BuffWorld w;
    platform::Object& circle = w.world.create_object("PickUp", &w.unit->object());
    w.unit->shiqufanwei_ = &circle.add_component<platform::CircleCollider2D>();
    auto r = record(500, {{66, 3}, {40, 10}});
    w.apply(r);
    EXPECT_FLOAT_EQ(w.unit->shiqufanwei_->radius, 1); // sqrt(4 x 0.5^2)
    w.unit->gongji_buff->buff_haiyuan(r);
    EXPECT_FLOAT_EQ(w.unit->shiqufanwei_->radius, 0.5f);
}

TEST(BuffHolder, TwoAreaBuffsRevertInEitherOrder) {
    for (bool first_out_first : {true, false}) {
        // Areas combine as the root of the summed squares: 3 and 4 give sqrt(9 + 16) = 5, and
        // taking out 3 leaves sqrt(25 - 9) = 4. The second pair has squares that floats can't hold
        // exactly (0.09 + 0.49 = 0.58), so the last subtraction may end a hair below zero, where a
        // plain square root would be NaN.
        for (auto [a, b, both] :
             {std::tuple{3.0f, 4.0f, 5.0f}, std::tuple{0.3f, 0.7f, std::sqrt(0.58f)}}) {
            BuffWorld w;
            auto ra = record(501, {{78, a}, {55, 1}});
            auto rb = record(502, {{78, b}, {55, 1}});
            guai_gongji_buff& holder = w.apply(ra);
            w.apply(rb);
            EXPECT_NEAR(w.unit->diyigedanwei_fanwei, both, 1e-5f);
            holder.buff_haiyuan(first_out_first ? ra : rb);
            EXPECT_NEAR(w.unit->diyigedanwei_fanwei, first_out_first ? b : a, 1e-5f);
            holder.buff_haiyuan(first_out_first ? rb : ra);
            // Compared exactly, unlike the steps before: a tiny rest would pass a tolerance but
            // still leave the unit with an area.
            EXPECT_EQ(w.unit->diyigedanwei_fanwei, 0) << a << " and " << b; // never NaN
        }
    }
}

// Attribute 40 is the duration in seconds, and 55 makes a record permanent even when it also has a
// duration, as the second record does. The two periodic records last 100 s, well beyond the 7 s
// watched, so only the first one can expire.
TEST(BuffHolder, TimedTickingAndPermanentRecords) {
    BuffWorld w;
    auto timed = record(510, {{40, 5}, {43, 1}});
    auto permanent = record(511, {{40, 5}, {55, 1}, {44, 1}});
    auto ticking = record(512, {{40, 100}, {50, 10}});
    auto tick_only = record(513, {{40, 100}, {51, 3}});
    guai_gongji_buff& holder = w.apply(timed);
    w.apply(permanent);
    w.apply(ticking);
    EXPECT_FLOAT_EQ(w.unit->dangqian_shengmingzhi, 90); // 10 at once
    w.apply(tick_only);
    EXPECT_FLOAT_EQ(w.unit->dangqian_shengmingzhi, 90); // attribute 51 only ticks
    EXPECT_FLOAT_EQ(w.unit->yidongsudu_baifenbi, 2);
    float applied = w.world.clock().now();
    // Ticks come on the first frame more than 1 s after the last one; both periodic records
    // tick together, 10 + 3 a time.
    float health = w.unit->dangqian_shengmingzhi, last_tick = 0;
    int ticks = 0;
    float timed_gone = -1;
    while (w.world.clock().now() - applied < 7) {
        w.frames(1);
        float now = w.world.clock().now();
        // A change of health marks a tick. If the two periodic records ticked on separate frames,
        // the drops would be 10 and 3 and the check for 13 would fail.
        if (w.unit->dangqian_shengmingzhi != health) {
            EXPECT_FLOAT_EQ(health - w.unit->dangqian_shengmingzhi, 13);
            EXPECT_GT(now - last_tick, 1);
            EXPECT_LT(now - last_tick, 1 + 2 * survivor_test::kFrame);
            health = w.unit->dangqian_shengmingzhi;
            last_tick = now;
            ++ticks;
        }
        // Four records are listed at first, so a size of 3 means the timed one has gone. The
        // negative start value keeps this to the first such frame.
        if (timed_gone < 0 && holder.buffshuju.size() == 3) timed_gone = now;
    }
    EXPECT_EQ(ticks, 6);
    // The timed record went on the first frame more than 5 s after it was applied.
    EXPECT_GT(timed_gone - applied, 5);
    EXPECT_LT(timed_gone - applied, 5 + 2 * survivor_test::kFrame);
    EXPECT_FLOAT_EQ(w.unit->yidongsudu_baifenbi, 1);
    EXPECT_FLOAT_EQ(w.unit->gongjisudu_baifenbi, 2); // the permanent one stays
    EXPECT_EQ(holder.buffshuju.size(), 3u);
}

// The deadly record is applied between two others, so the death empties the list while the tick
// pass still has it in hand. The pass must stop there and not go on to entries that no longer
// exist.
TEST(BuffHolder, ATickThatKillsItsUnitEndsThePass) {
    BuffWorld w;
    auto speed = record(520, {{55, 1}, {43, 0.5f}});
    auto poison = record(521, {{55, 1}, {51, 150}});
    auto armour = record(522, {{55, 1}, {54, 2}});
    guai_gongji_buff& holder = w.apply(speed);
    w.apply(poison);
    w.apply(armour);
    while (!w.unit->siwang_bool && w.world.clock().now() < 3) w.frames(1);
    EXPECT_TRUE(w.unit->siwang_bool);
    EXPECT_TRUE(holder.buffshuju.empty()); // the death reverted every record
    EXPECT_FLOAT_EQ(w.unit->yidongsudu_baifenbi, 1);
    EXPECT_EQ(w.unit->hujia, 0);
    w.frames(3);                                               // nothing left to tick
    // The armour still counts when the tick lands, 150 - 2 = 148, and is reverted only by the
    // death that follows. Health isn't held at zero, so it stays at -48; another tick would show
    // as a further drop.
    EXPECT_FLOAT_EQ(w.unit->dangqian_shengmingzhi, 100 - 148); // armour 2 took 2
}

TEST(BuffHolder, DeathAreasExplodeOnTheOpposingWeaponLayer) {
    for (bool monster : {true, false}) {
        BuffWorld w;
        w.skills[90][59] = "1";
        w.skills[90][8] = "1";
        w.skills[90][7] = "5";
        // The constructor has already loaded the tables, so the cells changed above take effect
        // only through this second load.
        w.load_tables();
        platform::Object& area = w.world.create_template("DeathArea");
        area.add_component<platform::CircleCollider2D>();
        area.add_component<survivor::mofa_shuxing>();
        w.hub->fanwei_yuzhiti = {nullptr, &area};
        if (!monster) w.unit->object().set_layer(data::zhuizong::lay_int_play);
        // Attribute 17 names the skill row that the death area uses; the same 90 is expected back
        // from the spawned area below.
        auto r = record(530, {{55, 1}, {17, 90}});
        r->dirensshuxing = w.unit; // the death area's owner
        w.apply(r);
        // Kills the unit directly, with no tick involved, so the area can come only from the death
        // itself.
        w.unit->guai_siwang(nullptr, {}, 1);
        int found = 0;
        for (platform::Object* r : w.world.roots()) {
            if (r->name() != "DeathArea") continue;
            ++found;
            EXPECT_EQ(r->layer(), monster ? data::zhuizong::lay_int_guai_wuqi
                                          : data::zhuizong::lay_int_play_wuqi);
            EXPECT_EQ(r->get_component<survivor::mofa_shuxing>()->zidan_leixing->zidan_num, 90);
        }
        // Exactly one: the loop alone would also pass if no area had appeared.
        EXPECT_EQ(found, 1);
    }
}

// The holder is called directly here because the hub refuses an object without a survivor unit.
// Records are still listed and timed, but there are no stats to change.
TEST(BuffHolder, WithoutASurvivorUnitNothingChanges) {
    BuffWorld w;
    platform::Object& other = w.world.create_object("DungeonUnit");
    auto& holder = other.add_component<guai_gongji_buff>();
    w.frames(1);
    EXPECT_FALSE(holder.gshuxing);
    // The duration of 0.5 s ends before the first tick of attribute 51 would be due.
    auto r = record(540, {{51, 5}, {40, 0.5f}});
    holder.buff_zhixing(r);
    EXPECT_EQ(holder.buffshuju.size(), 1u);
    w.frames(60); // listed, never ticked, removed when it expires
    EXPECT_TRUE(holder.buffshuju.empty());
    // Both calls meet an empty list and no unit, and must return quietly; an exception would fail
    // the test.
    holder.buff_jieshu();
    holder.jieshu();
    // Having a holder component isn't enough for the hub, which throws for this object even though
    // the direct call above accepted the same record.
    EXPECT_THROW(w.hub->buff_shuxing_fuzhi(other, r), platform::SlotError);
}

} // namespace
