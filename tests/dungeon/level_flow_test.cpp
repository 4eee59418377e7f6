// Level selection and level flow: the level list with its states and stars, new game and
// continue, victory with its reward and the save order, the next level with its unlocks,
// defeat, and both revives with too few and enough coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/guaishuxing.h"
#include "data/SaveFiles.h"
#include "dungeon/ReviveButtons.h"
#include "dungeon/screens_fixture.h"
#include "dungeon/xin_guanka_xze.h"
#include "platform/scene/SceneLoader.h"

namespace {

using screens_test::ScreenWorld;
using S = data::jiemian_kongzhi;

/// A screen world with a level-cell template, a character template and the sample tables.
struct LevelWorld : ScreenWorld {
    // Points at the unit on the template, not at a living player; a revive makes its own copy,
    // which player() finds.
    combat::guaishuxing* hero = nullptr;

    LevelWorld() {
        load_sample_tables();
        platform::Object& holder = world.create_object("CellHolder");
        // The inactive holder keeps the template cell itself out of the active scene; the list is
        // filled with copies under interface slot 3.
        holder.set_active(false);
        platform::Object& cell = world.create_object("Cell", &holder);
        auto& c = cell.add_component<dungeon::xin_guanka_xze>();
        cell.add_component<platform::Image>();
        // The order matters to the cell: parts 0 to 2 are the stars, 3 is the lock and 4 the
        // frame.
        for (int i = 0; i < 5; ++i)
            c.game.emplace_back(&world.create_object("Part" + std::to_string(i), &cell));
        // The state of a level picks the sprite by index: 0 cleared, 1 open, 2 locked.
        c.sprites = {{"cleared"}, {"open"}, {"locked"}};
        screens->gezi[4] = &cell;

        platform::Object& hero_template = world.create_template("Hero");
        hero = &hero_template.add_component<combat::guaishuxing>();
        hero->set_enabled(false); // its start needs a whole level; the routines still run
        // Base and current health differ on purpose: half the base is 400, so a later value of 100
        // or 400 tells which revive ran.
        hero->yuanshi_shengmingzhi = 800;
        hero->dangqian_shengmingzhi = 100;
        hub->npcyuzhiti.emplace_back(&hero_template);
        hub->settings().juese_str = {"0#1", "1#1", "2#1", "3#0", "4#0", "5#0", "6#0", "7#0"};
    }
    /// The cells of the level list, in order.
    std::vector<dungeon::xin_guanka_xze*> cells() const {
        // Reads the children of interface slot 3 in order, so index k belongs to level k + 1.
        std::vector<dungeon::xin_guanka_xze*> out;
        platform::Object& container = screens->gezi_at(3);
        for (std::size_t i = 0; i < container.child_count(); ++i)
            out.push_back(container.child(i).get_component<dungeon::xin_guanka_xze>());
        return out;
    }
    // The scene loader is asked for the name it was told to load; it is empty while no load was
    // requested, and the tests need no such scene to be present.
    std::string requested_scene() { return world.system<platform::SceneLoader>().requested(); }
    data::shezhi_cundang& settings() const { return hub->settings(); }
    /// The player made by the last revive (null for none).
    combat::guaishuxing* player() const {
        // Looks at root objects and returns the first unit found. The hero template is not among
        // them, so a refused revive gives null.
        for (platform::Object* root : world.roots())
            if (auto* unit = root->get_component<combat::guaishuxing>()) return unit;
        return nullptr;
    }
};

TEST(LevelList, OpenBelowTheRecordCountWithStarsFromTheScore) {
    LevelWorld w;
    w.hub->cundang_queren(2); // records 0, 1, 2
    // Three records exist, so levels 1 and 2 are open and level 3 is the first locked one. A
    // remaining score of 0 leaves level 1 open but not cleared, and 7 makes level 2 cleared with
    // two stars.
    w.hub->cundang_at(1).shengyu_shengming = 0;
    w.hub->cundang_at(2).shengyu_shengming = 7;
    w.screens->gezi_at(2).set_active(true);
    w.screens->shop_guanka();
    w.screens->shop_guanka(); // rebuilt, not doubled
    const auto cells = w.cells();
    ASSERT_EQ(cells.size(), 8u);
    struct Expect {
        const char* sprite;
        const char* parts; // stars 0 to 2, lock, frame
    };
    // One character for each part: 1 shown, 0 hidden, - not checked. "11001" means two stars, no
    // third star, no lock, and the frame shown. A locked cell shows the lock and hides the frame,
    // and its stars are left unchecked.
    const Expect expect[] = {{"open", "00001"},   {"cleared", "11001"}, {"locked", "---10"},
                             {"locked", "---10"}, {"locked", "---10"},  {"locked", "---10"},
                             {"locked", "---10"}, {"locked", "---10"}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(cells[k]->guanka_int, static_cast<int>(k) + 1) << "cell 0 is never listed";
        EXPECT_EQ(cells[k]->ima->sprite.path, expect[k].sprite);
        for (int p = 0; p < 5; ++p)
            if (expect[k].parts[p] != '-') {
                EXPECT_EQ(cells[k]->game[static_cast<std::size_t>(p)]->active_self(),
                          expect[k].parts[p] == '1')
                    << p;
            }
    }
    EXPECT_FALSE(w.screens->gezi_at(2).active_self()) << "the level panel closes";
    EXPECT_TRUE(w.child(0, 8).active_self()) << "the level tab";

    // Index 5 is level 6, which has no record yet. Picking it still stores the level and opens the
    // level panel again.
    cells[5]->guanka_xze();
    EXPECT_EQ(w.settings().guanka_int, 6) << "a locked cell picks its level too";
    EXPECT_TRUE(w.screens->gezi_at(2).active_self());

    // The pairs sit on both sides of each limit: 0 and below give no star, 1 and 5 give one, 6 and
    // 9 give two, and 10 and more give three.
    const int stars[][2] = {{0, 0}, {-3, 0}, {1, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {99, 3}};
    for (const auto& [s, n] : stars) EXPECT_EQ(S::star_geshu_num(s), n) << s;
}

TEST(NewGameAndContinue, HeroTabOrAtOnceTheLevel) {
    LevelWorld w;
    // The three values differ from what a new game must set (level 1, continue level 1, 3
    // revives), so each reset can be seen.
    w.settings().guanka_int = 5;
    w.settings().cundang_guanka = 4;
    w.settings().fuhuo_cishu = 0;
    w.screens->guanka_kaishiyouxi();
    EXPECT_EQ(w.settings().guanka_int, 1);
    EXPECT_EQ(w.settings().cundang_guanka, 1);
    EXPECT_EQ(w.settings().fuhuo_cishu, 3);
    EXPECT_TRUE(w.child(0, 7).active_self());
    EXPECT_EQ(w.paths->cine_fu->priority, 20) << "hero view open";
    EXPECT_FALSE(std::filesystem::exists(w.saves.file("shezhi_"))) << "nothing saved";

    // The new game has just put the continue level back to 1, and that value sends the player to
    // the hero tab instead of loading a scene.
    w.screens->guanka_jixu();
    EXPECT_EQ(w.requested_scene(), "") << "continue at level 1 opens the hero tab";

    w.settings().cundang_guanka = 3;
    w.screens->guanka_jixu();
    EXPECT_EQ(w.settings().guanka_int, 3);
    EXPECT_EQ(w.requested_scene(), "rouge3");
    EXPECT_TRUE(w.screen(S::kLoading).active_self());
    EXPECT_FALSE(w.screen(S::kMainMenu).active_self());
    EXPECT_TRUE(w.overlay(S::kControls).active_self());
    EXPECT_EQ(w.paths->cine_fu->priority, 1) << "hero view closed";
    // Records run from 0 up to the level, so level 3 needs at least four.
    EXPECT_GE(w.hub->guanka_cundang.size(), 4u) << "the level's run record exists";
    EXPECT_EQ(w.run->daguanka, 0);
    // Chapter and sub-level both count from 0. Level 3 gives 0 and 2, and level 7 in the next test
    // gives 1 and 2, which fits four levels to a chapter: (7 - 1) / 4 = 1, remainder 2.
    EXPECT_EQ(w.run->xiaoguanka, 2) << "chapter and sub-level from the level";
}

TEST(Victory, ShowsAndPaysTheRewardAfterSavingTheRecordAndTheSettings) {
    LevelWorld w;
    w.settings().guanka_int = 7; // chapter 1, sub-level 2
    w.settings().jinbi_shuliang = 30;
    // Works out chapter and sub-level from the level set above, so it must come after that
    // assignment.
    w.run->guanka_guai();
    // Record 7 has to exist before the victory, which writes the player's health into it.
    w.hub->cundang_queren(7);
    platform::Object& body = w.world.create_object("Player");
    auto& unit = body.add_component<combat::guaishuxing>();
    unit.dangqian_shengmingzhi = 321;
    w.hub->player = &unit;
    w.screens->zhuye_qiehuan(S::kBattle, false);

    w.screens->youxi_shengli();
    EXPECT_EQ(w.screens->text_at(22).text, "140");
    EXPECT_EQ(w.time_scale(), 0);
    EXPECT_TRUE(w.screen(S::kVictory).active_self());
    EXPECT_TRUE(w.screen(S::kBattle).active_self());
    // Read back from the file and not from the hub, so this proves that the victory saved and did
    // not just change memory.
    data::cundang record;
    data::wenjian_duqu("cundang7", &record);
    EXPECT_FLOAT_EQ(record.dangqian_shengmingzhi, 321);
    data::shezhi_cundang stored;
    data::wenjian_duqu("shezhi_", &stored);
    EXPECT_EQ(stored.guanka_int, 7);
    EXPECT_EQ(stored.jinbi_shuliang, 30) << "saved before the reward is paid";

    // Taking the reward pays it and moves on in one call: 30 + 140 = 170 coins, then level 8 is
    // requested.
    w.screens->shengli_danbeijiangli();
    EXPECT_EQ(w.settings().jinbi_shuliang, 170);
    EXPECT_EQ(w.settings().guanka_int, 8);
    EXPECT_EQ(w.requested_scene(), "rouge8");
    EXPECT_EQ(w.settings().juese_str[6], "6#1") << "from level 5 on character 15 unlocks";
    data::wenjian_duqu("shezhi_", &stored);
    // The file held 30 coins before. The new value gets there because the unlock saves after the
    // payment, so the order of paying and unlocking matters.
    EXPECT_EQ(stored.jinbi_shuliang, 170) << "the unlock saved the settings";
}

TEST(NextLevel, WrapsAfterSixteenAndUnlocksByLevel) {
    struct Case {
        int from;
        std::vector<std::string> characters; // before
        int to;
        std::vector<std::string> after;
        bool saved;
    };
    const std::vector<std::string> eight = {"0#1", "1#1", "2#1", "3#0", "4#0", "5#0", "6#0", "7#0"};
    std::vector<std::string> last_open = eight;
    last_open[7] = "7#1";
    std::vector<std::string> six_open = eight;
    six_open[6] = "6#1";
    // Reaching level 5 opens entry 6, and wrapping from 16 to 1 opens entry 7 but not entry 6.
    // With an empty list the entries 0 to 6 are created first, so the result has seven entries and
    // no "7#0".
    const Case cases[] = {
        {3, eight, 4, eight, false},
        {4, eight, 5, six_open, true},
        {16, eight, 1, last_open, true},
        {4, {}, 5, {"0#1", "1#1", "2#1", "3#0", "4#0", "5#0", "6#1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // A new world for each case, so that neither a saved file nor a requested scene from the
        // case before can count.
        LevelWorld w;
        w.settings().guanka_int = c.from;
        w.settings().juese_str = c.characters;
        w.screens->guanka_xiayiguan();
        EXPECT_EQ(w.settings().guanka_int, c.to);
        EXPECT_EQ(w.requested_scene(), "rouge" + std::to_string(c.to));
        EXPECT_EQ(w.settings().juese_str, c.after);
        // The settings file appears just when an unlock changed the list; a plain step such as 3
        // to 4 writes nothing.
        EXPECT_EQ(std::filesystem::exists(w.saves.file("shezhi_")), c.saved);
    }
}

TEST(Defeat, PausesResetsTheContinueLevelSavesAndShowsTheRevivesLeft) {
    LevelWorld w;
    w.settings().cundang_guanka = 6;
    w.settings().fuhuo_cishu = 2;
    w.screens->zhuye_qiehuan(S::kBattle, false);
    w.screens->youxi_shibai();
    EXPECT_EQ(w.time_scale(), 0);
    EXPECT_TRUE(w.screen(S::kDefeat).active_self());
    EXPECT_TRUE(w.screen(S::kBattle).active_self());
    // A defeat gives up the run: the continue level drops from 6 to 1, in memory and in the file
    // checked below.
    EXPECT_EQ(w.settings().cundang_guanka, 1);
    data::shezhi_cundang stored;
    data::wenjian_duqu("shezhi_", &stored);
    EXPECT_EQ(stored.cundang_guanka, 1);
    // The label is the translated row 342 followed by the count. The count is still 2, so the
    // defeat itself uses up no revive.
    EXPECT_EQ(w.screens->text_at(24).text, w.hub->fanyi_text(342) + "2");
}

TEST(Revive, FullForTwoHundredCoinsAndHalfForFree) {
    struct Case {
        const char* what;
        bool full;
        int coins;
        bool revived;
        int coins_after;
    };
    // The full revive costs 200 coins, so 199 is refused with nothing taken and 200 leaves 0. The
    // half revive is free.
    const Case cases[] = {{"full, 199 coins", true, 199, false, 199},
                          {"full, 200 coins", true, 200, true, 0},
                          {"half, no coins", false, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        // Level 6 with continue level 1 shows the difference: a revive puts the continue level
        // back to 6, a refusal leaves it at 1.
        w.settings().guanka_int = 6;
        w.settings().cundang_guanka = 1;
        w.settings().fuhuo_cishu = 0;
        w.settings().jinbi_shuliang = c.coins;
        w.run->dangqian_siwangweizhi = {4, 0, -2};
        // With the main menu showing, the battle screen can become visible only through the
        // revive.
        w.screens->zhuye_qiehuan(S::kMainMenu, false); // the battle screen hidden
        // The defeat comes first because it stops the time and saves continue level 1, which is
        // the state a revive starts from.
        w.screens->youxi_shibai();
        c.full ? w.screens->manxue_fuhuo() : w.screens->banxue_fuhuo();
        EXPECT_EQ(w.settings().jinbi_shuliang, c.coins_after);
        combat::guaishuxing* player = w.player();
        EXPECT_EQ(player != nullptr, c.revived);
        EXPECT_EQ(w.settings().fuhuo_cishu, c.revived ? -1 : 0)
            << "never tested: it can go below 0";
        EXPECT_EQ(w.settings().cundang_guanka, c.revived ? 6 : 1);
        EXPECT_EQ(w.screen(S::kBattle).active_self(), c.revived);
        EXPECT_EQ(w.time_scale(), 0) << "a revive leaves the time scale as the defeat left it";
        data::shezhi_cundang stored;
        data::wenjian_duqu("shezhi_", &stored);
        EXPECT_EQ(stored.cundang_guanka, c.revived ? 6 : 1);
        if (player == nullptr) continue;
        // The new player stands 2 above the stored place of death: height 0 becomes 2, the other
        // two coordinates stay.
        EXPECT_EQ(player->object().position(), (platform::Vec3{4, 2, -2}));
        // The health change waits in game time, which the defeat stopped, so the game has to be
        // resumed before the frames are stepped.
        w.screens->jixu_youxi();
        // 66 frames of 1/60 second make 1.1 seconds, just past the one-second wait.
        for (int frame = 0; frame < 66; ++frame) w.world.step(1.0f / 60);
        // The full revive keeps the template's current health of 100, since the disabled unit's
        // own start does not run here. The half revive sets 800 / 2 = 400.
        EXPECT_FLOAT_EQ(player->dangqian_shengmingzhi, c.full ? 100 : 400)
            << "the half revive sets half the base health one second later";
    }
}

} // namespace

namespace {

TEST(Defeat, TheFirstScenesReviveButtonsShowOnlyWhileRevivesAreLeft) {
    data_test::SaveFolder saves;
    dungeon::register_dungeon_types(platform::TypeRegistry::global());
    dungeon::xunlu::jing = nullptr;
    platform::World world;
    world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
    world.load_scene_now("dungeon");
    world.step(1.0f / 60);
    S& screens = *S::jing;
    platform::Object& panel = screens.gezi_at(8).child(S::kDefeat);
    auto* gate = panel.get_component<dungeon::ReviveButtons>();
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->buttons.size(), 2u);
    // The order 2, 0, 1 makes the buttons go from shown to hidden and back, so a gate that could
    // only hide them would fail.
    for (int left : {2, 0, 1}) {
        data::jingtougenzong::jing->settings().fuhuo_cishu = left;
        screens.youxi_shibai();
        // The gate is checked after a frame has run; that frame must update the buttons even
        // though the defeat has stopped the time.
        world.step(1.0f / 60);
        for (const auto& b : gate->buttons) EXPECT_EQ(b->active_self(), left > 0) << left;
    }
    // The pointer is static and outlasts this test, so it is cleared for the next one.
    dungeon::xunlu::jing = nullptr;
}

} // namespace
