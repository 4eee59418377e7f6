// The survivor screens' way back to the menu after a game over: the record saved with what the
// run gained, the empty scene asked for, the menu open at normal speed and the level list
// rebuilt from the record.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/SaveFiles.h"
#include "data/shezhi_cundang.h"
#include "platform/scene/SceneLoader.h"
#include "screens_fixture.h"
#include "survivor/guanka_kaishi.h"

namespace {

using survivor::uimianban;

struct ScreensMenu : ::testing::Test, survivor_test::ScreensWorld {
    ScreensMenu() {
        load_screen_tables();
        seed_settings();
    }
};

TEST_F(ScreensMenu, BackToTheMenuAfterGameOverSavesAndOpensTheMenuAtNormalSpeed) {
    start_level();
    frames(1); // the player registers itself
    screens->guank_queding();
    ASSERT_EQ(screens->dangqian_zhuye_dakai_int, 1);
    hub->play->siwang_bool = true;
    screens->fuhuo(); // no revive charge: game over
    ASSERT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kGameOver);
    ASSERT_EQ(world.clock().time_scale(), 0);
    // What the run gained after the game over's save: a talent bought, level 1 opened.
    hub->shezhi_cundang->jinbishuliang = 321;
    hub->shezhi_cundang->xixuegui_tianfu[0] = "851#1#1";
    hub->shezhi_cundang->guanka_shezhi[1] = "1#1";
    std::filesystem::remove(saves.file("shezhi__"));

    screens->fanhui_caidan();
    EXPECT_EQ(world.system<platform::SceneLoader>().requested(), "kong_changjing");
    EXPECT_EQ(screens->dangqian_zhuye_dakai_int, 0);
    EXPECT_EQ(state(screens->zhuye[0]), "dakai");
    EXPECT_EQ(state(screens->zhuye[1]), "guanbi");
    EXPECT_EQ(state(screens->animators[0]), "dakai"); // the level list's page
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kPlay);
    EXPECT_EQ(state(screens->zhandou_donghua[uimianban::kGameOver]), "guanbi");
    EXPECT_EQ(world.clock().time_scale(), 1);

    data::shezhi_cundang stored;
    data::wenjian_duqu(std::string(data::kSurvivorSettingsKey), &stored);
    EXPECT_FLOAT_EQ(stored.jinbishuliang, 321);
    ASSERT_FALSE(stored.xixuegui_tianfu.empty());
    EXPECT_EQ(stored.xixuegui_tianfu[0], "851#1#1");

    frames(1); // the list's entries are destroyed and made anew at the frame's end
    ASSERT_EQ(slot(uimianban::kLevelEntries).child_count(), 6u);
    auto* second =
        slot(uimianban::kLevelEntries).child(1).get_component<survivor::guanka_mianban>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->kaiqi);
}

} // namespace
