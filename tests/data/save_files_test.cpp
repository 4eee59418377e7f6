// Save files of both hubs: names and folder, round trips, partial and damaged files, the run
// records' creation and the victory save.
#include <gtest/gtest.h>

#include <fstream>

#include "data/jingtougenzong.h"
#include "data/zhuizong.h"
#include "data_test_support.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the player so that a test can choose the health the hub reads through
// current_health when it saves a victory.
class FakePlayer : public data::PlayerUnit {
    PLATFORM_COMPONENT(FakePlayer)
public:
    float health = 0;
    float current_health() const override { return health; }
};

// Gives each test its own save folder, a world and a hub. The order of the members matters: the
// folder is set up before the hub exists and removed after the world is gone, and hub needs world
// to be built first.
struct SaveFiles : ::testing::Test {
    data_test::SaveFolder saves;
    platform::World world;
    data::jingtougenzong& hub = world.create_object("hub").add_component<data::jingtougenzong>();

    // Starts each test with default settings. Tests later put in another new record to imitate a
    // fresh start of the game.
    void SetUp() override { hub.shezhi_cundang = std::make_shared<data::shezhi_cundang>(); }
    // Lists the names, not the full paths, of files that loading has put aside.
    std::vector<std::string> damaged_files() const {
        std::vector<std::string> out;
        // Iterating over a folder that does not exist would throw, and the folder is missing until
        // something has been saved.
        if (!fs::exists(saves.dir.path() / "vandrel_")) return out;
        for (const auto& e : fs::directory_iterator(saves.dir.path() / "vandrel_"))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(SaveFiles, BothRecordsRoundTripUnderTheirKeysAndFolder) {
    hub.shezhi_cundang->jinbi_shuliang = 321;
    hub.shezhi_cundang->yinyue = 0.35f;
    hub.shezhi_cundang->juese_str = {"0#1", "1#0"};
    hub.cundang_at(2).rouge_ins = {7, 9};
    hub.cundang_at(2).dangqian_shengmingzhi = 812.5f;
    hub.shezhi_cundang_baocun();
    // Element 2 exists because cundang_at(2) above grew the list up to it.
    hub.wenjian_baocun(data::cundang_key(2), hub.guanka_cundang[2].get());
    ASSERT_TRUE(fs::exists(saves.file("shezhi_")));
    ASSERT_TRUE(fs::exists(saves.file("cundang2")));
    // The bytes are encrypted: no member name shows.
    EXPECT_EQ(test_support::TempDir::read(saves.file("shezhi_")).find("jinbi_shuliang"),
              std::string::npos);

    // Both records are new, so the values compared below must have come from the files.
    data::shezhi_cundang settings;
    data::cundang run;
    hub.wenjian_duqu("shezhi_", &settings);
    // Loading returns the pointer it was given, and the null case in the next test follows the
    // same rule.
    EXPECT_EQ(hub.wenjian_duqu(data::cundang_key(2), &run), &run);
    EXPECT_EQ(settings.jinbi_shuliang, 321);
    EXPECT_EQ(settings.yinyue, 0.35f);
    EXPECT_EQ(settings.juese_str, (std::vector<std::string>{"0#1", "1#0"}));
    EXPECT_EQ(run.rouge_ins, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(run.dangqian_shengmingzhi, 812.5f);
    EXPECT_EQ(data::save_key_path("cundang12"), "vandrel_/cundang12.bytes");
}

TEST_F(SaveFiles, FirstRunLoadKeepsDefaultsAndNullRecordsAreSkipped) {
    hub.shezhi_cundang->jinbi_shuliang = 5;
    hub.shezhi_cundang_duqu(); // no file yet
    // A missing file leaves the record exactly as it was. The 5 set above stays and is not reset
    // to the default 0.
    EXPECT_EQ(hub.shezhi_cundang->jinbi_shuliang, 5);
    // The record type is spelled out because it cannot be deduced from nullptr.
    hub.wenjian_baocun<data::cundang>("cundang0", nullptr);
    EXPECT_EQ(hub.wenjian_duqu<data::cundang>("cundang0", nullptr), nullptr);
    EXPECT_FALSE(fs::exists(saves.file("cundang0")));
    hub.shezhi_cundang.reset();
    // With no settings record there is nothing to write, so the call returns without making a
    // file.
    hub.shezhi_cundang_baocun();
    EXPECT_FALSE(fs::exists(saves.file("shezhi_")));
}

TEST_F(SaveFiles, FileOfAnOlderBuildUpdatesOnlyItsMembers) {
    // Writes hand-made JSON through the same save settings the game uses, so it loads like a real
    // save that holds only these two members.
    platform::save_raw("vandrel_/shezhi_.bytes", R"({"jinbi_shuliang": 40, "juese_str": []})",
                       data::wenjian_shezhi());
    hub.shezhi_cundang->juese_str = {"0#1"};
    hub.shezhi_cundang_duqu();
    EXPECT_EQ(hub.shezhi_cundang->jinbi_shuliang, 40);
    EXPECT_TRUE(hub.shezhi_cundang->juese_str.empty()); // a present list replaces the list
    EXPECT_EQ(hub.shezhi_cundang->fuhuo_cishu, 3);      // absent members keep their defaults
    EXPECT_EQ(hub.shezhi_cundang->guanka_int, 1);
}

// A file that cannot be opened with the current password is not treated as damaged. Loading leaves
// the records at their defaults, saving is refused, and the files stay byte for byte the same
// until the right password is back.
TEST_F(SaveFiles, AMissingOrWrongPasswordLeavesEverySaveInPlace) {
    hub.shezhi_cundang->cundang_guanka = 1;
    hub.shezhi_cundang->jinbi_shuliang = 777;
    hub.shezhi_cundang_baocun();
    hub.cundang_at(1).xinzhao_shu = 4;
    hub.wenjian_baocun(data::cundang_key(1), &hub.cundang_at(1));
    // Taken while the first password is still set, so that the comparison further down shows any
    // change to the files.
    const std::string settings_bytes = test_support::TempDir::read(saves.file("shezhi_"));
    const std::string run_bytes = test_support::TempDir::read(saves.file("cundang1"));
    for (const char* password : {"otherpass", ""}) {
        SCOPED_TRACE(password);
        saves.set_password(password);
        // New settings and an empty record list imitate a restart, so a 0 below shows that nothing
        // came from the file.
        hub.shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        hub.guanka_cundang.clear();
        platform::LogCapture log;
        hub.shezhi_cundang_duqu();
        hub.cundang_duqu_quanbu();
        EXPECT_EQ(hub.shezhi_cundang->jinbi_shuliang, 0);
        EXPECT_TRUE(log.contains("save_password"));
        // Going on with the save would replace a file that the right password can still open, so
        // it has to raise and not write.
        EXPECT_THROW(hub.shezhi_cundang_baocun(), platform::SaveError);
        EXPECT_THROW(hub.cundang_baocun(), platform::SaveError);
        EXPECT_TRUE(damaged_files().empty());
        EXPECT_EQ(test_support::TempDir::read(saves.file("shezhi_")), settings_bytes);
        EXPECT_EQ(test_support::TempDir::read(saves.file("cundang1")), run_bytes);
    }
    saves.set_password("testwordx");
    // The record still holds 0 from the failed load, so 777 can only come from the untouched file.
    hub.shezhi_cundang_duqu();
    hub.guanka_cundang.clear();
    hub.cundang_duqu_quanbu();
    EXPECT_EQ(hub.shezhi_cundang->jinbi_shuliang, 777);
    EXPECT_EQ(hub.cundang_at(1).xinzhao_shu, 4);
}

TEST_F(SaveFiles, DamagedOrForeignFilesAreKeptAsideAndTheRecordKeepsItsDefaults) {
    // A description for the failure trace and an action that leaves an unusable settings file
    // behind.
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { saves.dir.write("vandrel_/shezhi_.bytes", "not a save at all"); }},
        {"changed byte",
         [&] {
             data::shezhi_cundang s;
             s.jinbi_shuliang = 99;
             data::wenjian_baocun("shezhi_", &s);
             std::string bytes = test_support::TempDir::read(saves.file("shezhi_"));
             // Flips a single bit near the end of an otherwise valid file. This must be noticed as
             // damage and not load as slightly different data.
             bytes[bytes.size() - 3] ^= 0x40;
             saves.dir.write("vandrel_/shezhi_.bytes", bytes);
         }},
        {"copied from another key",
         [&] {
             data::cundang r;
             data::wenjian_baocun("cundang1", &r);
             // The file is intact but was saved under the key cundang1, so a file that has moved
             // to another key's name must be refused too.
             fs::rename(saves.file("cundang1"), saves.file("shezhi_"));
         }},
        {"number beyond a double",
         [&] {
             // The largest double is about 1.8e308, so 1e400 is correct JSON grammar but has no
             // usable value.
             platform::save_raw("vandrel_/shezhi_.bytes", R"({"guanka_int": 2, "yinyue": 1e400})",
                                data::wenjian_shezhi());
         }},
        {"not JSON",
         [&] { platform::save_raw("vandrel_/shezhi_.bytes", "{oops", data::wenjian_shezhi()); }},
        {"wrong member type",
         [&] {
             platform::save_raw("vandrel_/shezhi_.bytes", R"({"jinbi_shuliang": "many"})",
                                data::wenjian_shezhi());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before put aside, so the count of one below belongs to this case
        // alone.
        for (const auto& f : damaged_files()) fs::remove(saves.dir.path() / "vandrel_" / f);
        c.damage();
        // The bytes are read before loading, because loading moves the file away from this name.
        const std::string damaged = test_support::TempDir::read(saves.file("shezhi_"));
        hub.shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        platform::LogCapture log;
        hub.shezhi_cundang_duqu(); // returns: the caller goes on
        EXPECT_EQ(hub.shezhi_cundang->jinbi_shuliang, 0);
        EXPECT_TRUE(log.contains("shezhi_"));
        // The log has to name the key so that the file can be found, but no line of it may show
        // the password.
        for (const auto& line : log.texts()) EXPECT_EQ(line.find("testwordx"), std::string::npos);
        EXPECT_FALSE(fs::exists(saves.file("shezhi_")));
        // The next save writes a new file and leaves the damaged bytes where they were put.
        hub.shezhi_cundang_baocun();
        auto kept = damaged_files();
        // Exactly one file must have been put aside, and the test stops otherwise because kept[0]
        // is read next.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(test_support::TempDir::read(saves.dir.path() / "vandrel_" / kept[0]), damaged);
        EXPECT_TRUE(fs::exists(saves.file("shezhi_")));
    }
}

TEST_F(SaveFiles, FailedWriteLeavesTheOldFileAndRaises) {
    hub.shezhi_cundang->jinbi_shuliang = 1;
    hub.shezhi_cundang_baocun();
    // The hook runs before the new file is renamed over the old one. Throwing there stands for a
    // write that fails at the last moment, when the old file with the value 1 must still be in
    // place.
    platform::set_before_rename_hook(
        [](const fs::path&) { throw std::runtime_error("disk full"); });
    hub.shezhi_cundang->jinbi_shuliang = 2;
    EXPECT_ANY_THROW(hub.shezhi_cundang_baocun());
    // The hook is set globally, so it is removed before anything else saves, including later
    // tests.
    platform::set_before_rename_hook({});
    data::shezhi_cundang back;
    hub.wenjian_duqu("shezhi_", &back);
    EXPECT_EQ(back.jinbi_shuliang, 1);
}

TEST_F(SaveFiles, StartUpMakesRecordsUpToTheContinueLevelAndLoadsThoseSaved) {
    data::cundang saved;
    saved.xinzhao_shu = 4;
    data::wenjian_baocun("cundang1", &saved);
    saved.xinzhao_shu = 6;
    data::wenjian_baocun("cundang3", &saved);
    saved.xinzhao_shu = 8;
    data::wenjian_baocun("cundang4", &saved); // beyond the continue level: not read at start-up
    // Continue level 3 asks for records 0 to 3, which makes four. Records 0 and 2 have no file, so
    // they are made with defaults.
    hub.shezhi_cundang->cundang_guanka = 3;
    hub.cundang_duqu_quanbu();
    ASSERT_EQ(hub.guanka_cundang.size(), 4u);
    EXPECT_EQ(hub.guanka_cundang[0]->xinzhao_shu, 0);
    EXPECT_EQ(hub.guanka_cundang[1]->xinzhao_shu, 4);
    EXPECT_EQ(hub.guanka_cundang[3]->xinzhao_shu, 6);
    // A level reached later gets its record, loaded from its file, before it is read.
    EXPECT_EQ(hub.cundang_at(4).xinzhao_shu, 8);
    EXPECT_EQ(hub.guanka_cundang.size(), 5u);
}

TEST_F(SaveFiles, CreationLoopIsBoundedWhateverTheStoredContinueLevel) {
    // The stored continue level, the number of records already in the list, and the size expected
    // after loading.
    struct Case {
        std::int32_t cundang_guanka;
        std::size_t existing;
        std::size_t expected;
    };
    // The list grows while records up to the continue level are wanted, and it stops once its size
    // is above that level plus 2. The last case ends at 1001 records, levels 0 to 1000; adding 2
    // to that stored value uncapped would overflow a 32-bit integer.
    const Case cases[] = {
        {1, 0, 2},             // records 0 and 1
        {0, 0, 1},             // record 0
        {-5, 0, 0},            // none
        {1, 3, 4},             // 3 > 1 + 2 after one more: the list stops growing
        {1, 5, 5},             // already more than cundang_guanka + 2
        {2147483647, 0, 1001}, // a damaged value is capped at the highest level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cundang_guanka);
        hub.guanka_cundang.clear();
        for (std::size_t i = 0; i < c.existing; ++i)
            hub.guanka_cundang.push_back(std::make_shared<data::cundang>());
        hub.shezhi_cundang->cundang_guanka = c.cundang_guanka;
        hub.cundang_duqu_quanbu();
        EXPECT_EQ(hub.guanka_cundang.size(), c.expected);
    }
    hub.shezhi_cundang->guanka_int = -1;
    // A level outside the range raises SlotError before it is used as an index. This covers a
    // negative level when saving and one past the highest when asking for a record.
    EXPECT_THROW(hub.cundang_baocun(), platform::SlotError);
    EXPECT_THROW(hub.cundang_at(data::jingtougenzong::kMaxLevel + 1), platform::SlotError);
}

TEST_F(SaveFiles, VictoryWritesTheRunRecordThenTheSettingsWithThePlayersHealth) {
    auto& player = world.create_object("player").add_component<FakePlayer>();
    player.health = 640;
    hub.player = &player;
    hub.shezhi_cundang->cundang_guanka = 1;
    hub.cundang_duqu_quanbu();          // records 0 and 1 only
    // The list ends at record 1 here, so the save itself has to create the record for level 2.
    hub.shezhi_cundang->guanka_int = 2; // a level reached by winning level 1
    std::vector<std::string> order;
    // Here the hook only takes notes: it runs once per file written, so the collected names give
    // the order of the two writes.
    platform::set_before_rename_hook(
        [&](const fs::path& temp) { order.push_back(temp.filename().string()); });
    hub.cundang_baocun();
    platform::set_before_rename_hook({});
    ASSERT_EQ(order.size(), 2u);
    // rfind with position 0 tests whether the name starts with this text. The temporary name
    // begins with the final file name and may carry more after it.
    EXPECT_EQ(order[0].rfind("cundang2.bytes", 0), 0u) << order[0];
    EXPECT_EQ(order[1].rfind("shezhi_.bytes", 0), 0u) << order[1];
    data::cundang back;
    data::wenjian_duqu("cundang2", &back);
    EXPECT_EQ(back.dangqian_shengmingzhi, 640);
    // Without a live player the record keeps its carried health.
    world.destroy(player.object());
    // 100 differs from both the player's last 640 and the default 2000, so it shows which value
    // was written.
    hub.cundang_at(2).dangqian_shengmingzhi = 100;
    hub.cundang_baocun();
    data::wenjian_duqu("cundang2", &back);
    EXPECT_EQ(back.dangqian_shengmingzhi, 100);
}

TEST_F(SaveFiles, UncalledRecordOperations) {
    data::cundang saved;
    saved.fantan_shu = 3;
    data::wenjian_baocun("cundang1", &saved);
    hub.shezhi_cundang->cundang_guanka = 2;
    hub.cundang_duqu();
    EXPECT_EQ(hub.guanka_cundang[1]->fantan_shu, 3);

    hub.shezhi_cundang->guanka_int = 2;
    // Level 2 now holds the same shared record as level 1, not a copy, so a later change through
    // either level shows in both.
    hub.guanka_xiayiguan_fuzhi();
    hub.guanka_cundang[2]->zhiliao_shu = 11;
    EXPECT_EQ(hub.guanka_cundang[1]->zhiliao_shu, 11); // one record for both levels
}

// The survivor hub uses the key shezhi__ and the other hub shezhi_, so the two modes do not
// overwrite each other's settings.
TEST(SurvivorSaves, SettingsRoundTripUnderTheDoubleUnderscoreKey) {
    data_test::SaveFolder saves;
    platform::World world;
    auto& hub = world.create_object("survivor").add_component<data::zhuizong>();
    hub.shezhi_cundang = std::make_shared<data::shezhi_cundang>();
    hub.shezhi_cundang->jinbishuliang = 1234.5f;
    hub.shezhi_cundang->xixuegui_tianfu = {"1#2"};
    hub.shezhi_cundang_baocun();
    ASSERT_TRUE(fs::exists(saves.file("shezhi__")));
    EXPECT_FALSE(fs::exists(saves.file("shezhi_")));
    // Holds on to the saved record after the hub gets a new one, so its list can still be compared
    // with the loaded one.
    auto before = hub.shezhi_cundang;
    hub.shezhi_cundang = std::make_shared<data::shezhi_cundang>();
    hub.shezhi_cundang_duqu();
    EXPECT_EQ(hub.shezhi_cundang->jinbishuliang, 1234.5f);
    EXPECT_EQ(hub.shezhi_cundang->xixuegui_tianfu, before->xixuegui_tianfu);
    hub.shezhi_cundang.reset();
    // Loading fills an existing record but does not make one, so the hub is still without settings
    // afterwards.
    hub.shezhi_cundang_duqu();
    EXPECT_EQ(hub.shezhi_cundang, nullptr);
}

// The hub follows the rule of the other scene singletons, with one difference from the bank: its
// object is kept across scene loads.
TEST(HubSingleton, FirstHubIsKeptAndALaterOneDestroysItself) {
    data_test::SaveFolder saves;
    platform::World world;
    auto& first = world.create_object("hub1").add_component<data::jingtougenzong>();
    auto& second_object = world.create_object("hub2");
    second_object.add_component<data::jingtougenzong>();
    EXPECT_EQ(data::jingtougenzong::jing.get(), &first);
    EXPECT_TRUE(first.object().kept());
    EXPECT_TRUE(second_object.destroying());
}

TEST(SavePassword, ShippedDefaultIsNineLowerCaseLetters) {
    // Only the shipped settings file: no user file, no environment override.
    auto env = [](std::string_view name) -> std::optional<std::string> {
        if (name == "VANDREL_CONTENT_DIR") return std::string(VANDREL_CONTENT_DIR);
        if (name == "VANDREL_SETTINGS") return std::nullopt;
        // Both home variables point to a folder that is not expected to exist, so a settings file
        // of the person running the test cannot change the result.
        if (name == "HOME" || name == "XDG_CONFIG_HOME")
            return std::string("/nonexistent-vandrel-home");
        return std::nullopt;
    };
    platform::Settings s = platform::load_settings(env);
    // The check is folded into one bool so that a failure prints true or false instead of the
    // characters.
    bool nine_letters = s.save_password.size() == 9;
    for (char c : s.save_password) nine_letters = nine_letters && c >= 'a' && c <= 'z';
    EXPECT_TRUE(nine_letters); // the password itself is never printed
    // describe() must not contain the password. Comparing positions instead of texts also keeps it
    // out of the failure message.
    EXPECT_EQ(s.describe().find(s.save_password), std::string::npos);
}

} // namespace
