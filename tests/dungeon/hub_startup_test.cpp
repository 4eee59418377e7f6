// The dungeon start-up on the sample tables (through the test room scene) and the hub's coin,
// pause and list operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_test_support.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/DungeonTypes.h"
#include "dungeon/xunlu.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Cameras.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

// Runs the real start-up on the test room scene. The save folder belongs to the fixture and not to
// a world, so a test can start two worlds one after the other on the same saved files.
struct HubStartup : ::testing::Test {
    data_test::SaveFolder saves;

    void SetUp() override {
        // The dungeon types are registered before start() loads a scene that uses them. The static
        // xunlu pointer can outlast a world, so it is cleared before and after each test.
        dungeon::register_dungeon_types(platform::TypeRegistry::global());
        dungeon::xunlu::jing = nullptr;
    }
    void TearDown() override { dungeon::xunlu::jing = nullptr; }

    /// Loads the test room into `world` and runs its first frame (the start-up).
    data::jingtougenzong& start(platform::World& world) {
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        world.load_scene_now("dungeon_test_room");
        // The hub is looked up after this step because the start-up work happens in the first
        // frame, not in the scene load.
        world.step(1.0f / 60);
        data::jingtougenzong* hub = data::jingtougenzong::jing.get();
        EXPECT_NE(hub, nullptr);
        return *hub;
    }
    static platform::Object& screen(int n) {
        // Interface slot 8 holds the full screens as its children, and the child index is the
        // screen number.
        return data::jiemian_kongzhi::jing->gezi_at(8).child(static_cast<std::size_t>(n));
    }
    static bool hint_shown() { return data::jiemian_kongzhi::jing->gezi_at(72).active_self(); }
    /// Forgets the live singletons, as a new run of the program starts without them.
    static void new_program_run() {
        data_test::SaveFolder::clear_singletons();
        dungeon::xunlu::jing = nullptr;
    }
};

TEST_F(HubStartup, FirstRunMakesTheRecordTheMarkTheCoinTextsAndTheCameraBoxAndTheNextRunNoHint) {
    {
        platform::World world;
        data::jingtougenzong& hub = start(world);
        const data::shezhi_cundang& s = hub.settings();
        // Each entry is a character number, "#" and a flag. A first run makes eight of them, with
        // the flag 1 for the first three.
        EXPECT_EQ(s.juese_str, (std::vector<std::string>{"0#1", "1#1", "2#1", "3#0", "4#0", "5#0",
                                                         "6#0", "7#0"}));
        EXPECT_EQ(s.jinengshu, std::vector<std::string>{"1"});
        EXPECT_TRUE(hint_shown());
        EXPECT_TRUE(screen(5).active_self()) << "settings screen over the main screen";
        EXPECT_TRUE(screen(1).active_self());
        EXPECT_TRUE(screen(9).active_self()) << "the last child shows with every switch";
        EXPECT_EQ(data::jiemian_kongzhi::jing->text_at(53).text, "0");
        EXPECT_EQ(data::jiemian_kongzhi::jing->text_at(54).text, "0");
        EXPECT_EQ(data::jiemian_kongzhi::jing->text_at(0).text, hub.fanyi_text(318))
            << "screens translated from the table loaded (slot 7)";
        EXPECT_FALSE(hub.fanyi_text(318).empty());

        dungeon::xunlu& paths = *dungeon::xunlu::jing;
        ASSERT_TRUE(paths.box);
        ASSERT_TRUE(paths.box_game);
        // The box component must sit on the very object that box_game names, and that object must
        // be a child of the xunlu object.
        EXPECT_EQ(&paths.box->object(), paths.box_game.get());
        EXPECT_EQ(paths.box_game->parent(), &paths.object());
        // The hub's shake source has to be the one on the camera's own object, not just any
        // impulse source in the scene.
        EXPECT_EQ(hub.zhendong_source.get(),
                  paths.cine->object().get_component<platform::ImpulseSource>());
        EXPECT_TRUE(hub.jingtou_quyu);
        EXPECT_TRUE(hub.zhucam);
        EXPECT_TRUE(hub.vol);
        EXPECT_EQ(hub.AudioSource_.get(), hub.object().get_component<platform::AudioSource>());
        EXPECT_FLOAT_EQ(hub.AudioSource_1->volume, s.yinxiao);
        // Two records are 0 and 1, so the continue level of a first run is 1.
        EXPECT_EQ(hub.guanka_cundang.size(), 2u) << "run records 0 to the continue level";
        EXPECT_EQ(data::jiemian_kongzhi::jing->gezi_at(0).child(0).active_self(), true);
        EXPECT_EQ(paths.cine_fu->priority, 1) << "tab 0 closes the hero view";
        // A value set by hand and then saved gives the second run something to read back that did
        // not come from its own start-up.
        hub.settings().yinxiao = 0.25f;
        hub.shezhi_cundang_baocun();
    }
    // The first world has already ended with its block while the saved files remain, so the next
    // start finds a settings record but no live objects.
    new_program_run();
    platform::World world;
    data::jingtougenzong& hub = start(world);
    EXPECT_FALSE(hint_shown());
    EXPECT_FALSE(screen(5).active_self());
    // Still one entry: a start with a stored record must not add the first skill mark again.
    EXPECT_EQ(hub.settings().jinengshu, std::vector<std::string>{"1"});
    EXPECT_EQ(hub.settings().juese_str.size(), 8u);
    EXPECT_FLOAT_EQ(hub.AudioSource_1->volume, 0.25f) << "the stored effect volume";
}

TEST_F(HubStartup, CoinSpendingRefusesBelowZeroAndNeverSaves) {
    platform::World world;
    data::jingtougenzong& hub = start(world);
    struct Case {
        int coins, spend;
        bool ok;
        int after;
    };
    // Spending the whole balance is allowed and leaves 0, and a negative amount adds coins: 100 -
    // (-50) = 150. In the last case 2147483600 + 100 would pass the 32-bit limit of 2147483647, so
    // the call is refused and the balance stays.
    const Case cases[] = {{100, 150, false, 100}, {100, 0, true, 100},
                          {100, 100, true, 0},    {100, -50, true, 150},
                          {0, 1, false, 0},       {2147483600, -100, false, 2147483600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " - " + std::to_string(c.spend));
        hub.settings().jinbi_shuliang = c.coins;
        // The marker shows that a refused call leaves the coin text alone, while an accepted one
        // rewrites it.
        data::jiemian_kongzhi::jing->text_at(53).set_text("old");
        EXPECT_EQ(hub.jinbi_jianshao(c.spend), c.ok);
        EXPECT_EQ(hub.settings().jinbi_shuliang, c.after);
        EXPECT_EQ(data::jiemian_kongzhi::jing->text_at(53).text,
                  c.ok ? std::to_string(c.after) : "old");
        // Slot 54 gets no marker, so after a refusal it still holds the text of an earlier case
        // and is not compared.
        if (c.ok) {
            EXPECT_EQ(data::jiemian_kongzhi::jing->text_at(54).text, std::to_string(c.after));
        }
    }
    // Neither the start-up nor the accepted calls have written the settings file, so a caller that
    // wants the new balance kept must save it.
    EXPECT_FALSE(std::filesystem::exists(saves.file("shezhi_")));

    hub.zanting_youxi();
    EXPECT_EQ(world.clock().time_scale(), 0);
    hub.jixu_youxi();
    EXPECT_EQ(world.clock().time_scale(), 1);
}

TEST(HubLists, AppendAndRemoveByValue) {
    using L = std::vector<std::int32_t>;
    struct Case {
        L a, b, appended, removed;
    };
    // Removal takes out one occurrence for each listed value, not all equal ones: {3, 1} from {1,
    // 3, 1} first leaves {1, 1} and then {1}, while removing both 2s needs {2, 2}. A value that is
    // not present, such as 5, is skipped.
    const Case cases[] = {
        {{2, 2}, {1, 2, 2, 3}, {1, 2, 2, 3, 2, 2}, {1, 3}},
        {{5}, {1, 2, 2, 3}, {1, 2, 2, 3, 5}, {1, 2, 2, 3}},
        {{3, 1}, {1, 3, 1}, {1, 3, 1, 3, 1}, {1}},
        {{}, {4}, {4}, {4}},
    };
    for (const Case& c : cases) {
        L b = c.b;
        // Comparing addresses shows that the second list is changed in place and returned, not
        // copied.
        EXPECT_EQ(&data::jingtougenzong::jineng_diejia(c.a, b), &b);
        EXPECT_EQ(b, c.appended);
        b = c.b;
        EXPECT_EQ(&data::jingtougenzong::jineng_quchu(c.a, b), &b);
        EXPECT_EQ(b, c.removed);
    }
    L same = {1, 2};
    // Source and target are the same list here. A loop that read up to the growing end would not
    // stop, so the length before the append has to decide.
    data::jingtougenzong::jineng_diejia(same, same);
    EXPECT_EQ(same, (L{1, 2, 1, 2})) << "a list appended to itself doubles once";
}

} // namespace

namespace {

TEST(HubScreenFit, TheDisplayShapeChoosesTheEffectAndTheResolution) {
    struct Case {
        int width, height, build;
        const char* copied; // "" for none
        int set_width, set_height;
    };
    // The ratio decides, not the size: 2732 x 2048 is about 1.33 and takes Fit1, 2778 x 1284 is
    // about 2.16 and takes Fit2, and 1000 x 500, exactly 2, still takes Fit0. Fit0 sets 1920 x
    // 1080, while the other two keep the display's size. Build 1 copies no effect and leaves the
    // resolution alone.
    const Case cases[] = {{1080, 1920, 0, "Fit0", 1920, 1080},
                          {2732, 2048, 2, "Fit1", 2732, 2048},
                          {2778, 1284, 0, "Fit2", 2778, 1284},
                          {1000, 500, 0, "Fit0", 1920, 1080},
                          {1080, 1920, 1, "", 1080, 1920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The hub pointer is static and would carry over from one case to the next, so it is
        // cleared before the new hub is made and again at the end.
        data::jingtougenzong::jing = nullptr;
        platform::World world;
        auto& hub = world.create_object("Hub").add_component<data::jingtougenzong>();
        // The position in lizi_mofa is what picks the effect, so the templates are pushed in the
        // order 0, 1, 2.
        for (const char* name : {"Fit0", "Fit1", "Fit2"})
            hub.lizi_mofa.push_back(&world.create_template(name));
        hub.shouji_pc = c.build;
        auto& cameras = world.system<platform::Cameras>();
        // Starts windowed, so full screen afterwards can come only from the fitting.
        cameras.set_resolution(c.width, c.height, false);
        platform::LogCapture log;
        hub.pingmu_fenbianlv();
        // find() does not return templates, so a hit means that a copy was made in the world.
        for (const char* name : {"Fit0", "Fit1", "Fit2"})
            EXPECT_EQ(world.find(name) != nullptr, std::string(name) == c.copied) << name;
        EXPECT_EQ(cameras.screen().width, c.set_width);
        EXPECT_EQ(cameras.screen().height, c.set_height);
        EXPECT_EQ(cameras.screen().full_screen, *c.copied != '\0');
        EXPECT_EQ(log.texts().size(), 1u) << "the screen ratio";
        data::jingtougenzong::jing = nullptr;
    }
}

} // namespace
