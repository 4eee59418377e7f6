// Level-up offers: the pools, the candidates by player level, slots and prerequisites, the
// draw of four cards (with repeats from two candidates), a top-tier id replacing the offer,
// taking an offer, the item offer, rerolls and the card's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "survivor/guai_gongji_buff.h"

#include "screens_fixture.h"

namespace {

using survivor_test::ScreensWorld;

// Fixture for the offer tests. The skill cells are written first because load_screen_tables turns
// them into the tables that the level's start-up builds its pools from. A test that edits cells
// afterwards has to load the tables again, as the upgrade and altar tests do.
struct Offers : ::testing::Test, ScreensWorld {
    survivor::guanka_kaishi* level = nullptr;

    Offers() {
        skills[5][30] = "200"; // spell 5 links passive 200
        skills[5][28] = "1";   // and takes a slot
        skills[5][29] = "50";  // its next upgrade
        skills[5][36] = "7";   // its icon
        skills[5][35] = "1";   // it is cast
        skills[5][46] = "0.5"; // a value line
        skills[5][2] = "Fireball";
        skills[200][36] = "9"; // the linked passive's icon
        skills[30][31] = "1";  // upgrade 30 needs spell 1
        skills[470][84] = "5"; // top tier 470 offers 5, 6 and 7
        skills[470][85] = "6";
        skills[470][86] = "7";
        skills[6][28] = "3"; // spell 6 is a level-3 card
        load_screen_tables();
        seed_settings();
        level = &start_level();
    }
    // Collects the ids of the cards under a panel slot. A multiset ignores the random order of the
    // draw but keeps repeats, so both the count and the distinct ids can be checked.
    std::multiset<int> cards(int parent = 7) {
        std::multiset<int> ids;
        for (platform::Object* c : slot(parent).children())
            ids.insert(c->get_component<survivor::mianban_shuxing>()->leixing);
        return ids;
    }
    // Leaves one id in each pool (spell, passive, spell upgrade, passive upgrade), so that the id
    // on a card tells which pool it was drawn from.
    void small_pools() {
        level->rouge_mofa_shengcheng_int = {1};
        level->rouge_beidong_shengcheng_int = {189};
        level->rouge_newmofa_shengji_int = {31};
        level->rouge_newbeidong_shengji_int = {40};
    }
};

TEST_F(Offers, PoolsHoldTheSpellsTheirLinkedPassivesAndTheFixedPassives) {
    std::vector<std::int32_t> spells = {1,  2,  5,  6,  7,  8,  9,  10, 11, 12,
                                        13, 14, 15, 16, 17, 18, 19, 20, 21};
    EXPECT_EQ(level->rouge_mofa_shengcheng_int, spells);
    // Passive 200 is here only because spell 5 names it in column 30; linked passives come before
    // the fixed 189 to 193.
    EXPECT_EQ(level->rouge_beidong_shengcheng_int,
              (std::vector<std::int32_t>{200, 189, 190, 191, 192, 193}));
    EXPECT_EQ(level->rouge_mofa_int, 5);
    EXPECT_EQ(level->rouge_beidong_int, 5);
}

TEST_F(Offers, CandidatesByPlayerLevelSlotsAndPrerequisites) {
    // Below player level 3 only spell 1 and passive upgrade 40 are candidates; from level 3 on,
    // 189 and 31 join them. Having no free spell slot removes 1 and no free passive slot removes
    // 189, while the upgrades need no slot.
    struct Case {
        int player_level, spell_slots, passive_slots;
        std::vector<std::int32_t> taken;
        std::multiset<int> expected;
    };
    // Two candidates at levels 1 and 2 give four cards with repeats (two of each).
    const std::vector<Case> cases = {
        {1, 5, 5, {}, {1, 1, 40, 40}},   {2, 5, 5, {}, {1, 1, 40, 40}},
        {3, 5, 5, {}, {1, 189, 31, 40}}, {3, 0, 5, {}, {189, 189, 31, 40}},
        {3, 0, 0, {}, {31, 31, 40, 40}},
    };
    for (const Case& c : cases) {
        // The pools are refilled for each case so that no case depends on what an earlier offer
        // left in them.
        small_pools();
        level->dangqian_dengji = c.player_level;
        level->rouge_mofa_int = c.spell_slots;
        level->rouge_beidong_int = c.passive_slots;
        level->rouge_zhixing_int = c.taken;
        screens->chuangjian_rouge();
        // The count of exactly four on every pass also shows that the cards of the previous offer
        // are gone before the new ones are made.
        std::multiset<int> got = cards();
        // Repeats follow the draw; the distinct ids and the count are fixed.
        EXPECT_EQ(got.size(), 4u) << c.player_level;
        EXPECT_EQ(std::set<int>(got.begin(), got.end()),
                  std::set<int>(c.expected.begin(), c.expected.end()))
            << c.player_level << " " << c.spell_slots << " " << c.passive_slots;
        EXPECT_EQ(screens->dangqian_zhandou_dakai_int, survivor::uimianban::kLevelUp);
        EXPECT_EQ(world.clock().time_scale(), 0);
    }
    // Upgrade 30 needs spell 1 taken.
    level->rouge_mofa_shengcheng_int.clear();
    // The last case left the player at level 3 with no free slots, so passive 189, still in its
    // pool, cannot appear. That leaves upgrades 30 and 40, and 30 is held back until spell 1 is in
    // the taken list.
    level->rouge_newmofa_shengji_int.clear();
    level->rouge_newbeidong_shengji_int = {30, 40};
    level->rouge_zhixing_int.clear();
    screens->chuangjian_rouge();
    std::multiset<int> only = cards();
    EXPECT_EQ(std::set<int>(only.begin(), only.end()), (std::set<int>{40}));
    level->rouge_zhixing_int = {1};
    screens->chuangjian_rouge();
    std::multiset<int> got = cards();
    EXPECT_EQ(std::set<int>(got.begin(), got.end()), (std::set<int>{30, 40}));
}

TEST_F(Offers, NoCandidateOpensNothingAndTopTierReplacesTheOffer) {
    // At level 1 the candidates come from the spell pool and the passive upgrades. The start-up
    // puts nothing usable in the latter, so emptying the spell pool leaves nothing to offer.
    level->rouge_mofa_shengcheng_int.clear();
    level->rouge_beidong_shengcheng_int.clear();
    level->dangqian_dengji = 1;
    // The clock is set running first, so that the check for 1 below proves that an empty offer
    // does not stop the game.
    world.clock().set_time_scale(1);
    screens->chuangjian_rouge();
    EXPECT_EQ(slot(7).child_count(), 0u);
    EXPECT_EQ(world.clock().time_scale(), 1);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, survivor::uimianban::kPlay);

    // Being a candidate is enough for 470 to take over: the offer becomes the three ids from its
    // columns 84 to 86 instead of four drawn cards. The order is fixed here, hence a vector and
    // not the multiset.
    level->rouge_newbeidong_shengji_int = {470};
    screens->chuangjian_rouge();
    ASSERT_EQ(slot(7).child_count(), 3u);
    std::vector<int> order;
    for (platform::Object* c : slot(7).children())
        order.push_back(c->get_component<survivor::mianban_shuxing>()->leixing);
    EXPECT_EQ(order, (std::vector<int>{5, 6, 7}));
}

TEST_F(Offers, TakingASpellUsesASlotQueuesItsUpgradeAndOffersAnItem) {
    screens->zhandou_dakai_int(survivor::uimianban::kLevelUp);
    // Row 5 drives all that follows: column 29 queues upgrade 50, column 28 costs one of the five
    // spell slots, and column 36 selects the icon added to slot 10.
    screens->rouge_zhixing(5);
    auto& spells = level->rouge_mofa_shengcheng_int;
    EXPECT_EQ(std::count(spells.begin(), spells.end(), 5), 0);
    EXPECT_EQ(level->rouge_newmofa_shengji_int, (std::vector<std::int32_t>{50}));
    EXPECT_EQ(level->rouge_mofa_int, 4);
    EXPECT_EQ(level->rouge_zhixing_int, (std::vector<std::int32_t>{5}));
    ASSERT_EQ(slot(10).child_count(), 1u);
    EXPECT_FLOAT_EQ(slot(10).child(0).local_scale().x, 0.65f);
    EXPECT_EQ(slot(10).child(0).name(), "Icon7");
    // The item offer: panel 3 with one elite-pool card, the game stopped.
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, survivor::uimianban::kNewItem);
    EXPECT_EQ(world.clock().time_scale(), 0);
    ASSERT_EQ(slot(9).child_count(), 1u);
    int item = slot(9).child(0).get_component<survivor::mianban_shuxing>()->leixing;
    // The item is drawn at random, so only the range of its pool can be checked.
    EXPECT_GE(item, 711);
    EXPECT_LE(item, 723);

    // Taking it again only closes the panel.
    screens->rouge_zhixing(5);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, survivor::uimianban::kPlay);
    // The slot count and the icon row stay as the first taking left them; a repeated call must not
    // charge twice.
    EXPECT_EQ(level->rouge_mofa_int, 4);
    EXPECT_EQ(slot(10).child_count(), 1u);
}

TEST_F(Offers, AnUpgradeReplacesItsPassiveBuffOnce) {
    // Passive 189 adds 0.1 move speed; its upgrade 60 adds 0.2 and replaces it.
    skills[189][28] = "1";
    // Column 29 queues the upgrade, column 43 is the speed bonus, and column 32 of the upgrade
    // names the passive it replaces.
    skills[189][29] = "60";
    skills[189][43] = "0.1";
    skills[60][43] = "0.2";
    skills[60][32] = "189";
    // The fixture has already loaded its tables, so these edits take effect only after another
    // load.
    load_screen_tables();
    frames(1); // the player registers itself
    survivor::diren_shuxing& p = *hub->play.get();
    float base = p.yidongsudu_baifenbi;
    level->dangqian_dengji = 3;
    screens->rouge_zhixing(189);
    EXPECT_NEAR(p.yidongsudu_baifenbi, base + 0.1f, 1e-5f);
    EXPECT_EQ(level->rouge_newbeidong_shengji_int, (std::vector<std::int32_t>{60}));
    EXPECT_EQ(level->rouge_beidong_int, 4);
    screens->rouge_zhixing(60);
    // The result is base + 0.2 and not base + 0.3, because the 0.1 of passive 189 is taken back
    // when 60 replaces it. The buff list therefore holds 60 alone.
    EXPECT_NEAR(p.yidongsudu_baifenbi, base + 0.2f, 1e-5f);
    ASSERT_TRUE(p.gongji_buff);
    ASSERT_EQ(p.gongji_buff->buffshuju.size(), 1u);
    EXPECT_EQ(p.gongji_buff->buffshuju[0]->zidan_num, 60);
    // The death reverts what is listed: the stats return to the base.
    p.guai_siwang(nullptr, {}, 0);
    EXPECT_NEAR(p.yidongsudu_baifenbi, base, 1e-5f);
}

TEST_F(Offers, AltarOffersJoinTheAurasOrBuffTheAltarBody) {
    frames(1);
    survivor::diren_shuxing& p = *hub->play.get();
    platform::Object& body = unit_template("AltarBody", 0, 6);
    platform::Object& made = world.instantiate(body);
    // No altar is summoned in this test, so the player's altar body is set by hand; both offers
    // below act on that body.
    p.jitan_benti = made.get_component<survivor::diren_shuxing>();
    skills[720][46] = "0.05";
    load_screen_tables();
    screens->zhandou_dakai_int(survivor::uimianban::kNewItem);
    screens->jitan_zhixing(715);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, survivor::uimianban::kPlay);
    // Offer 715 is added to the body's aura list with its switch off. Offer 720 instead raises the
    // body's damage multiplier by the 0.05 in its column 46 and leaves the list at one entry.
    ASSERT_EQ(p.jitan_benti->fanwei_shuju.size(), 1u);
    EXPECT_EQ(p.jitan_benti->fanwei_shuju[0].shuju->zidan_num, 715);
    EXPECT_FALSE(p.jitan_benti->fanwei_shuju[0].kaiguan);
    float before = p.jitan_benti->shanghai_baifenbi;
    screens->jitan_zhixing(720);
    EXPECT_NEAR(p.jitan_benti->shanghai_baifenbi, before + 0.05f, 1e-5f);
    EXPECT_EQ(p.jitan_benti->fanwei_shuju.size(), 1u);
}

TEST_F(Offers, RerollNeedsTwoChargesAndRewritesTheText) {
    // Index 24 is talent 875, the last of the 25 entries. Its level field, 3, is the number after
    // the slash in the reroll text.
    hub->shezhi_cundang->xixuegui_tianfu[24] = "875#25#3";
    small_pools();
    level->dangqian_dengji = 3;
    // One charge is not enough: no cards are made and the charge is kept, yet the text is still
    // written. With two charges one is spent, so the count is 1 after both calls and the text
    // comes out the same.
    level->shuaxinjihui = 1;
    screens->shuaxin_rouge();
    EXPECT_EQ(level->shuaxinjihui, 1);
    EXPECT_EQ(slot(7).child_count(), 0u);
    EXPECT_EQ(text(4), "T41/3");
    level->shuaxinjihui = 2;
    screens->shuaxin_rouge();
    EXPECT_EQ(level->shuaxinjihui, 1);
    EXPECT_EQ(slot(7).child_count(), 4u);
    EXPECT_EQ(text(4), "T41/3");
}

TEST_F(Offers, CardShowsSlotNameIconsAndStatLines) {
    frames(1); // the player registers itself
    // A known multiplier of 1 makes the current value printed on the stat line predictable.
    hub->play->shanghai_baifenbi = 1;
    platform::Object& made = world.instantiate(slot(8), slot(7));
    auto* card = made.get_component<survivor::mianban_shuxing>();
    card->chuangjian(5);
    EXPECT_EQ(card->text[0]->text, "T38");
    EXPECT_EQ(card->text[4]->text, "Fireball");
    EXPECT_FALSE(card->list_[1]->active_self()); // no damage ratios
    ASSERT_EQ(card->list_[3]->child_count(), 1u);
    EXPECT_EQ(card->list_[3]->child(0).name(), "Icon7");
    // This icon is found through the link: column 30 of spell 5 gives passive 200, whose column 36
    // gives icon 9. The icon in list 3 is the spell's own.
    ASSERT_EQ(card->list_[2]->child_count(), 1u);
    EXPECT_EQ(card->list_[2]->child(0).name(), "Icon9");
    ASSERT_EQ(card->list_[0]->child_count(), 1u);
    auto* line = card->list_[0]->child(0).get_component<survivor::mianban_shuoming>();
    // Only column 46 produces a line here. It shows the player's current value first, then the
    // card's 0.5 in brackets, both with two decimals.
    EXPECT_EQ(line->text_zuo->text, "T15"); // attribute 46 is named by row 15
    EXPECT_EQ(line->text_you->text,
              "<color=grey>1.00+</color><color=yellow><size=+10>[0.50]</size></color>");

    platform::Object& other = world.instantiate(slot(8), slot(7));
    auto* level3 = other.get_component<survivor::mianban_shuxing>();
    level3->chuangjian(6);
    // The heading follows column 28 of the card's row: the 1 of spell 5 gave T38, and the 3 of
    // spell 6 gives T373.
    EXPECT_EQ(level3->text[0]->text, "T373");
}

} // namespace
