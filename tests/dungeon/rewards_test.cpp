// Roguelike rewards: the pool by active mutations, the draw bounds with a seeded source (and
// its ends when the range runs short), rerolls with their prices and a refused spend, the card
// rows, and a pick filed in the run record and the player's buff lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/guaishuxing.h"
#include "dungeon/RewardPool.h"
#include "dungeon/screens_fixture.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace {

using screens_test::ScreenWorld;
using Ids = std::vector<std::int32_t>;

// From 0 to 10 mutations each one takes 882 entries off the pool, 9073 - 882 = 8191 and so on down
// to 253, and further mutations leave it there.
TEST(RewardPool, SizesByMutationsAndBlockOrder) {
    const std::map<int, std::int64_t> sizes = {{0, 9073}, {1, 8191}, {2, 7309}, {5, 4663},
                                               {9, 1135}, {10, 253}, {11, 253}, {30, 253}};
    // The computed size and the length of the pool really built are held to the same number, so
    // the two cannot drift apart.
    for (const auto& [m, n] : sizes) {
        EXPECT_EQ(dungeon::reward_pool_size(m), n) << m;
        EXPECT_EQ(static_cast<std::int64_t>(dungeon::reward_pool(m).size()), n) << m;
    }
    const Ids pool = dungeon::reward_pool(0);
    EXPECT_EQ(Ids(pool.begin(), pool.begin() + 11),
              (Ids{170, 171, 172, 173, 174, 175, 176, 177, 178, 300, 301}));
    // An id's copies act as its weight in the pool: 170 fills 100 entries where 203 fills one.
    const std::map<std::int32_t, long> places = {{170, 100}, {641, 100}, {179, 10}, {651, 10},
                                                 {194, 2},   {661, 2},   {203, 1},  {670, 1}};
    for (const auto& [id, count] : places)
        EXPECT_EQ(std::count(pool.begin(), pool.end(), id), count) << id;
    // Order matters as well as content, because a draw bound cuts entries off the front and leaves
    // the end.
    EXPECT_EQ(pool.back(), 670);
    // The bounds in these tests fit a whole-number division made before the product: 8191 / 10 =
    // 819, times 1. With nine mutations 1135 / 10 = 113, times 9 = 1017, which leaves 118 entries;
    // multiplying first would give 1021 and leave 114.
    EXPECT_EQ(dungeon::reward_draw_start(8191, 1), 819);
}

TEST(RewardDraw, SeededDrawsStayInTheirRangeSkipTakenIdsAndRepeat) {
    // Nine mutations: the range is the last 118 entries, the rare and legendary ids.
    const Ids pool = dungeon::reward_pool(9);
    const std::set<std::int32_t> rare_or_better(pool.end() - 118, pool.end());
    // 670 is the pool's last entry, so the range holds at least one id that the draw has to skip.
    const Ids taken = {195, 204, 670};
    // Two sources with the same seed advance in step, one draw each per round, so the comparison
    // covers the whole sequence and not just the first draw.
    platform::Random a(7), b(7);
    for (int round = 0; round < 200; ++round) {
        const Ids ids = dungeon::draw_rewards(pool, 9, taken, 3, a);
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), 3u) << "distinct";
        for (std::int32_t id : ids) {
            EXPECT_EQ(rare_or_better.count(id), 1u) << id;
            EXPECT_EQ(std::count(taken.begin(), taken.end(), id), 0) << id;
        }
        EXPECT_EQ(dungeon::draw_rewards(pool, 9, taken, 3, b), ids) << "same seed, same draw";
    }
}

TEST(RewardDraw, ShortRangesDrawFromTheWholePoolAndAnEmptyPoolFillsFewer) {
    platform::Random random(3);
    struct Case {
        const char* what;
        // m chooses the pool that is built, while gailv sets where in that pool the draw starts.
        int m, gailv;
        Ids taken;
        int count;
        std::size_t expect;
    };
    Ids all_but_two = dungeon::reward_pool(10);
    // The pool repeats its ids and std::unique only drops neighbours that are equal, so the list
    // is sorted first.
    std::sort(all_but_two.begin(), all_but_two.end());
    all_but_two.erase(std::unique(all_but_two.begin(), all_but_two.end()), all_but_two.end());
    all_but_two.erase(all_but_two.begin(), all_but_two.begin() + 2); // 194 and 195 stay
    // With ten mutations the start is 253 / 10 = 25, times 10 = 250, which leaves three entries.
    // Taking 669 leaves two for three cards, so the draw turns to the whole pool. With eleven the
    // start is 275, past the end. In the last two cases the untaken ids, two and none, limit the
    // result.
    const Case cases[] = {
        {"ten mutations, 669 taken", 10, 10, {669}, 3, 3},
        {"ten mutations, nothing taken: only the last three", 10, 10, {}, 3, 3},
        {"eleven mutations: the bound lies beyond the pool", 11, 11, {}, 3, 3},
        {"task result with everything but two taken", 10, 10, all_but_two, 3, 2},
        {"everything taken", 10, 10, dungeon::reward_pool(10), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ids ids =
            dungeon::draw_rewards(dungeon::reward_pool(c.m), c.gailv, c.taken, c.count, random);
        EXPECT_EQ(ids.size(), c.expect);
        for (std::int32_t id : ids) EXPECT_EQ(std::count(c.taken.begin(), c.taken.end(), id), 0);
    }
    // Exactly three entries lie in the range and three are asked for, so the result is certain
    // whatever the source yields; sets are compared because the order is not.
    const Ids last = dungeon::draw_rewards(dungeon::reward_pool(10), 10, {}, 3, random);
    EXPECT_EQ(std::set<std::int32_t>(last.begin(), last.end()),
              (std::set<std::int32_t>{668, 669, 670}));
    const Ids both = dungeon::draw_rewards(dungeon::reward_pool(10), 10, all_but_two, 3, random);
    EXPECT_EQ(std::set<std::int32_t>(both.begin(), both.end()), (std::set<std::int32_t>{194, 195}));
}

/// A screen world with reward cards, the sample tables and a level-1 run record.
struct RewardWorld : ScreenWorld {
    // The level number matches the record the tests read with cundang_at(1), and 1000 coins cover
    // all nine rerolls of the price test, which cost 256 together.
    RewardWorld() {
        load_sample_tables();
        add_reward_widgets();
        hub->settings().guanka_int = 1;
        hub->settings().jinbi_shuliang = 1000;
    }
    dungeon::rouge_shuxing& card(int slot) const {
        return *screens->gezi_at(slot).get_component<dungeon::rouge_shuxing>();
    }
    Ids shown_ids() const {
        Ids out;
        // Hidden cards are left out, so a draw that fills fewer than three slots gives a shorter
        // list instead of stale ids.
        for (int slot : {15, 16, 17})
            if (screens->gezi_at(slot).active_self()) out.push_back(card(slot).rouge_leixing);
        return out;
    }
    /// Texts of the rows in group g of a card: "left=right" each.
    std::vector<std::string> rows(int slot, int g) const {
        std::vector<std::string> out;
        platform::Object& group = *card(slot).gameObjects[static_cast<std::size_t>(g)];
        for (std::size_t i = 0; i < group.child_count(); ++i) {
            // A child without rouge_wenben_shuxing is a plain label and adds its text alone, with
            // no equals sign.
            auto* row = group.child(i).get_component<dungeon::rouge_wenben_shuxing>();
            if (row != nullptr)
                out.push_back(row->text[0]->text + "=" + row->text[1]->text);
            else
                out.push_back(group.child(i).get_component<platform::Label>()->text);
        }
        return out;
    }
    /// Sets attributes of skill row `id` in the loaded table.
    void set_attributes(int id, const std::map<int, std::string>& cells) {
        // The id is used directly as the row's position, so it must lie inside the loaded table.
        auto& row =
            hub->tables.jineng_shanghaishuxing_peibiao_str.rows[static_cast<std::size_t>(id)];
        // The row keeps its length and first two cells and every other cell starts at "0", so
        // neither sample values nor an earlier call can add rows to a card. The column numbers
        // passed in must lie within that length.
        std::vector<std::string> fresh(row.size(), std::string(1, '0'));
        fresh[0] = row[0];
        fresh[1] = row[1];
        for (const auto& [c, v] : cells) fresh[static_cast<std::size_t>(c)] = v;
        row = std::move(fresh);
    }
};

TEST(RewardChoice, ThreeDistinctUntakenRewardsOnThePausedOverlay) {
    RewardWorld w;
    w.screens->zhandou_qiehuan(1, false);
    w.hub->cundang_at(1).rouge_ins = {170, 171, 172, 173, 174, 175, 176, 177, 178};
    // The draw is random, so many rounds are run to give a taken or repeated id the chance to show
    // up.
    for (int round = 0; round < 30; ++round) {
        w.screens->rouge_shengcheng();
        const Ids ids = w.shown_ids();
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), 3u);
        for (std::int32_t id : ids) EXPECT_FALSE(id >= 170 && id <= 178) << id;
    }
    EXPECT_EQ(w.time_scale(), 0);
    EXPECT_TRUE(w.overlay(2).active_self());
    EXPECT_FALSE(w.overlay(6).active_self());
    EXPECT_EQ(w.card(15).text[0]->text, "确定");
    EXPECT_EQ(w.card(15).text[1]->text, "");
}

TEST(Rerolls, PricesClimbToFiftyAndARefusedSpendChangesNothing) {
    RewardWorld w;
    w.run->dangqian_shengcheng =
        &w.world.create_object("Room").add_component<dungeon::shengcheng_guai>();
    w.screens->rouge_shengcheng();
    // Each paid reroll moves one step up the price list, and from the seventh on the price stays
    // at 50.
    const std::vector<int> paid = {1, 5, 10, 20, 30, 40, 50, 50, 50};
    for (int price : paid) {
        const int before = w.hub->settings().jinbi_shuliang;
        w.screens->shuaxin_jiangli_rouge();
        EXPECT_EQ(before - w.hub->settings().jinbi_shuliang, price);
    }
    // Both labels show the price of the next reroll, not of the one just paid.
    EXPECT_EQ(w.screens->text_at(56).text, "-50");
    EXPECT_EQ(w.screens->text_at(71).text, "-50");

    w.screens->chongzhi_shuaxin_jiage();
    w.screens->jinbi_koujian_jianshao();
    EXPECT_EQ(w.screens->text_at(57).text, "-1");
    // The task reroll and the reward reroll share one price index, so paying 1 here raises the
    // price of the other to 5.
    w.screens->shuaxin_jiangli_renwu(); // index 1 now: the next costs 5
    // Four coins are one short of the price of 5, so the reroll must leave the coins, the index,
    // the cards and the label as they were.
    w.hub->settings().jinbi_shuliang = 4;
    w.screens->rouge_shengcheng();
    // The ids are read after a fresh draw, so the comparison below shows whether the refused
    // reroll drew again.
    const Ids before = w.shown_ids();
    w.screens->shuaxin_jiangli_rouge();
    EXPECT_EQ(w.hub->settings().jinbi_shuliang, 4);
    EXPECT_EQ(w.screens->shuaxin_jiangli_int, 1);
    EXPECT_EQ(w.shown_ids(), before) << "no new draw";
    EXPECT_EQ(w.screens->text_at(56).text, "-5");
}

TEST(TaskResult, FixedCardAlwaysAndTheExtraCardOnlyWhenTheTaskWasMet) {
    RewardWorld w;
    auto& room = w.world.create_object("Room").add_component<dungeon::shengcheng_guai>();
    w.run->dangqian_shengcheng = &room;
    // Both results run on the same screens, unmet first, so the extra card has to go from hidden
    // to shown.
    for (bool met : {false, true}) {
        room.renwu_wancheng = met;
        w.screens->renwu_jiemian();
        // 706 lies outside the pool's ids of 170 to 670, so this card cannot come from the random
        // draw; the extra card does, and only its range can be checked.
        EXPECT_EQ(w.card(70).rouge_leixing, 706);
        EXPECT_EQ(w.screens->gezi_at(71).active_self(), met);
        if (met) {
            EXPECT_GE(w.card(71).rouge_leixing, 170);
            EXPECT_LE(w.card(71).rouge_leixing, 670);
        }
        EXPECT_TRUE(w.overlay(6).active_self());
        EXPECT_EQ(w.time_scale(), 0);
    }
}

TEST(RewardCards, RowsByAttributeKindAndGroup) {
    RewardWorld w;
    w.set_attributes(
        300, {{6, "-12.5"}, {20, "100"}, {81, "1"}, {89, "3"}, {90, "0"}, {11, "2"}, {48, "1"}});
    w.card(15).zhixing(300);
    // The -12.5 in column 6 appears without its sign because a negative value there takes a
    // different heading, as rows 257 and 138 show in the next test.
    EXPECT_EQ(w.rows(15, 1), (std::vector<std::string>{"Healing=12.5", "Piercing=1"}));
    EXPECT_EQ(w.rows(15, 3), std::vector<std::string>{}) << "a chance of 100 shows no row";
    EXPECT_EQ(w.rows(15, 2), (std::vector<std::string>{"Target=Enemy", "Trigger=Combo step 6"}))
        << "side and slot name their values; slot 0 shows although it is zero";
    EXPECT_EQ(w.rows(15, 4), std::vector<std::string>{"Area=Medium"});
    EXPECT_EQ(w.rows(15, 0), (std::vector<std::string>{"Piercing", "Shots pass through foes"}))
        << "the heading and explanation of a label with a second cell";
    EXPECT_EQ(w.screens->gezi_at(15).get_component<platform::Image>()->sprite.path, "icon3");

    // The same card is filled a second time, so rows must be replaced and not added. Column 11
    // keeps its minus sign, unlike column 6, and a chance below 100 gets its row.
    w.set_attributes(301, {{20, "35"}, {11, "-1.25"}, {62, "4"}});
    w.card(15).zhixing(301);
    EXPECT_EQ(w.rows(15, 3), std::vector<std::string>{"Chance=35"});
    EXPECT_EQ(w.rows(15, 1), (std::vector<std::string>{"Area=-1.25", "Rebound and blink=4"}));
    EXPECT_EQ(w.rows(15, 2), (std::vector<std::string>{"Target=Self", "Trigger=Combo step 6"}))
        << "the old rows are gone";
}

TEST(RewardCards, AttributeTextRows) {
    struct Case {
        int i;
        float v;
        int row;
    };
    // The value matters for some attributes: 6 changes row with the sign, and 62 has rows of its
    // own for 2, 3 and 5 while 9 falls back to the row of 2. Indexes 0, 51 and 199 all give row
    // 255.
    const Case cases[] = {{2, 1, 255},  {6, 3, 257},  {6, -3, 138}, {21, 1, 361}, {26, 1, 271},
                          {62, 2, 293}, {62, 3, 295}, {62, 5, 297}, {62, 9, 293}, {78, 1, 380},
                          {81, 0, 316}, {90, 9, 315}, {0, 1, 255},  {51, 1, 255}, {199, 1, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(data::jiemian_kongzhi::rougeshuxing_str(c.i, c.v), c.row) << c.i << " " << c.v;
}

TEST(RewardPick, FiledInTheRunRecordAndTheBuffListOfItsSlot) {
    struct Case {
        // The slot is text because it is written into the cell of column 90, which lets a case
        // hold a fraction such as "2.5".
        const char* slot;
        int list; // -1: filed nowhere
    };
    const Case cases[] = {{"8", 0},  {"5", 2},   {"0", 5},   {"4", 9},
                          {"9", 10}, {"11", -1}, {"2.5", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        RewardWorld w;
        platform::Object& body = w.world.create_object("Player");
        auto& unit = body.add_component<combat::guaishuxing>();
        // The unit never runs a frame here, so its fifteen lists are made by hand before the pick
        // files into them.
        unit.buff_Shujus.assign(15, {});
        w.hub->player = &unit;
        w.set_attributes(410, {{90, c.slot}, {6, "4"}});
        // The draw opens the overlay and fills the cards; card 16 then gets id 410 by hand so that
        // the picked reward is known.
        w.screens->rouge_shengcheng();
        w.card(16).rouge_leixing = 410;
        // Capture begins after the draw, so the first text belongs to the pick.
        platform::LogCapture log;
        w.card(16).onbutton();
        // The run record takes the id in every case, even when the slot leads to no buff list.
        EXPECT_EQ(w.hub->cundang_at(1).rouge_ins, Ids{410});
        // All fifteen lists are checked, so a buff filed twice or in a neighbouring list fails
        // too.
        for (int list = 0; list < 15; ++list) {
            const auto& records = unit.buff_Shujus[static_cast<std::size_t>(list)];
            ASSERT_EQ(records.size(), list == c.list ? 1u : 0u) << list;
            if (list == c.list) {
                EXPECT_EQ(records[0]->zidan_num, 410);
            }
        }
        EXPECT_EQ(!log.texts().empty() && log.texts()[0] == "1", c.list == 10)
            << "the at-once pick writes 1 to the log";
        EXPECT_TRUE(w.overlay(1).active_self());
        EXPECT_FALSE(w.overlay(2).active_self());
        EXPECT_EQ(w.time_scale(), 1);
    }
}

TEST(RoomTaskText, TaskRowsColoursAndFloatingCounters) {
    RewardWorld w;
    // Tasks 0, 7 and 8 map to the task number plus 6, so 8 gives row 14; the out-of-range 9 and -1
    // fall back to row 6.
    const std::map<int, int> rows = {{0, 6}, {7, 13}, {8, 14}, {9, 6}, {-1, 6}};
    for (const auto& [task, row] : rows) EXPECT_EQ(data::jiemian_kongzhi::renwu_shuxing(task), row);
    w.screens->renwu_wenben(3);
    w.screens->renwu_wenben(8);
    platform::Object& tasks = w.screens->gezi_at(69);
    ASSERT_EQ(tasks.child_count(), 1u) << "the old text goes";
    const std::string text = tasks.child(0).get_component<platform::Label>()->text;
    // Task 8 reads row 14, and the label joins the translated text with the cell in column 1 of
    // the same row.
    EXPECT_EQ(text, w.hub->fanyi_text(14) + "--" + w.hub->tables.fanyi_peibiao_str.text_at(14, 1));
    w.screens->renwu_shibai(true);
    // The label is recoloured in place: true gives yanse[8], and false sets yanse[7] even after a
    // true.
    EXPECT_EQ(tasks.child(0).get_component<platform::Label>()->color, w.hub->yanse[8]);
    w.screens->renwu_shibai(false);
    EXPECT_EQ(tasks.child(0).get_component<platform::Label>()->color, w.hub->yanse[7]);

    w.screens->chongfeng_wenben(73, 4);
    platform::Object& counters = w.screens->gezi_at(47);
    ASSERT_EQ(counters.child_count(), 1u);
    EXPECT_EQ(counters.child(0).get_component<platform::Label>()->text,
              w.hub->fanyi_text(306) + ":4");
    for (int frame = 0; frame < 180; ++frame) w.world.step(1.0f / 60); // 3 s
    ASSERT_EQ(counters.child_count(), 1u);
    EXPECT_NEAR(counters.child(0).get_component<platform::Label>()->color.a, 0.5f, 0.02f);
    // 180 + 100 frames make about 4.67 s, just past the end of the counter's life.
    for (int frame = 0; frame < 100; ++frame) w.world.step(1.0f / 60);
    EXPECT_EQ(counters.child_count(), 0u) << "gone after 4.5 s";
}

} // namespace
