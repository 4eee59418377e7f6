// Skill records: building from a skill row, copies sharing attributes, merging by chance and the
// three apply forms.
#include <gtest/gtest.h>

#include <cmath>

#include "combat_fixture.h"
#include "data/Table.h"
#include "survivor/guai_gongji_buff.h"

namespace {

using combat::BuffList;
using combat::BuffRef;
using combat_test::HubWorld;
using platform::Random;
using platform::Vec3;

// Attributes keep the column numbers of the skill row, and cells that were not set read as 0. The
// value of attribute 62 is also written into the first text, so 3 gives "0&3", while the last text
// stays "0".
TEST(SkillRecord, RowBecomesRecordWithOptionSlot) {
    HubWorld w;
    w.set_skill(12, {{2, 9.5f}, {6, 40}, {20, 70}, {62, 3}, {199, 1}});
    // Moves the clock off zero, so that the check of buff_time0 below can tell a real time stamp
    // from a field left at 0.
    w.world.step(0.25f);
    BuffRef r = w.hub->buff_fuzhi_num(12, {1, 0, 0});
    EXPECT_EQ(r->zidan_num, 12);
    ASSERT_EQ(r->jiti->size(), 200u);
    EXPECT_EQ(r->attr(0), 0); // the id and name columns are never taken
    EXPECT_EQ(r->attr(1), 0);
    EXPECT_FLOAT_EQ(r->attr(2), 9.5f);
    EXPECT_EQ(r->attr(6), 40);
    EXPECT_EQ(r->attr(199), 1);
    ASSERT_EQ(r->jiti_str.size(), 20u);
    EXPECT_EQ(r->jiti_str[0], "0&3");
    EXPECT_EQ(r->jiti_str[19], "0");
    EXPECT_EQ(r->jiaodu, (Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(r->buff_time0, w.world.clock().now());

    // Skill id 0 gives the empty record. It has no attributes and no texts at all, so reading a
    // slot throws instead of returning 0; callers have to check the id before they read.
    BuffRef none = w.hub->buff_fuzhi_num(0, {});
    EXPECT_EQ(none->zidan_num, 0);
    EXPECT_TRUE(none->jiti->empty());
    EXPECT_TRUE(none->jiti_str.empty());
    EXPECT_THROW((void)none->attr(20), platform::SlotError);
}

// A cell that is not a number and a row that does not exist both raise TableError. For the bad
// cell the error carries row 3 and column 57, so that a data mistake can be found.
TEST(SkillRecord, MissingRowOrBadCellNamesTheCell) {
    HubWorld w;
    // Fills the whole row with good cells first, so that column 57 is the only one that can fail.
    w.set_skill(3, {});
    w.hub->tables.jineng_shanghaishuxing_peibiao_str.rows[3][57] = "fast";
    try {
        w.hub->buff_fuzhi_num(3, {});
        FAIL() << "a bad cell must fail";
    } catch (const data::TableError& e) {
        EXPECT_EQ(e.row(), 3);
        EXPECT_EQ(e.column(), 57);
    }
    EXPECT_THROW(w.hub->buff_fuzhi_num(500, {}), data::TableError);
}

// A copy points at the same attribute list, so setting attribute 40 through the copy changes the
// original too. Code that wants to alter one record alone cannot do so by copying it first. The
// texts are separate, and a change made to those of the original does not carry over.
TEST(SkillRecord, CopySharesAttributesButOwnsItsTexts) {
    HubWorld w;
    w.set_skill(4, {{62, 0.5f}});
    BuffRef r = w.hub->buff_fuzhi_num(4, {});
    r->jiti_str[0] = "changed";
    BuffRef copy = w.hub->buff_fuzhi(*r);
    copy->set_attr(40, 1);
    EXPECT_EQ(r->attr(40), 1);
    EXPECT_EQ(copy->jiti.get(), r->jiti.get());
    EXPECT_EQ(copy->jiti_str[0], "0&0.5"); // rebuilt from attribute 62, not copied
    EXPECT_EQ(copy->zidan_num, 4);
}

// One merge: the records that go in, the forced draws, and what the merged record must hold. The
// chance comes last with a default of 100, because the result carries 100 even when its parts had
// 30 and 40.
struct MergeCase {
    const char* name;
    std::vector<std::map<int, float>> records; // attributes of each record; empty map = id 0
    // When true, the records are summed without a roll: the "special" case forces no draws, yet
    // its records with chances of 30 and 40 both count.
    bool zhanshi;
    // Taken in order, one for each record that is not empty.
    std::vector<std::int32_t> draws;
    std::int32_t id;
    std::map<int, float> expected; // attributes other than 20 that are not 0
    std::string options;
    float chance = 100;
};

class MergeTable : public ::testing::TestWithParam<MergeCase> {};

// An empty list still gives a full record of 200 attributes with chance 100, though its id is 0.
// That differs from the empty record made from skill id 0, which has no attributes; both can stand
// behind the same id.
TEST_P(MergeTable, MergedAttributes) {
    const MergeCase& c = GetParam();
    HubWorld w;
    BuffList list;
    int id = 20;
    // Each record gets a skill row of its own, from 20 upward, so that none overwrites another. An
    // empty map stands for the record of id 0 and uses up no row.
    for (const auto& attrs : c.records) {
        if (attrs.empty()) {
            list.push_back(w.hub->buff_fuzhi_num(0, {}));
            continue;
        }
        w.set_skill(id, attrs);
        list.push_back(w.hub->buff_fuzhi_num(id++, {}));
    }
    for (std::int32_t d : c.draws) Random::shared().force_ints({d});
    BuffRef m = w.hub->buff_shuju_xiangjia(list, c.zhanshi);
    EXPECT_EQ(m->zidan_num, c.id);
    ASSERT_EQ(m->jiti->size(), 200u);
    EXPECT_EQ(m->attr(20), c.chance);
    for (int i = 0; i < 200; ++i) {
        // Slot 20 holds the chance, checked above. Each other slot that a case does not list must
        // be 0, so an attribute that was summed by mistake fails the test.
        if (i == 20) continue;
        auto it = c.expected.find(i);
        float want = it == c.expected.end() ? 0.0f : it->second;
        EXPECT_FLOAT_EQ(m->attr(i), want) << "attribute " << i;
    }
    // The text starts with "0" and gains one part for each record that was merged: attribute 62 at
    // 3 in two records gives "0&3&3", an accepted record without it adds "&0", and a refused one
    // adds nothing.
    EXPECT_EQ(m->jiti_str[0], c.options);
}

// Most attributes add up, but attribute 9 combines as the root of the squares: 3 and 4 give 5.
// Slots 62, 81, 89 and 90 come out as 0. A record is taken when its chance is above the draw, so
// 50 passes at 49 and fails at 50, while 100 passes even at 100. In the last case the draw of 10
// must go to the second record; had the empty one used it, 90 would refuse the other.
INSTANTIATE_TEST_SUITE_P(
    Merge, MergeTable,
    ::testing::Values(
        MergeCase{"sums",
                  {{{2, 10}, {6, 4}, {20, 100}}, {{2, 5}, {6, 1.5f}, {20, 100}}},
                  true,
                  {},
                  999,
                  {{2, 15}, {6, 5.5f}},
                  "0&0&0"},
        MergeCase{"special",
                  {{{9, 3}, {62, 3}, {81, 1}, {89, 4}, {90, 8}, {20, 30}},
                   {{9, 4}, {62, 3}, {81, 1}, {89, 2}, {90, 1}, {20, 40}}},
                  true,
                  {},
                  999,
                  {{9, 5}},
                  "0&3&3"},
        MergeCase{"empty list", {}, false, {}, 0, {}, "0"},
        MergeCase{
            "all refused", {{{6, 7}, {20, 30}}, {{6, 2}, {20, 40}}}, false, {30, 41}, 999, {}, "0"},
        MergeCase{"chance above the draw", {{{6, 7}, {20, 50}}}, false, {49}, 999, {{6, 7}}, "0&0"},
        MergeCase{"chance equal to the draw", {{{6, 7}, {20, 50}}}, false, {50}, 999, {}, "0"},
        MergeCase{"sure record at the top draw",
                  {{{6, 7}, {20, 100}}},
                  false,
                  {100},
                  999,
                  {{6, 7}},
                  "0&0"},
        MergeCase{"empty record draws nothing",
                  {{}, {{6, 7}, {20, 50}}},
                  false,
                  {10, 90},
                  999,
                  {{6, 7}},
                  "0&0"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so a case name
        // may contain spaces but no other punctuation, and must be unique.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Here a draw equal to the chance still passes: 50 attaches at 50 and not at 51, unlike in the
// merge, where equal is refused. Mode 2 attaches even with chance 0. No attacker is given, which
// these modes accept.
TEST(SkillRecord, FullApplyRollsAndAttachesTheHolder) {
    struct Case {
        float chance;
        std::int32_t mode;
        std::int32_t draw;
        bool attached;
    };
    const Case cases[] = {{100, 0, 100, true},
                          {50, 0, 50, true},
                          {50, 0, 51, false},
                          {0, 0, 1, false},
                          {0, 2, 1, true}};
    for (const Case& c : cases) {
        HubWorld w;
        w.set_skill(30, {{20, c.chance}});
        auto& unit = w.bare_unit("target", combat::kSideMonster);
        Random::shared().force_ints({c.draw});
        w.hub->buff_shuxing_fuzhi(&unit.object(), nullptr, w.hub->buff_fuzhi_num(30, {}), {},
                                  c.mode);
        auto* holder = unit.object().get_component<survivor::guai_gongji_buff>();
        EXPECT_EQ(holder != nullptr, c.attached) << c.chance << " mode " << c.mode;
        // The unit's own field and the component on its object must name the same holder, or both
        // be null after a refusal.
        EXPECT_EQ(unit.gongji_buff.get(), holder);
    }
}

TEST(SkillRecord, EmptyRecordIsIgnoredWithoutARoll) {
    HubWorld w;
    auto& unit = w.bare_unit("target", combat::kSideMonster);
    // Any roll made by the apply would take this number, and the draw at the end would no longer
    // return it.
    Random::shared().force_ints({77});
    w.hub->buff_shuxing_fuzhi(&unit.object(), &unit.object(), w.hub->buff_fuzhi_num(0, {}), {}, 1);
    EXPECT_EQ(unit.object().get_component<survivor::guai_gongji_buff>(), nullptr);
    EXPECT_EQ(Random::shared().range(1, 101), 77); // the forced draw is still queued
}

// For an attacker of side 1 the mode picks the template: 1 gives 5, 3 gives 6, 4 gives 7 and 5
// gives 44. The other sides tried here get template 10. Modes 0 and 2 launch nothing, and neither
// does a unit that applies the record to itself.
TEST(SkillRecord, FollowUpBallTemplateBySideAndMode) {
    struct Case {
        int attacker_side;
        std::int32_t mode;
        bool self;
        int expected_template; // -1: no ball
    };
    const Case cases[] = {{1, 1, false, 5},  {1, 3, false, 6},  {1, 4, false, 7},
                          {1, 5, false, 44}, {2, 1, false, 10}, {0, 3, false, 10},
                          {1, 0, false, -1}, {1, 2, false, -1}, {1, 1, true, -1}};
    for (const Case& c : cases) {
        HubWorld w;
        // A chance of 100 keeps the roll from deciding a case, so only side, mode and target
        // matter.
        w.set_skill(31, {{20, 100}, {6, 3}});
        auto& attacker = w.bare_unit("attacker", c.attacker_side);
        auto& target = c.self ? attacker : w.bare_unit("target", 0);
        BuffRef rec = w.hub->buff_fuzhi_num(31, {});
        w.hub->buff_shuxing_fuzhi(&target.object(), &attacker.object(), rec, {0, 0, 1}, c.mode);
        // The ball is a live copy of the chosen bullet template.
        auto balls = w.world.find_all<combat::zidan_shuxing>();
        // Stays at -1 when no ball was found, the same value that the cases use for no ball.
        int launched = -1;
        BuffRef carried;
        BuffRef type;
        if (!balls.empty()) {
            ASSERT_EQ(balls.size(), 1u);
            const combat::zidan_shuxing& ball = *balls[0];
            // The template is recognised by its object name, which the launched copy keeps.
            // Templates need different names for this; with equal ones the last match would count.
            for (int i = 0; i < static_cast<int>(w.hub->zidan_yuzhiti.size()); ++i)
                if (w.hub->zidan_yuzhiti[static_cast<std::size_t>(i)]->name() ==
                    ball.object().name())
                    launched = i;
            // The ball does no damage of its own. What it brings to the target is the record it
            // carries, and with no group list it is meant for that one unit.
            EXPECT_EQ(ball.zidan_shanghai, 0);
            EXPECT_EQ(ball.gongji_danwei.get(), &attacker.object());
            EXPECT_EQ(ball.beigongji_danwei.get(), target.col.get());
            EXPECT_TRUE(ball.qunti_mubiao.empty());
            ASSERT_EQ(ball.buffshuju.size(), 1u);
            carried = ball.buffshuju[0];
            type = ball.zidan_leixing;
        }
        EXPECT_EQ(launched, c.expected_template)
            << "side " << c.attacker_side << " mode " << c.mode;
        if (c.expected_template >= 0) {
            // The travelling copy has its own direction but shares the attribute list, so the
            // direction of the hit is set on it without touching the caller's record.
            EXPECT_NE(carried, rec); // a copy of the record travels
            EXPECT_EQ(carried->jiti.get(), rec->jiti.get());
            EXPECT_EQ(carried->jiaodu, (Vec3{0, 0, 1}));
            EXPECT_EQ(type->zidan_num, 116);
        }
    }
}

// The form that takes a record and a direction attaches without a roll, even at a chance of 10.
// The form that takes a row number builds the record itself and rolls, and there a draw of 10
// passes and 11 does not.
TEST(SkillRecord, ApplyWithoutRollAndRowApply) {
    HubWorld w;
    auto& unit = w.bare_unit("target", combat::kSidePet);
    w.set_skill(40, {{20, 10}});
    BuffRef rec = w.hub->buff_fuzhi_num(40, {});
    w.hub->buff_shuxing_fuzhi(&unit.object(), rec, Vec3{0, 1, 0});
    EXPECT_EQ(rec->jiaodu, (Vec3{0, 1, 0})); // the record itself, no copy
    EXPECT_NE(unit.gongji_buff.get(), nullptr);

    // A fresh unit is needed, because the first one already has a holder and would hide a refusal.
    auto& other = w.bare_unit("other", combat::kSidePet);
    Random::shared().force_ints({11});
    w.hub->buff_shuxing_fuzhi(&other.object(), 40, Vec3{});
    EXPECT_EQ(other.gongji_buff.get(), nullptr); // 10 < 11: refused
    Random::shared().force_ints({10});
    w.hub->buff_shuxing_fuzhi(&other.object(), 40, Vec3{});
    EXPECT_NE(other.gongji_buff.get(), nullptr);
}

} // namespace
