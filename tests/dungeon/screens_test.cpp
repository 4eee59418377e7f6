// The dungeon screen controller: the screen, overlay and tab switches, the boss banner on real
// time, the pause label, the action buttons by side, the map and the joystick arrows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/guaishuxing.h"
#include "data/yuyan_shuxing.h"
#include "dungeon/screens_fixture.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace {

using screens_test::ScreenWorld;
using S = data::jiemian_kongzhi;

/// Which children of `parent` are active, as a string of 0 and 1.
std::string shown(const platform::Object& parent) {
    // Character i of the result stands for child i, so an expected string reads left to right in
    // child order: "1100000001" means children 0, 1 and 9 are on.
    std::string out;
    for (std::size_t i = 0; i < parent.child_count(); ++i)
        out += parent.child(i).active_self() ? '1' : '0';
    return out;
}

// Every row gets a fresh world, so no row depends on what an earlier one switched. The starting
// time scale of 0.5 differs from both 0 and 1, which lets a row tell a pause, a resume and an
// untouched clock apart.
TEST(ScreenSwitch, ScreensOverlaysTabsAndTheMapFollowTheTable) {
    struct Case {
        const char* what;
        std::function<void(S&)> act;
        const char* screens;  // children 0 to 9 of slot 8, all shown before
        const char* overlays; // children 0 to 6 of slot 9, all shown before
        float time_scale;     // 0.5 before
    };
    // With the second argument true the call leaves the other screens as they are; with false it
    // hides them except children 0 and 9. That is why screen 1 alone reads "1100000001", loading
    // swaps in child 2 and battle swaps in child 3.
    const Case cases[] = {
        {"screen 5 kept over the others", [](S& s) { s.zhuye_qiehuan(5, true); }, "1111111111",
         "1111111", 0.5f},
        {"screen 1 alone", [](S& s) { s.zhuye_qiehuan(1, false); }, "1100000001", "1111111", 0.5f},
        {"loading screen", [](S& s) { s.loadjiemian(); }, "1010000001", "1111111", 0.5f},
        {"battle screen without a player", [](S& s) { s.guankajiemian(); }, "1001000001", "1111111",
         0.5f},
        {"overlay 1 hides 2 to 6 and resumes", [](S& s) { s.zhandou_qiehuan(1, false); },
         "1111111111", "1100000", 1},
        {"overlay 2 alone keeps 0 and 1, time untouched", [](S& s) { s.zhandou_qiehuan(2, false); },
         "1111111111", "1110000", 0.5f},
        {"overlay 4 kept", [](S& s) { s.zhandou_qiehuan(4, true); }, "1111111111", "1111111", 0.5f},
        {"map open", [](S& s) { s.ditu_dakai(true); }, "1111111111", "1100010", 0},
        {"map closed", [](S& s) { s.ditu_dakai(false); }, "1111111111", "1100000", 1},
        {"resume", [](S& s) { s.jixu_youxi(); }, "1111111111", "1111111", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWorld w;
        w.world.clock().set_time_scale(0.5f);
        c.act(*w.screens);
        EXPECT_EQ(shown(w.screens->gezi_at(8)), c.screens);
        EXPECT_EQ(shown(w.screens->gezi_at(9)), c.overlays);
        EXPECT_FLOAT_EQ(w.time_scale(), c.time_scale);
    }
}

// Overlay 0 is turned off by hand first. The first switch shows 2 beside 1, the second hides 2
// again, and "0100000" proves that neither call turned 0 back on.
TEST(ScreenSwitch, OverlaySwitchLeavesOverlayZeroAsItWas) {
    ScreenWorld w;
    w.overlay(0).set_active(false);
    w.screens->zhandou_qiehuan(2, false);
    w.screens->zhandou_qiehuan(1, false);
    EXPECT_EQ(shown(w.screens->gezi_at(9)), "0100000");
}

// The steps build on each other in one world: the tab switch has to come while the hero view is
// open, or the drop of the priority from 20 to 1 would show nothing.
TEST(ScreenSwitch, MapCameraSizeAndHeroViewCameraPriority) {
    ScreenWorld w;
    w.screens->ditu_dakai(true);
    EXPECT_FLOAT_EQ(w.hub->fucam->orthographic_size, 180);
    w.screens->ditu_dakai(false);
    EXPECT_FLOAT_EQ(w.hub->fucam->orthographic_size, 60);

    w.screens->hero_dakai(true);
    EXPECT_EQ(w.paths->cine_fu->priority, 20);
    EXPECT_FALSE(w.child(0, 0).active_self());
    EXPECT_FALSE(w.screens->gezi_at(1).active_self());
    w.screens->zhuye(8);
    EXPECT_EQ(shown(w.screens->gezi_at(0)), "100000001") << "tab 8 and tab 0";
    EXPECT_EQ(w.paths->cine_fu->priority, 1) << "a tab switch closes the hero view";
    EXPECT_FALSE(w.screens->gezi_at(1).active_self()) << "nothing shows slot 1 again";

    // Going back to the menu gives the same pattern as screen 1 alone in the table above, and also
    // puts the camera object at a fixed place.
    w.screens->zhujiemian();
    EXPECT_EQ(shown(w.screens->gezi_at(8)), "1100000001");
    EXPECT_EQ(w.paths->cine->object().position(), (platform::Vec3{5, 25, 7}));
}

// The clock stands still at time scale 0, so the banner can end only if it counts unscaled time.
// The frame counts sit on both sides of two seconds: 114 / 60 = 1.9 s, still up, and 122 / 60 =
// 2.03 s, gone.
TEST(BossBanner, PausesForTwoSecondsOfRealTimeEvenAtTimeScaleZero) {
    struct Case {
        const char* what;
        int open_overlay; // 0: none
        float after;      // time scale once the banner is over
    };
    // The value after the banner depends on what is open beneath it: the reward choice, the
    // mutation offer and the task result keep the game paused at 0, while the map, opened here
    // through the plain overlay switch, does not.
    const Case cases[] = {{"no choice open", 0, 1},
                          {"reward choice open", S::kRewardChoice, 0},
                          {"mutation offer open", S::kMutationOffer, 0},
                          {"task result open", S::kTaskResult, 0},
                          {"map open", S::kMap, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWorld w;
        // All overlays start shown, so 2 to 6 are hidden first; otherwise the choice overlays
        // would count as open in every row.
        w.screens->zhandou_qiehuan(1, false);
        if (c.open_overlay != 0) w.screens->zhandou_qiehuan(c.open_overlay, true);
        w.screens->zhuye_qiehuan(S::kBattle, false);
        // The pause has to be set after the overlay switch, because switching to overlay 1 puts
        // the time scale back to 1.
        w.world.clock().set_time_scale(0);
        w.screens->shop_boss();
        EXPECT_TRUE(w.screen(S::kBoss).active_self());
        EXPECT_TRUE(w.screen(S::kBattle).active_self()) << "the banner keeps the others";
        for (int frame = 0; frame < 114; ++frame) w.world.step(1.0f / 60); // 1.9 s
        EXPECT_EQ(w.time_scale(), 0);
        EXPECT_TRUE(w.screen(S::kBoss).active_self());
        EXPECT_FLOAT_EQ(w.world.clock().now(), 0) << "no game time passed";
        for (int frame = 0; frame < 8; ++frame) w.world.step(1.0f / 60);
        EXPECT_FALSE(w.screen(S::kBoss).active_self()) << "the battle screen hides the banner";
        EXPECT_TRUE(w.screen(S::kBattle).active_self());
        EXPECT_EQ(w.time_scale(), c.after);
    }
}

// The sub-level is stored from 0 and shown from 1, while the chapter is printed as stored: chapter
// 11 with sub 2 gives "11-3".
TEST(PauseLabel, ChapterDashSubLevelCountedFromOne) {
    struct Case {
        int chapter, sub;
        const char* label;
    };
    for (const Case& c : {Case{2, 0, "2-1"}, Case{0, 3, "0-4"}, Case{11, 2, "11-3"}}) {
        ScreenWorld w;
        // Showing the battle screen alone first hides the pause screen, so the later check proves
        // that the pause call itself brought it up and kept the battle screen under it.
        w.screens->zhuye_qiehuan(S::kBattle, false);
        w.run->daguanka = c.chapter;
        w.run->xiaoguanka = c.sub;
        w.screens->shop_Pause();
        EXPECT_EQ(w.screens->text_at(18).text, c.label);
        EXPECT_TRUE(w.screen(S::kPause).active_self());
        EXPECT_TRUE(w.screen(S::kBattle).active_self());
        EXPECT_EQ(w.time_scale(), 0);
    }
}

/// Counts the player commands the buttons send.
class CommandCounter : public platform::Component {
    PLATFORM_COMPONENT(CommandCounter)
public:
    // Names are kept in call order, so comparing the whole list catches a missing, doubled or
    // misplaced command.
    std::vector<std::string> calls;
    void attack() { calls.emplace_back("attack"); }
    void capture() { calls.emplace_back("capture"); }
    void roll() { calls.emplace_back("roll"); }
};

TEST(ActionButtons, OnlyALivePlayerOnThePlayerSideActs) {
    // The buttons reach the player's component through operation names, so the counter registers
    // under the names they send. Note that juese_bozhuo sends bozhuo_kaishi, whereas the other two
    // send their own name.
    platform::TypeRegistry::global()
        .add<CommandCounter>()
        .op("juese_gongji", &CommandCounter::attack)
        .op("bozhuo_kaishi", &CommandCounter::capture)
        .op("juese_fangun", &CommandCounter::roll);
    struct Case {
        bool player;
        int side;
        std::vector<std::string> calls;
    };
    // Of the sides tried, only side 1 acts. The last row has a side 1 unit in the world that the
    // hub does not point to, and nothing may be sent for it either.
    const Case cases[] = {
        {true, 1, {"attack", "capture", "roll"}}, {true, 0, {}}, {true, 2, {}}, {false, 1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " side " + std::to_string(c.side));
        ScreenWorld w;
        platform::Object& body = w.world.create_object("Player");
        auto& unit = body.add_component<combat::guaishuxing>();
        unit.guai_npc_shuxing = c.side;
        auto& counter = body.add_component<CommandCounter>();
        if (c.player) w.hub->player = &unit;
        w.screens->juese_gongji();
        w.screens->juese_bozhuo();
        w.screens->juese_fangun();
        EXPECT_EQ(counter.calls, c.calls);
        if (c.player) {
            // With a player set, the battle screen moves the camera object to the player's
            // position. This holds for all three sides tried, including those whose buttons do
            // nothing.
            body.set_position({3, 0, -4});
            w.screens->guankajiemian();
            EXPECT_EQ(w.paths->cine->object().position(), (platform::Vec3{3, 0, -4}));
        }
    }
}

TEST(JoystickArrows, QuadrantsAndAxes) {
    struct Case {
        float x, y;
        const char* arrows; // slots 20 up-left, 21 up-right, 22 down-right, 23 down-left
    };
    // Zero counts as both directions of an axis: (0, 0.7) lights both upper arrows, (0.7, 0) both
    // right ones, and a centred stick lights all four.
    const Case cases[] = {{0.5f, 0.5f, "0100"},  {0.5f, -0.5f, "0010"}, {-0.5f, -0.5f, "0001"},
                          {-0.5f, 0.5f, "1000"}, {0, 0.7f, "1100"},     {0.7f, 0, "0110"},
                          {0, 0, "1111"}};
    // One world serves all rows on purpose: each call has to switch off the arrows that the row
    // before left on.
    ScreenWorld w;
    for (const Case& c : cases) {
        w.screens->yaogan_tubiao(c.x, c.y);
        std::string got;
        for (int slot = 20; slot <= 23; ++slot)
            got += w.screens->gezi_at(slot).active_self() ? '1' : '0';
        EXPECT_EQ(got, c.arrows) << c.x << ", " << c.y;
    }
}

} // namespace

namespace {

// The dungeon's first scene: the controller's start runs the whole mode's start-up, and the
// widgets the screens index are there for the player.
struct FirstScene : ::testing::Test {
    // Declared before the world, so it is constructed first and destroyed after it.
    data_test::SaveFolder saves;
    platform::World world;

    void SetUp() override {
        dungeon::register_dungeon_types(platform::TypeRegistry::global());
        // The static holder outlives a single test. It has to be empty before the scene loads,
        // since a new copy that finds a live one destroys its own object.
        dungeon::xunlu::jing = nullptr;
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        world.load_scene_now("dungeon");
        // One frame lets the components of the loaded scene run their start, which the tests below
        // rely on.
        world.step(1.0f / 60);
    }
    void TearDown() override { dungeon::xunlu::jing = nullptr; }
    S& screens() const { return *S::jing; }
    /// The button of the object named `name` below the screens.
    platform::Button& button(const char* name) const {
        platform::Object* o = screens().object().find_child(name);
        if (o == nullptr) o = find_below(screens().object(), name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get_component<platform::Button>();
    }
    // Searches depth first below `root`, without testing `root` itself. A child is compared before
    // its own descendants, and the first match wins when a name occurs twice; null means no match.
    static platform::Object* find_below(const platform::Object& root, const std::string& name) {
        for (std::size_t i = 0; i < root.child_count(); ++i) {
            platform::Object& c = root.child(i);
            if (c.name() == name) return &c;
            if (platform::Object* f = find_below(c, name)) return f;
        }
        return nullptr;
    }
};

TEST_F(FirstScene, TheStartRunsTheStartUpRestoresTheLanguageAndSetsTheToggles) {
    ASSERT_NE(S::jing.get(), nullptr);
    data::jingtougenzong& hub = *data::jingtougenzong::jing;
    EXPECT_EQ(hub.settings().jinengshu, std::vector<std::string>{"1"}) << "the start-up ran";
    EXPECT_EQ(hub.tables.fanyi_peibiao_str.slot, 15) << "stored language 0 reads slot 15";
    // Seven language options are checked, and only the one in slot 58 may show its mark.
    for (int slot = 57; slot <= 63; ++slot) {
        auto* option = screens().gezi_at(slot).get_component<data::yuyan_shuxing>();
        ASSERT_NE(option, nullptr) << slot;
        EXPECT_EQ(option->list.at(0)->active_self(), slot == 58) << slot;
    }
    EXPECT_EQ(shown(screens().gezi_at(0)), "100000000");
    for (int slot : {56, 57, 71}) EXPECT_EQ(screens().text_at(slot).text, "-1");
    EXPECT_FALSE(screens().gezi_at(65).active_self());
    EXPECT_TRUE(screens().gezi_at(66).active_self());
    EXPECT_TRUE(screens().gezi_at(67).active_self());
    EXPECT_EQ(shown(screens().gezi_at(8)), "1100010001") << "first run: settings over the menu";
    for (int slot : {15, 16, 17, 70, 71})
        EXPECT_NE(screens().gezi_at(slot).get_component<dungeon::rouge_shuxing>(), nullptr);
    // Entry 0 is left out of the check; the entries from 1 up must all be filled.
    for (std::size_t k = 1; k < screens().xuetiao.size(); ++k)
        EXPECT_TRUE(screens().xuetiao[k]) << k;
    EXPECT_EQ(screens().yuzhiti.size(), 3u);
}

TEST_F(FirstScene, MenuButtonsReachTheLevelListAndTheHeroView) {
    // On a first run the settings lie over the menu, so they are closed first, which leaves the
    // plain menu pattern.
    button("btn_settings_close").click();
    EXPECT_EQ(shown(screens().gezi_at(8)), "1100000001");
    button("btn_levels").click();
    EXPECT_TRUE(screens().gezi_at(0).child(8).active_self());
    EXPECT_EQ(screens().gezi_at(3).child_count(), 8u);
    button("btn_levels_back").click();
    EXPECT_EQ(shown(screens().gezi_at(0)), "100000000");
    // Starts from tab 0, which the back button has just restored, so the hidden tab 0 below is the
    // work of this click.
    button("btn_start").click();
    EXPECT_TRUE(screens().gezi_at(0).child(7).active_self());
    EXPECT_FALSE(screens().gezi_at(0).child(0).active_self()) << "the hero view hides tab 0";
    EXPECT_EQ(data::jingtougenzong::jing->settings().fuhuo_cishu, 3);
}

} // namespace
