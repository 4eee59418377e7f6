// Language switch: the slot maps, the start-up restore, the ticks of the options and the
// relabelling of both dungeon screens.
#include <gtest/gtest.h>

#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "data/ui_kongzhi.h"
#include "data/yuyan_shuxing.h"
#include "data_test_support.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

// GCC 12 at -O2 and above reports a false -Wrestrict inside std::string when a literal is put
// before a temporary string; the code is correct, so the warning is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
// Slot k holds a translation table whose row r reads "s<k>r<r>".
std::string language_table(int slot) {
    std::string text;
    // The bound 388 is included, which makes 389 rows, because text slot 65 is later expected to
    // show row 388. The newline goes before each row but the first, so no empty row ends the
    // table.
    for (int r = 0; r <= 388; ++r)
        text += (r ? "\n" : "") + ("s" + std::to_string(slot) + "r" + std::to_string(r));
    return text;
}
#pragma GCC diagnostic pop

// Builds a hub and one dungeon screen in memory, without a scene file. The world owns the objects,
// so hub and screens are plain pointers that hold while world lives. saves is declared before
// world and is therefore destroyed after it.
struct Translation : ::testing::Test {
    data_test::SaveFolder saves;
    platform::World world;
    data::jingtougenzong* hub = nullptr;
    data::jiemian_kongzhi* screens = nullptr;
    std::shared_ptr<data::MemoryTextSource> source = std::make_shared<data::MemoryTextSource>();
    // Which slot each option sits in and the language it selects (the scene layout).
    const std::vector<std::pair<int, int>> options = {{57, 0}, {58, 0}, {59, 1}, {60, 2},
                                                      {61, 3}, {62, 4}, {63, 5}};

    void SetUp() override {
        hub = &world.create_object("hub").add_component<data::jingtougenzong>();
        hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        // An entry's position in donghua_peibiao is its slot number, so the entries are pushed in
        // order from slot 0 and entry k names the path "t<k>".
        for (int k = 0; k < data::TableSet::kSlotCount; ++k) {
            std::string path = "t" + std::to_string(k);
            hub->tables.donghua_peibiao.push_back({path});
            // Slot 7 and the slots from 12 up get full language tables. The others hold one line
            // without any "s<k>r<r>" text, so reading a wrong slot cannot give an expected label.
            source->put(path, (k == 7 || k >= 12) ? language_table(k) : "head\trow");
        }
        hub->table_source = source;
        auto& root = world.create_object("screens");
        screens = &root.add_component<data::jiemian_kongzhi>();
        // The 74 labels fill slots 0 to 73 and start with a marker text, so a slot that the
        // relabelling skips can be told from one it writes.
        for (int s = 0; s < 74; ++s) {
            auto& label = world.create_object("text" + std::to_string(s), &root)
                              .add_component<platform::Label>();
            label.text = "untouched";
            screens->text_ui.push_back(&label);
        }
        // 64 entries make slot 63, the highest option, valid. Slots without an option stay null.
        screens->gezi.resize(64);
        // Each option's tick is its first child and also stands in its list. ticked() reads it as
        // child 0, so nothing may be added to the option before the tick.
        for (auto [slot, language] : options) {
            auto& o = world.create_object("option" + std::to_string(slot), &root);
            auto& option = o.add_component<data::yuyan_shuxing>();
            option.leixing = language;
            auto& tick = world.create_object("tick", &o);
            option.list.push_back(&tick);
            screens->gezi[static_cast<std::size_t>(slot)] = &o;
        }
    }
    bool ticked(int slot) const {
        return screens->gezi[static_cast<std::size_t>(slot)]->child(0).active_self();
    }
    // The result follows the order of options, which is ascending by slot, so a test can compare
    // it with a plain list.
    std::vector<int> ticks() const {
        std::vector<int> out;
        for (auto [slot, language] : options)
            if (ticked(slot)) out.push_back(slot);
        return out;
    }
    const std::string& text(int slot) const {
        return screens->text_ui[static_cast<std::size_t>(slot)]->text;
    }
};

TEST_F(Translation, StoredLanguageZeroLoadsSlot15AfterTheStartUpTable) {
    // The start-up load takes slot 7 whatever language is stored. The first relabelling therefore
    // shows slot 7, and slot 15 appears once fanyi_dagouquxiao() has applied the stored language.
    hub->tables.peibiao(*source);
    EXPECT_EQ(hub->tables.fanyi_peibiao_str.slot, 7);
    screens->fanyi_peibiao();
    EXPECT_EQ(text(0), "s7r318");
    screens->fanyi_dagouquxiao();
    EXPECT_EQ(hub->tables.fanyi_peibiao_str.slot, 15);
    EXPECT_EQ(text(0), "s15r318");
    EXPECT_EQ(hub->shezhi_cundang->yuyan_int, 0);
    // Options 57 and 58 both select language 0, yet one tick is expected, on 58.
    EXPECT_EQ(ticks(), (std::vector<int>{58}));
}

TEST_F(Translation, EachLanguageReadsItsSlotAndStoresItsIndex) {
    // The position is the language index and the value its table slot. Languages 2 and 3 share
    // slot 13, so the slot alone does not tell which language was chosen; the stored index does.
    const int expected_slot[] = {15, 7, 13, 13, 14, 12};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        hub->fanyi_zhixing(n);
        EXPECT_EQ(hub->shezhi_cundang->yuyan_int, n);
        EXPECT_EQ(hub->tables.fanyi_peibiao_str.slot, expected_slot[n]);
        // Text slot 66 shows row 0 without a prefix, so its text names the table the labels were
        // really written from, for example "s15r0" for language 0.
        EXPECT_EQ(text(66), "s" + std::to_string(expected_slot[n]) + "r0");
    }
    EXPECT_EQ(data::kSurvivorLanguageSlots, (std::array<int, 3>{7, 13, 15}));
    // Outside the map the operation ends with an error and the table stays.
    EXPECT_THROW(hub->fanyi_zhixing(6), platform::SlotError);
    EXPECT_THROW(hub->fanyi_zhixing(-1), platform::SlotError);
    // Slot 12 is what the loop's last choice, language 5, loaded; neither failed call replaced it.
    EXPECT_EQ(hub->tables.fanyi_peibiao_str.slot, 12);
}

TEST_F(Translation, ExactlyOneTickAfterAChoice) {
    hub->tables.peibiao(*source);
    // Stored language 3 must tick option 61 and replace the start-up table of slot 7 with slot 13.
    hub->shezhi_cundang->yuyan_int = 3;
    screens->fanyi_dagouquxiao();
    EXPECT_EQ(ticks(), (std::vector<int>{61}));
    EXPECT_EQ(hub->tables.fanyi_peibiao_str.slot, 13);
    // The scene's button on option 59 (language 1).
    platform::TypeRegistry reg;
    reg.add<data::yuyan_shuxing>().op("zhixing", &data::yuyan_shuxing::zhixing);
    ASSERT_TRUE(reg.call_on(*screens->gezi[59], "zhixing"));
    EXPECT_EQ(ticks(), (std::vector<int>{59}));
    EXPECT_EQ(hub->shezhi_cundang->yuyan_int, 1);
    EXPECT_EQ(hub->tables.fanyi_peibiao_str.slot, 7);
    // Calling the component directly must give the same result as the call by name: language 4
    // ticks option 62 and the tick on 59 goes away.
    screens->gezi[62]->get_component<data::yuyan_shuxing>()->zhixing();
    EXPECT_EQ(ticks(), (std::vector<int>{62}));
}

TEST_F(Translation, RelabellingWritesTheListedSlotsOnly) {
    // Loads slot 15 straight into the translation table, so this test depends on the relabelling
    // alone and not on a language choice.
    hub->tables.load_two_level(15, hub->tables.fanyi_peibiao_str, *source);
    screens->fanyi_peibiao();
    // The row is not one fixed offset from the slot. Slots 0 to 40 in this list use slot + 318 (40
    // gives 358), slots 41 and 52 use slot + 325 (41 gives 366), and slots 55 to 65 use slot + 323
    // (65 gives 388). From 66 on the rows start again at 0, some with "=" in front, and slots 72
    // and 73 share row 144.
    const std::pair<int, std::string> written[] = {
        {0, "s15r318"},  {17, "s15r335"},  {19, "s15r337"},  {21, "s15r339"}, {23, "s15r341"},
        {40, "s15r358"}, {41, "s15r366"},  {52, "s15r377"},  {55, "s15r378"}, {58, "s15r381"},
        {61, "s15r384"}, {64, "s15r387"},  {65, "s15r388"},  {66, "s15r0"},   {67, "=s15r1"},
        {70, "=s15r4"},  {72, "=s15r144"}, {73, "=s15r144"},
    };
    for (const auto& [slot, want] : written) EXPECT_EQ(text(slot), want) << "slot " << slot;
    // Several of these lie between written slots, such as 18 between 17 and 19, so a relabelling
    // that ran through whole ranges would fail here.
    for (int slot : {18, 22, 53, 54, 56, 57, 62, 63, 71})
        EXPECT_EQ(text(slot), "untouched") << "slot " << slot;
}

TEST_F(Translation, MissingPiecesEndTheOperationWithANamedError) {
    hub->tables.peibiao(*source);
    screens->gezi[60] = nullptr; // an option slot without an option
    platform::LogCapture log;
    platform::TypeRegistry reg;
    reg.add<data::jiemian_kongzhi>().op("fanyi_dagouquxiao",
                                        &data::jiemian_kongzhi::fanyi_dagouquxiao);
    // A call through the registry returns true although the operation fails: the error goes to the
    // log, with the list name and index that were empty. The capture has to exist before the call.
    EXPECT_TRUE(reg.call(*screens, "fanyi_dagouquxiao"));
    EXPECT_TRUE(log.contains("jiemian_kongzhi.gezi[60]"))
        << (log.texts().empty() ? "" : log.texts()[0]);
    // A missing text slot: the relabelling stops there.
    screens->text_ui.resize(60);
    // Labels 0 to 59 are left, so a write to slot 61, which the full relabelling makes, has no
    // target.
    EXPECT_THROW(screens->fanyi_peibiao(), platform::SlotError);
    // A table without the row.
    source->put("t15", "only\none");
    // Language 0 reads slot 15, whose text now has two rows, so a row such as 318 cannot be found.
    // The error type separates a short table from a missing screen slot.
    EXPECT_THROW(hub->fanyi_zhixing(0), data::TableError);
}

// The false GCC 12 -Wrestrict of a literal before a temporary string (see above).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
TEST_F(Translation, SecondBattleScreenLabels) {
    auto& root = world.create_object("battle2");
    auto& screen = root.add_component<data::ui_kongzhi>();
    // 47 entries make slots 43 to 46 valid for the four skill panels; the rest stay null.
    screen.gezi.resize(47);
    std::vector<data::mianban_jineng_shuoming*> panels;
    for (int k = 43; k <= 46; ++k) {
        auto& o = world.create_object("skill" + std::to_string(k), &root);
        auto& p = o.add_component<data::mianban_jineng_shuoming>();
        p.text_zuo = &world.create_object("left", &o).add_component<platform::Label>();
        p.text_you = &world.create_object("right", &o).add_component<platform::Label>();
        screen.gezi[static_cast<std::size_t>(k)] = &o;
        panels.push_back(&p);
    }
    // These 78 labels get no text here, so an empty string at the end marks a slot that was not
    // written.
    for (int s = 0; s < 78; ++s)
        screen.Textgui.push_back(
            &world.create_object("g" + std::to_string(s), &root).add_component<platform::Label>());
    hub->tables.load_two_level(13, hub->tables.fanyi_peibiao_str, *source);
    // fanyi() is given no screen; the hub has to reach this one by itself and relabel its panels
    // and its Textgui list.
    hub->fanyi();
    // The right label goes by pairs: panels 43 and 44 show row 4, panels 45 and 46 row 5. The left
    // label is row 42 on all four.
    const std::string right[] = {"s13r4", "s13r4", "s13r5", "s13r5"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(panels[k]->text_you->text, right[k]);
        EXPECT_EQ(panels[k]->text_zuo->text, "s13r42");
    }
    // Pairs of slot and row. They follow no common offset: slot 22 reads row 123 but slot 23 reads
    // row 113, and slots 27 and 30 share row 127.
    const std::pair<int, int> rows[] = {
        {4, 104},  {14, 114}, {15, 116}, {22, 123}, {23, 113}, {27, 127}, {29, 128}, {30, 127},
        {36, 141}, {42, 136}, {45, 137}, {46, 133}, {50, 144}, {57, 161}, {73, 200}, {77, 118}};
    for (auto [slot, row] : rows)
        EXPECT_EQ(screen.Textgui[static_cast<std::size_t>(slot)]->text,
                  "s13r" + std::to_string(row))
            << slot;
    for (int slot : {0, 3, 28, 31, 43, 44, 52, 55, 76})
        EXPECT_EQ(screen.Textgui[static_cast<std::size_t>(slot)]->text, "");
}
#pragma GCC diagnostic pop

} // namespace
