// The survivor hub's start-up: talent and level seeding on a first run, on a short saved record
// and on a full one, a bad talent row stopping the seeding, the six view boxes, and a second
// hub destroying itself.
#include <gtest/gtest.h>

#include "survivor_fixture.h"

namespace {

using survivor_test::SurvivorWorld;

// Builds the talent list a seeding should leave, in order: one id#maximum#level text for each id
// from 851 to 875. With the default argument the maximum is id - 850, so the list runs from
// "851#1#0" to "875#25#0".
std::vector<std::string> seeded_talents(int first_max_offset = 0) {
    std::vector<std::string> out;
    for (int id = 851; id <= 875; ++id)
        out.push_back(std::to_string(id) + "#" + std::to_string(id - 850 + first_max_offset) +
                      "#0");
    return out;
}

// Each entry is level#state. Only level 0 starts open; surviving a level later turns the next
// entry's 0 into 1.
const std::vector<std::string> kSeededLevels = {"0#1", "1#0", "2#0", "3#0", "4#0", "5#0"};

TEST(SurvivorHubStartup, FirstRunSeedsTwentyFiveTalentsAndSixLevels) {
    SurvivorWorld w;
    w.skills[851][87] = "2.5"; // the maximum is written as the shortest text of the real
    w.load_tables();
    w.frames(1);
    ASSERT_TRUE(w.hub->shezhi_cundang);
    std::vector<std::string> expected = seeded_talents();
    // The maximum comes from column 87 of the talent's own row, so changing that cell alters this
    // one entry and the other 24 keep their defaults.
    expected[0] = "851#2.5#0";
    EXPECT_EQ(w.hub->shezhi_cundang->xixuegui_tianfu, expected);
    EXPECT_EQ(w.hub->shezhi_cundang->guanka_shezhi, kSeededLevels);
    EXPECT_EQ(w.hub->zhendong_source.get(), w.cine->get_component<platform::ImpulseSource>());
}

TEST(SurvivorHubStartup, SavedRecordsGrowOnlyWhenShort) {
    struct Case {
        int talents, levels;
        std::size_t talents_after, levels_after;
    };
    // A short list gets the whole seeded block appended instead of being topped up: 10 talents
    // become 10 + 25 = 35 and 2 levels become 2 + 6 = 8. Lists that already hold 25 and 6 or more
    // stay as they are.
    for (Case c :
         {Case{10, 2, 35, 8}, Case{24, 5, 49, 11}, Case{25, 6, 25, 6}, Case{30, 9, 30, 9}}) {
        SurvivorWorld w;
        w.load_tables();
        w.hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        for (int i = 0; i < c.talents; ++i)
            w.hub->shezhi_cundang->xixuegui_tianfu.push_back("saved" + std::to_string(i));
        for (int i = 0; i < c.levels; ++i)
            w.hub->shezhi_cundang->guanka_shezhi.push_back(std::to_string(i) + "#1");
        // The record has to be stored before the pointer is cleared, otherwise the start-up would
        // find nothing to load and take the first-run path.
        w.hub->shezhi_cundang_baocun();
        w.hub->shezhi_cundang = nullptr; // what is stored comes back from the file
        w.frames(1);
        const auto& t = w.hub->shezhi_cundang->xixuegui_tianfu;
        const auto& l = w.hub->shezhi_cundang->guanka_shezhi;
        ASSERT_EQ(t.size(), c.talents_after) << c.talents;
        ASSERT_EQ(l.size(), c.levels_after) << c.levels;
        EXPECT_EQ(t[0], "saved0");
        // In the grown cases the saved entries keep their places at the front, so everything past
        // the old length must equal one seeded block.
        if (c.talents_after > static_cast<std::size_t>(c.talents)) {
            EXPECT_EQ(std::vector<std::string>(t.begin() + c.talents, t.end()), seeded_talents());
            EXPECT_EQ(std::vector<std::string>(l.begin() + c.levels, l.end()), kSeededLevels);
        }
    }
}

TEST(SurvivorHubStartup, NonNumericTalentRowStopsTheSeedingThere) {
    SurvivorWorld w;
    // Column 40 is not the maximum's column, yet text in it still stops the seeding. The nine
    // talents before row 860 stay in the record, and the levels, which are seeded after the
    // talents, are never reached.
    w.skills[860][40] = "lots";
    w.load_tables();
    w.frames(1);
    ASSERT_TRUE(w.hub->shezhi_cundang);
    EXPECT_EQ(w.hub->shezhi_cundang->xixuegui_tianfu.size(), 9u); // 851 to 859
    EXPECT_TRUE(w.hub->shezhi_cundang->guanka_shezhi.empty());
}

TEST(SurvivorHubStartup, ViewBoxesFrameAFullHdScreen) {
    SurvivorWorld w;
    w.load_tables();
    w.frames(1);
    const float W = 1920.0f / 1080.0f * 20, H = 20;
    struct Box {
        float w, h, x, y;
    };
    // Box 0 is the screen itself, 1 and 2 lie one width to the left and right, 3 and 4 one height
    // above and below with 12 extra width, and 5 is the screen with a margin of 2 on each side,
    // 39.56 x 24.
    const Box expected[6] = {{W, H, 0, 0},      {W, H, -W, 0},      {W, H, W, 0},
                             {W + 12, H, 0, H}, {W + 12, H, 0, -H}, {W + 4, H + 4, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        const platform::BoxCollider2D& b = *w.hub->jingtouquyu[static_cast<std::size_t>(i)];
        EXPECT_NEAR(b.size.x, expected[i].w, 1e-4) << i;
        EXPECT_NEAR(b.size.y, expected[i].h, 1e-4) << i;
        EXPECT_NEAR(b.offset.x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(b.offset.y, expected[i].y, 1e-4) << i;
    }
    EXPECT_NEAR(W, 35.56f, 0.01f);
    EXPECT_NEAR(w.hub->jingtouquyu[3]->size.x, 47.56f, 0.01f);
}

TEST(SurvivorHubStartup, FewerThanSixViewBoxesStopTheStartup) {
    SurvivorWorld w;
    w.load_tables();
    w.hub->jingtouquyu.pop_back();
    w.frames(1);
    EXPECT_FALSE(w.hub->shezhi_cundang); // the seeding after the boxes never ran
}

TEST(SurvivorHubStartup, SecondHubDestroysItsOwnObject) {
    SurvivorWorld w;
    w.load_tables();
    w.frames(1);
    platform::Object& second = w.world.create_object("Hub2");
    second.add_component<data::zhuizong>();
    // The handle turns empty when its object is destroyed, so the outcome can be checked without
    // touching the dangling reference.
    platform::Handle<platform::Object> second_handle = &second;
    w.frames(1);
    EXPECT_FALSE(second_handle);
    // The shared instance must still be the first hub, with its loaded tables intact.
    EXPECT_EQ(data::zhuizong::jing.get(), w.hub);
    EXPECT_EQ(w.hub->tables.jineng_shanghaishuxing_peibiao_str.size(), 896u);
}

TEST(SurvivorHubStartup, RecordsCarryTheRowFromColumnThree) {
    SurvivorWorld w;
    w.skills[5][2] = "7"; // below column 3: not read
    w.skills[5][3] = "12.5";
    w.skills[5][119] = "-1";
    w.skills[6].pop_back(); // a short row
    w.load_tables();
    auto r = w.hub->mofa_fuzhi_num(5, {1, 0, 0}, {});
    ASSERT_EQ(r->jiti.size(), 120u);
    EXPECT_EQ(r->zidan_num, 5);
    // Slot 0 holds the row's id and slot 2 stays 0 although its cell says "7"; cells are copied
    // from column 3 on, each to the slot of its own number.
    EXPECT_EQ(r->jiti[0], 5.0f);
    EXPECT_EQ(r->jiti[2], 0.0f);
    EXPECT_EQ(r->jiti[3], 12.5f);
    EXPECT_EQ(r->jiti[119], -1.0f);
    // Id 0 is a valid request for an empty record, unlike a short row or an id past the 896 rows,
    // which both throw.
    auto empty = w.hub->mofa_fuzhi_num(0, {}, {});
    EXPECT_EQ(empty->zidan_num, 0);
    EXPECT_TRUE(empty->jiti.empty());
    EXPECT_THROW(w.hub->mofa_fuzhi_num(6, {}, {}), data::TableError);
    EXPECT_THROW(w.hub->mofa_fuzhi_num(900, {}, {}), data::TableError);
}

} // namespace
