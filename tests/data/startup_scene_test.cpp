// The headless start-up scene: tables, records and translation loaded, the report printed.
#include <gtest/gtest.h>

#include "data/DataStartup.h"
#include "data/DataTypes.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "data_test_support.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

// Fixture around the startup scene. load() builds the scene, but the start-up itself runs in the
// first world.step, so a test can swap the table source or begin a log capture between the two.
// Stored settings have to be on disk before that step.
struct StartupScene : ::testing::Test {
    // Declared before the world and therefore destroyed after it, so the folder object outlives
    // the scene's objects.
    data_test::SaveFolder saves;
    platform::World world;

    void SetUp() override {
        // Registration comes before any scene load, so the types are known by the time load()
        // looks for the DataStartup component.
        data::register_data_types(platform::TypeRegistry::global());
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
    }
    data::DataStartup& load() {
        world.load_scene_now("startup");
        auto* startup = world.find_first<data::DataStartup>();
        EXPECT_NE(startup, nullptr);
        return *startup;
    }
    // Reads the child's own active flag as the tick mark. It goes through the static pointer, so
    // the scene has to be loaded first.
    bool ticked(int slot) const {
        return data::jiemian_kongzhi::jing->gezi_at(slot).child(0).active_self();
    }
};

TEST_F(StartupScene, FirstRunLoadsEverythingInLanguageZeroAndQuits) {
    auto& startup = load();
    world.step(1.0f / 60);
    const std::string& out = startup.printed();
    EXPECT_NE(out.find("tables: guai_shuxing_str 170, "), std::string::npos) << out;
    EXPECT_NE(out.find("jineng_shanghaishuxing_peibiao_str 707"), std::string::npos) << out;
    // The translation slot depends on the language: language 0 reads slot 15, language 1 reads
    // slot 7, as the next test shows.
    EXPECT_NE(out.find("fanyi_peibiao_str 389 (slot 15)"), std::string::npos) << out;
    EXPECT_NE(out.find("records: language 0, level 1, continue level 1, coins 0, 2 run records"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("title: Vandrel: the Dungeon\n"), std::string::npos) << out;
    auto* hub = data::jingtougenzong::jing.get();
    ASSERT_NE(hub, nullptr);
    // No settings file exists in this test, so these eight entries are the defaults.
    EXPECT_EQ(hub->shezhi_cundang->juese_str,
              (std::vector<std::string>{"0#1", "1#1", "2#1", "3#0", "4#0", "5#0", "6#0", "7#0"}));
    EXPECT_EQ(data::jiemian_kongzhi::jing->text_at(0).text, "Start");
    EXPECT_EQ(data::jiemian_kongzhi::jing->text_at(67).text, "=Attack");
    EXPECT_TRUE(ticked(58));
    // The tick follows the language: slot 58 for language 0, slot 59 for language 1. The
    // neighbours are checked so that a second tick would be noticed.
    for (int slot : {57, 59, 60, 61, 62, 63}) EXPECT_FALSE(ticked(slot)) << slot;
    EXPECT_TRUE(world.quit_requested());
}

TEST_F(StartupScene, StoredSettingsChooseTheLanguageAndTheRunRecords) {
    data::shezhi_cundang stored;
    // The values differ from the first-run report (language 0, continue level 1, coins 0), so
    // defaults left in place would fail. The number of run records moves with the continue level:
    // level 1 gave 2 records, level 3 gives 4.
    stored.yuyan_int = 1;
    stored.cundang_guanka = 3;
    stored.jinbi_shuliang = 77;
    stored.juese_str = {"0#1"};
    data::wenjian_baocun("shezhi_", &stored);
    auto& startup = load();
    world.step(1.0f / 60);
    const std::string& out = startup.printed();
    EXPECT_NE(out.find("fanyi_peibiao_str 389 (slot 7)"), std::string::npos) << out;
    EXPECT_NE(out.find("records: language 1, level 1, continue level 3, coins 77, 4 run records"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("title: 凡德尔：地牢\n"), std::string::npos) << out;
    EXPECT_EQ(data::jingtougenzong::jing->shezhi_cundang->juese_str, stored.juese_str);
    EXPECT_TRUE(ticked(59));
}

TEST_F(StartupScene, DamagedSettingsFileLeavesTheDefaultsAndTheStartUpGoesOn) {
    saves.dir.write("vandrel_/shezhi_.bytes", "VSAV\x01 this is cut short");
    auto& startup = load();
    // Capturing starts after load(), so the message has to come from the start-up step.
    platform::LogCapture log;
    world.step(1.0f / 60);
    EXPECT_TRUE(log.contains("shezhi_"));
    EXPECT_NE(startup.printed().find("title: Vandrel: the Dungeon"), std::string::npos);
    // The damaged file is no longer under its name afterwards, so a further start would not read
    // it again.
    EXPECT_FALSE(fs::exists(saves.file("shezhi_")));
}

TEST_F(StartupScene, MissingTableEndsTheStartUpWithTheSlotInTheMessage) {
    auto& startup = load();
    auto source = std::make_shared<data::MemoryTextSource>();
    auto& hub = *data::jingtougenzong::jing;
    // Slot 4 gets no text either, yet the error names slot 5: the loader passes over an empty slot
    // 4 and stops at the next one it cannot read.
    for (int k : {0, 1, 2, 3})
        source->put(hub.tables.donghua_peibiao[static_cast<std::size_t>(k)].path, "head");
    hub.table_source = source; // slot 5 has no text
    platform::LogCapture log;
    world.step(1.0f / 60);
    EXPECT_TRUE(log.contains("table slot 5 (jineng_shanghaishuxing_peibiao_str)"))
        << (log.texts().empty() ? "" : log.texts()[0]);
    // The text "head" has no line feed and so makes exactly one row.
    EXPECT_EQ(hub.tables.guanka_peibiao_str.size(), 1u); // the slots before it are loaded
    EXPECT_TRUE(hub.guanka_cundang.empty());             // the rest of the start-up did not run
    EXPECT_TRUE(startup.printed().empty());
    world.step(1.0f / 60); // the frame goes on
    EXPECT_TRUE(world.quit_requested());
}

} // namespace
