// The survivor screens: the menu start, page and panel switching, the coin table, experience
// thresholds, revive then game over with the charge texts, confirming a level, the language
// switch and the rewarded-advert revive.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/guanggao.h"
#include "platform/ads/AdvertSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/TweenSystem.h"
#include "screens_fixture.h"
#include "survivor/jinbi_shouhuo.h"
#include "survivor/jinbi_shuxing.h"

namespace {

using survivor::uimianban;
using survivor_test::ScreensWorld;

// Adds the sound component to the screens world and leaves the first frame to the test. That frame
// starts the menu, so a test that needs another record changes it before calling frames or
// begin_level.
struct Screens : ::testing::Test, ScreensWorld {
    survivor::guanka_kaishi* level = nullptr;
    survivor::shengyin_kongzhi* sound = nullptr;

    Screens() {
        auto& s = world.create_object("Sound").add_component<survivor::shengyin_kongzhi>();
        s.clipList = {{"sounds/survivor_hit.json"},
                      {"sounds/survivor_death.json"},
                      {"sounds/survivor_coins.json"}};
        sound = &s;
        load_screen_tables();
        seed_settings();
    }
    // Valid only between begin_level and the destruction of the player, since it dereferences
    // hub->play without a check.
    survivor::diren_shuxing& player() { return *hub->play.get(); }
    // The level is handed over in a field because ASSERT_NE can be used only in a function that
    // returns void.
    void begin_level() {
        level = &start_level();
        frames(1); // the player registers itself
        ASSERT_NE(hub->play.get(), nullptr);
    }
};

// One frame is enough for the whole menu start. The record is changed first, so that the slider
// can show the stored volume.
TEST_F(Screens, MenuStartOpensTheMenuAndBuildsTheLists) {
    hub->shezhi_cundang->shengyin_daxiao = 0.4f;
    frames(1);
    EXPECT_EQ(world.system<platform::SceneLoader>().requested(), "kong_changjing");
    // The fixture hides slots 2, 8 and 13 only, so it is the menu start that turned slots 14 and
    // 15 off.
    EXPECT_FALSE(slot(14).active_self());
    EXPECT_FALSE(slot(15).active_self());
    EXPECT_EQ(state(screens->zhuye[1]), "guanbi");
    EXPECT_EQ(state(screens->zhuye[0]), "dakai");
    EXPECT_EQ(state(screens->animators[0]), "dakai");
    EXPECT_EQ(screens->dangqian_shezhi_dakai_int, 0);
    EXPECT_TRUE(std::filesystem::exists(saves.file("shezhi__"))); // the settings page saved
    ASSERT_EQ(slot(5).child_count(), 6u);
    auto* first = slot(5).child(0).get_component<survivor::guanka_mianban>();
    EXPECT_TRUE(first->list[1]->active_self()); // level 0 chosen
    EXPECT_EQ(hub->shezhi_cundang->guanka_int, 0);
    // One button for each of the four character templates, kinds 9 to 12.
    EXPECT_EQ(slot(1).child_count(), 4u);
    EXPECT_EQ(slot(0).child_count(), 0u); // no character of kind 100
    EXPECT_FLOAT_EQ(screens->sli_shengyin->value(), 0.4f);
    EXPECT_EQ(text(0), "T0");
    // Labels and translation rows are numbered separately: label 13 shows row 61, and label 27
    // shows row 75.
    EXPECT_EQ(text(13), "T61");
}

// Opening a panel does three things together: it plays the panel's clip, sets the time scale to 0
// and makes the level's control group invisible and deaf to input. Going back to play has to undo
// all three.
TEST_F(Screens, CombatPanelsStopTheGameAndHideTheLevelControls) {
    begin_level();
    auto& group = world.create_object("Controls").add_component<platform::CanvasGroup>();
    // The group is assigned after the level has started and is still the one that the panel switch
    // changes.
    level->group = &group;
    screens->shezhi_dakai_int(1);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kSettings);
    EXPECT_EQ(state(screens->zhandou_donghua[5]), "dakai");
    EXPECT_EQ(world.clock().time_scale(), 0);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocks_input);
    EXPECT_EQ(group.alpha, 0);
    screens->shezhi_dakai_int(0);
    EXPECT_EQ(state(screens->zhandou_donghua[5]), "guanbi");
    EXPECT_EQ(world.clock().time_scale(), 1);
    EXPECT_TRUE(group.interactable);
    EXPECT_EQ(group.alpha, 1);
}

// jinbi_jianshao takes num coins away and reports whether there were enough. A cost equal to the
// balance is accepted, a higher one changes neither balance nor text, and a negative cost is a
// gain.
TEST_F(Screens, CoinTable) {
    struct Case {
        float coins, num;
        bool result;
        float after;
        const char* text;
        std::size_t sounds;
    };
    // For the gain, 10 - (-1234.5) = 1244.5. The balance keeps the fraction, while the text rounds
    // the half up to 1,245 and groups the thousands. It is the one case that plays a sound.
    const Case cases[] = {
        {10, 10, true, 0, "0", 0},   {10, 10.5f, false, 10, "-", 0},
        {10, 0, true, 10, "10", 0},  {10, -1234.5f, true, 1244.5f, "1,245", 1},
        {0, 0.5f, false, 0, "-", 0}, {2500, 1500, true, 1000, "1,000", 0},
    };
    const auto& played = world.system<platform::AudioSystem>().played();
    for (const Case& c : cases) {
        hub->shezhi_cundang->jinbishuliang = c.coins;
        // The dash is a marker: if it is still there after the call, the text was not written.
        screens->textgui[16]->set_text("-");
        std::size_t before = played.size();
        // Played sounds pile up over the cases, so each case compares the count with the one taken
        // before its call.
        EXPECT_EQ(screens->jinbi_jianshao(c.num), c.result) << c.coins << " " << c.num;
        EXPECT_FLOAT_EQ(hub->shezhi_cundang->jinbishuliang, c.after) << c.num;
        EXPECT_EQ(text(16), c.text) << c.num;
        EXPECT_EQ(played.size() - before, c.sounds) << c.num;
    }
    ASSERT_FALSE(played.empty());
    EXPECT_FLOAT_EQ(played.back().volume, 0.25f);
}

// A level is gained when the experience exceeds the threshold, not when it reaches it. The new
// level starts at 0 experience and one call gains one level at most: 1000 at level 0 gives level
// 1, and the rest is lost.
TEST_F(Screens, ExperienceThresholds) {
    begin_level();
    struct Case {
        int level, xp, gain, level_after, xp_after;
    };
    // The threshold is 200 * (level + 1): 200 at level 0, 400 at level 1, 39600 at level 197.
    // Level 198 stays at 39600 instead of rising to 39800, which the last two cases check from
    // both sides.
    const Case cases[] = {
        {0, 0, 200, 0, 200},         {0, 0, 201, 1, 0},       {0, 0, 1000, 1, 0},
        {1, 300, 100, 1, 400},       {1, 400, 1, 2, 0},       {197, 0, 39601, 198, 0},
        {198, 39600, 0, 198, 39600}, {198, 39600, 1, 199, 0},
    };
    for (const Case& c : cases) {
        level->dangqian_dengji = c.level;
        level->dangqian_jingyanzhi = c.xp;
        // Closes the offer that the case before may have opened; otherwise the panel check below
        // would see the old one.
        screens->zhandou_dakai_int(uimianban::kPlay);
        screens->jingyan_huoqu(c.gain);
        EXPECT_EQ(level->dangqian_dengji, c.level_after) << c.level << " +" << c.gain;
        EXPECT_EQ(level->dangqian_jingyanzhi, c.xp_after) << c.level << " +" << c.gain;
        EXPECT_EQ(text(7), std::to_string(c.level_after));
        // A level gained opens the offer and stops the game.
        bool offered = c.level_after > c.level;
        EXPECT_EQ(screens->dangqian_zhandou_dakai_int,
                  offered ? uimianban::kLevelUp : uimianban::kPlay);
    }
    // The bar shows the experience against the current level's threshold.
    level->dangqian_dengji = 0;
    // The last case ended in a level gain, so level and experience are both put back by hand
    // before the bar is measured.
    level->dangqian_jingyanzhi = 0;
    screens->jingyan_huoqu(50);
    // 50 of the 200 needed at level 0 is 0.25.
    EXPECT_FLOAT_EQ(screens->jingyantiao[0]->ima->value(), 0.25f);
}

// fuhuo has two outcomes. With a charge left it spends the charge, restores full health, lets time
// run and does not save; without one it opens the game over panel, stops time and saves the
// record.
TEST_F(Screens, ReviveThenGameOverWithTheChargeTexts) {
    // Talent 874 at level 1 gives one revive charge. It is set before begin_level, because the
    // charge count is already there once the level has started.
    hub->shezhi_cundang->xixuegui_tianfu[23] = "874#24#1";
    begin_level();
    EXPECT_EQ(level->fuhuojihui, 1);
    EXPECT_EQ(text(14), "1/1");
    // With the file gone, its presence later tells whether fuhuo saved.
    std::filesystem::remove(saves.file("shezhi__")); // saved by the menu start
    survivor::diren_shuxing& p = player();
    // A full health of 250, set apart from the current health of 0, shows which value the revive
    // restores.
    p.yuanshi_shengming = 250;
    p.dangqian_shengmingzhi = 0;
    p.siwang_bool = true;
    // Time is stopped as it would be behind a panel, so that the check below proves the revive
    // starts it again.
    world.clock().set_time_scale(0);
    screens->fuhuo();
    EXPECT_FALSE(p.siwang_bool);
    EXPECT_FLOAT_EQ(p.dangqian_shengmingzhi, 250);
    EXPECT_EQ(text(14), "0/1");
    EXPECT_EQ(world.clock().time_scale(), 1);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kPlay);
    EXPECT_FALSE(std::filesystem::exists(saves.file("shezhi__")));

    p.siwang_bool = true;
    p.dangqian_shengmingzhi = 0;
    screens->fuhuo();
    EXPECT_TRUE(p.siwang_bool);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kGameOver);
    EXPECT_EQ(world.clock().time_scale(), 0);
    // The count stays at 0 and does not go negative when a revive is refused.
    EXPECT_EQ(text(14), "0/1");
    EXPECT_TRUE(std::filesystem::exists(saves.file("shezhi__")));
}

// Each crystal is handed straight to the collector's chufa, so no physics contact is needed. The
// steps build on one another: the coins of the first crystal are part of the later total.
TEST_F(Screens, CrystalsFeedTheCountersAndTheDeathAsksForARevive) {
    begin_level();
    // Added only now, because start_level empties this list.
    hub->yibanyuzhiti[10] = &world.create_template("PickUpEffect");
    auto& collector = world.create_object("Collector").add_component<survivor::jinbi_shouhuo>();
    auto crystal = [this](int type) -> platform::Collider2D& {
        platform::Object& c = world.create_object("Crystal");
        c.set_tag("shuijing");
        c.add_component<survivor::jinbi_shuxing>().jinbi_leixing_ = type;
        return c.add_component<platform::CircleCollider2D>();
    };
    // Level 0 (chosen by the menu start) pays one coin a crystal type; level 3 pays 1.6.
    collector.chufa(crystal(3));
    // Type 3 at one coin a type gives 3.
    EXPECT_FLOAT_EQ(hub->shezhi_cundang->jinbishuliang, 3);
    EXPECT_EQ(level->dangqian_jingyanzhi, 40);
    EXPECT_EQ(text(16), "3");
    level->guankashezhi_shuxing = survivor::guanka_kaishi::guankashezhi(3);
    collector.chufa(crystal(3));
    // The second crystal pays 3 * 1.6 = 4.8, so the total is 3 + 4.8 = 7.8, which the text below
    // rounds to 8.
    EXPECT_FLOAT_EQ(hub->shezhi_cundang->jinbishuliang, 7.8f);
    EXPECT_EQ(text(16), "8");
    collector.chufa(crystal(7));
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kNewItem);
    EXPECT_EQ(slot(9).child_count(), 1u);

    // Leaves the new item panel first, so that the game over is opened from play.
    screens->zhandou_dakai_int(uimianban::kPlay);
    player().guai_siwang(nullptr, {}, 0); // no revive charge
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kGameOver);
    EXPECT_EQ(world.clock().time_scale(), 0);
}

// A second kill during a shake must not take the shaken scale as its rest scale, or the counter
// would drift. The test therefore kills twice, with the second kill inside the first shake.
TEST_F(Screens, EachKillShakesTheKillCounterFromItsRestScale) {
    begin_level();
    // At normal speed a frame is 1/60 s, which the frame counts below rely on.
    world.clock().set_time_scale(1);
    platform::Object& counter = screens->textgui[uimianban::kKillText]->object();
    platform::Tweener& tweens = world.system<platform::TweenSystem>().tweens();
    const platform::Vec3 rest{1, 1, 1};
    level->guai_zongshu_ = 2;
    // The shared generator's state is compared because one draw from it for a visual effect would
    // shift the random numbers that the game sees next.
    const std::uint64_t game_random = platform::Random::shared().state();
    level->guai_siwangshu_();
    EXPECT_EQ(platform::Random::shared().state(), game_random) << "the shake has its own source";
    EXPECT_EQ(text(uimianban::kKillText), "1");
    EXPECT_EQ(tweens.count(&counter), 1);
    frames(6); // 0.1 s into the 0.4 s shake
    EXPECT_NE(counter.local_scale(), rest);

    level->guai_siwangshu_(); // the running shake stops and a new one starts from scale 1
    EXPECT_EQ(counter.local_scale(), rest);
    EXPECT_EQ(tweens.count(&counter), 1);
    EXPECT_EQ(text(uimianban::kKillText), "2");
    EXPECT_EQ(level->guai_zongshu_, 0);
    // 12 frames are 0.2 s, still within the new shake.
    frames(12);
    EXPECT_NE(counter.local_scale(), rest);
    frames(18); // 0.5 s after the second kill
    EXPECT_EQ(tweens.count(&counter), 0);
    EXPECT_EQ(counter.local_scale(), rest);
}

// The scene name is "guanka" plus the chosen level, so level 2 asks for guanka2. Confirming opens
// main page 1 only if that page is not already the current one.
TEST_F(Screens, ConfirmingALevel) {
    frames(1); // the menu: main page 0
    auto& loader = world.system<platform::SceneLoader>();
    hub->shezhi_cundang->guanka_int = 2;
    screens->guank_queding();
    EXPECT_EQ(loader.requested(), "guanka2");
    EXPECT_EQ(screens->dangqian_zhuye_dakai_int, 1);
    EXPECT_EQ(state(screens->zhuye[1]), "dakai");
    EXPECT_EQ(world.clock().time_scale(), 1);
    // While page 1 is open (here after a game over) no page changes and the game stays stopped.
    screens->youxi_shibai();
    // The clip is set to closed by hand while the page number stays 1. If confirming opened the
    // page again, the state would turn to dakai.
    screens->zhuye[1]->play("guanbi");
    screens->guank_queding();
    EXPECT_EQ(state(screens->zhuye[1]), "guanbi");
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kGameOver);
    EXPECT_EQ(world.clock().time_scale(), 0);
}

// A switch of language rewrites texts already on screen and falls back to level 0. No frame runs
// between a switch and its checks, so the relabelling has to be finished when fanyi_int returns.
TEST_F(Screens, LanguageChangeRelabelsAndSelectsLevelZero) {
    skills[852][44] = "0.5"; // talent 852 with a stat, named by row 16
    // Loaded a second time because the constructor loaded the tables before the cell above was
    // set.
    load_screen_tables();
    // Level 3 is opened before the frame that builds the level list, and then chosen, so that the
    // fall back to level 0 is visible.
    hub->shezhi_cundang->guanka_shezhi[3] = "3#1";
    frames(1);
    screens->guanka_shuxing(3);
    EXPECT_EQ(hub->shezhi_cundang->guanka_int, 3);
    ASSERT_EQ(slot(12).child_count(), 25u); // the talent buttons of the start-up
    // Child 1 is talent 852. The pointer is kept across the switch, which shows that the existing
    // button is relabelled and not replaced.
    const auto* line = slot(12)
                           .child(1)
                           .get_component<survivor::tianfu_anniu>()
                           ->tran->get_component<survivor::mianban_shuoming>();
    EXPECT_EQ(line->text_zuo->text, "T16");
    screens->fanyi_int(1);
    EXPECT_EQ(line->text_zuo->text, "E16") << "the talent line in the new language";
    EXPECT_EQ(hub->shezhi_cundang->fanyi_leixing, 1);
    EXPECT_EQ(hub->shezhi_cundang->guanka_int, 0);
    EXPECT_EQ(text(0), "E0");
    EXPECT_EQ(text(27), "E75");
    ASSERT_EQ(slot(5).child_count(), 6u);
    auto* entry = slot(5).child(0).get_component<survivor::guanka_mianban>();
    // The entry for level 0 joins four rows, 77 to 80, with newlines.
    EXPECT_EQ(entry->list[2]->get_component<platform::Label>()->text, "E77\nE78\nE79\nE80");
    EXPECT_TRUE(entry->list[1]->active_self());
    screens->fanyi_int(2);
    EXPECT_EQ(text(0), "F0");
    // There is no language 3: the call throws, and the record keeps language 2.
    EXPECT_THROW(screens->fanyi_int(3), platform::SlotError);
    EXPECT_EQ(hub->shezhi_cundang->fanyi_leixing, 2);
}

// The advert's result arrives in a frame after kanguanggao, even though the game over has set the
// time scale to 0. Only a completed video with a living player object revives.
TEST_F(Screens, RewardedAdvertRevivesOncePerCompletion) {
    auto service = std::make_unique<platform::ScriptedAdService>();
    // set_service takes ownership, so this plain pointer is kept to script the results.
    platform::ScriptedAdService* ads = service.get();
    world.system<platform::AdvertSystem>().set_service(std::move(service));
    hub->object().add_component<data::guanggao>();
    begin_level();
    survivor::diren_shuxing& p = player();
    auto die = [&p, this]() {
        p.siwang_bool = true;
        p.dangqian_shengmingzhi = 0;
        screens->fuhuo(); // no charge: game over
    };
    die();
    ASSERT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kGameOver);
    ads->queue_result(true);
    screens->kanguanggao();
    frames(1);
    EXPECT_FALSE(p.siwang_bool);
    EXPECT_FLOAT_EQ(p.dangqian_shengmingzhi, p.yuanshi_shengming);
    EXPECT_EQ(world.clock().time_scale(), 1);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kPlay);
    // One completion revives once: a later death stays dead.
    die();
    // Several frames pass so that a completion left over from the first advert would show as a
    // second revive.
    frames(3);
    EXPECT_TRUE(p.siwang_bool);
    EXPECT_EQ(world.clock().time_scale(), 0);
    // An aborted video changes nothing; a completion with no player changes nothing.
    screens->kanguanggao();
    // No result was queued for this video, so it is still open and is ended here as not completed.
    ads->finish_current(false);
    frames(1);
    EXPECT_TRUE(p.siwang_bool);
    // The reference p must not be used after this, so the checks that follow read only the clock
    // and the open panel.
    world.destroy(p.object());
    frames(1);
    ads->queue_result(true);
    screens->kanguanggao();
    frames(1);
    EXPECT_EQ(world.clock().time_scale(), 0);
    EXPECT_EQ(screens->dangqian_zhandou_dakai_int, uimianban::kGameOver);
}

} // namespace
