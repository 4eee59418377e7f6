// Talent buttons (filling, buying to the maximum and no further, refusing without coins), the
// level entries (pictures, texts, a closed level ignoring clicks) and the character buttons
// with their sheet, and the hub start-up building the talent buttons.
#include <gtest/gtest.h>

#include "screens_fixture.h"

namespace {

using survivor_test::ScreensWorld;

// Talent 855 has maximum 5 (the fixture's id - 850), price 1200 and two stat attributes.
struct Talents : ::testing::Test, ScreensWorld {
    Talents() {
        skills[855][88] = "1200";
        skills[855][43] = "0.1";
        skills[855][63] = "0.25";
        load_screen_tables();
        seed_settings();
    }
    survivor::tianfu_anniu& button(int id) {
        platform::Object& made = world.instantiate(slot(13), slot(12));
        auto* t = made.get_component<survivor::tianfu_anniu>();
        t->shengcheng(id);
        return *t;
    }
};

TEST_F(Talents, ButtonShowsLevelPriceProgressAndTheLastStat) {
    hub->shezhi_cundang->xixuegui_tianfu[4] = "855#5#4";
    survivor::tianfu_anniu& t = button(855);
    EXPECT_EQ(t.jindutiao->text, "4/5");
    EXPECT_EQ(t.jinbishu->text, "1,200");
    EXPECT_FLOAT_EQ(t.sli->value(), 0.8f);
    auto* line = t.tran->get_component<survivor::mianban_shuoming>();
    // Attributes 43 and 63 are both set: only 63 (named by row 23) stays.
    EXPECT_EQ(line->text_zuo->text, "T23");
    EXPECT_EQ(line->text_you->text, "0.25");
}

TEST_F(Talents, ChargeTalentsWithoutAStatNameTheirCharge) {
    // Revives (874) take the revive label (row 71), rerolls (875) the reroll label (row 4);
    // another talent without a stat leaves its line as it was.
    struct Case {
        int id;
        const char *left, *right;
    } cases[] = {{874, "T71", "+1"}, {875, "T4", "+1"}, {851, "", ""}};
    for (const Case& c : cases) {
        survivor::tianfu_anniu& t = button(c.id);
        auto* line = t.tran->get_component<survivor::mianban_shuoming>();
        EXPECT_EQ(line->text_zuo->text, c.left) << c.id;
        EXPECT_EQ(line->text_you->text, c.right) << c.id;
    }
}

TEST_F(Talents, BuyingStopsAtTheMaximumAndNeedsTheCoins) {
    hub->shezhi_cundang->xixuegui_tianfu[4] = "855#5#4";
    hub->shezhi_cundang->jinbishuliang = 3000;
    survivor::tianfu_anniu& t = button(855);
    t.zengjia();
    EXPECT_EQ(t.jindutiao->text, "5/5");
    EXPECT_FLOAT_EQ(t.sli->value(), 1.0f);
    EXPECT_EQ(hub->shezhi_cundang->xixuegui_tianfu[4], "855#5#5");
    EXPECT_FLOAT_EQ(hub->shezhi_cundang->jinbishuliang, 1800);
    EXPECT_EQ(text(16), "1,800");
    t.zengjia(); // at the maximum: nothing, no coins taken
    EXPECT_EQ(hub->shezhi_cundang->xixuegui_tianfu[4], "855#5#5");
    EXPECT_FLOAT_EQ(hub->shezhi_cundang->jinbishuliang, 1800);

    hub->shezhi_cundang->xixuegui_tianfu[4] = "855#5#1";
    hub->shezhi_cundang->jinbishuliang = 1199;
    survivor::tianfu_anniu& poor = button(855);
    poor.zengjia(); // short of coins: nothing changes
    EXPECT_EQ(hub->shezhi_cundang->xixuegui_tianfu[4], "855#5#1");
    EXPECT_EQ(poor.jindutiao->text, "1/5");
    EXPECT_FLOAT_EQ(hub->shezhi_cundang->jinbishuliang, 1199);
}

TEST_F(Talents, MalformedOrMissingEntryFailsTheButton) {
    hub->shezhi_cundang->xixuegui_tianfu[4] = "855#5";
    EXPECT_THROW(button(855), std::runtime_error);
    hub->shezhi_cundang->xixuegui_tianfu.resize(3);
    EXPECT_THROW(button(855), std::runtime_error);
}

TEST_F(Talents, LevelEntriesShowPicturesAndTextsAndClosedOnesIgnoreClicks) {
    auto entry = [this](const std::string& s) -> survivor::guanka_mianban& {
        platform::Object& made = world.instantiate(*hub->guankayuzhiti[0].get(), slot(5));
        auto* e = made.get_component<survivor::guanka_mianban>();
        e->shengcheng(s);
        return *e;
    };
    hub->shezhi_cundang->guanka_int = 0;
    survivor::guanka_mianban& closed = entry("3#0");
    EXPECT_FALSE(closed.kaiqi);
    EXPECT_EQ(closed.list[0]->get_component<platform::Image>()->sprite.path, "sprites/closed");
    closed.zhixing();
    EXPECT_EQ(hub->shezhi_cundang->guanka_int, 0);
    EXPECT_FALSE(closed.list[1]->active_self());

    survivor::guanka_mianban& open = entry("3#1");
    EXPECT_EQ(open.list[0]->get_component<platform::Image>()->sprite.path, "sprites/open");
    open.zhixing();
    EXPECT_EQ(hub->shezhi_cundang->guanka_int, 3);
    EXPECT_TRUE(open.list[1]->active_self());

    survivor::guanka_mianban& two = entry("2#1");
    EXPECT_EQ(two.list[2]->get_component<platform::Label>()->text, "T85\nT86\nT87\nT88");
    EXPECT_THROW(entry("2"), std::runtime_error);
}

TEST_F(Talents, CharacterButtonsChooseAndShowTheSheet) {
    hub->shezhi_cundang->juese_leixing = 9;
    screens->juese_kuang(10);
    platform::Object& buttons = slot(1);
    ASSERT_EQ(buttons.child_count(), 4u);
    for (platform::Object* b : buttons.children()) {
        auto* c = b->get_component<survivor::juese_xze>();
        EXPECT_EQ(c->gameObjects[0]->active_self(), c->juese_leixing == 10) << c->juese_leixing;
    }
    EXPECT_EQ(hub->shezhi_cundang->juese_leixing, 10);
    platform::Object& sheet = slot(0);
    ASSERT_EQ(sheet.child_count(), 24u);
    auto line = [&sheet](std::size_t i) {
        return sheet.child(i).get_component<survivor::mianban_shuoming>();
    };
    EXPECT_EQ(line(0)->text_zuo->text, "T7");
    EXPECT_EQ(line(0)->text_you->text, "20.00"); // 120 against the base character's 100
    EXPECT_EQ(line(1)->text_zuo->text, "T8");
    EXPECT_EQ(line(1)->text_you->text, "<color=grey>---</color>"); // equal to the base
    EXPECT_EQ(line(23)->text_zuo->text, "T32");                    // the last line (32, 40)

    // Choosing another character moves the frame and rebuilds the sheet.
    buttons.child(2).get_component<survivor::juese_xze>()->zhixing();
    EXPECT_EQ(hub->shezhi_cundang->juese_leixing, 11);
    EXPECT_FALSE(
        buttons.child(1).get_component<survivor::juese_xze>()->gameObjects[0]->active_self());
    EXPECT_EQ(sheet.child_count(), 24u);
}

TEST_F(Talents, HubStartUpBuildsOneButtonPerTalent) {
    hub->shezhi_cundang.reset();
    frames(1);
    platform::Object& parent = slot(12);
    ASSERT_EQ(parent.child_count(), 25u);
    auto* first = parent.child(0).get_component<survivor::tianfu_anniu>();
    auto* last = parent.child(24).get_component<survivor::tianfu_anniu>();
    EXPECT_EQ(first->leixing, 851);
    EXPECT_EQ(first->jindutiao->text, "0/1");
    EXPECT_EQ(last->leixing, 875);
    EXPECT_EQ(last->jindutiao->text, "0/25");
    EXPECT_EQ(text(16), "0"); // the coin count shown
}

} // namespace
