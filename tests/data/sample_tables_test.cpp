// The sample designer tables under content/tables load through the hub loader and hold every
// row and column the game reads, in the kinds it reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/TableSet.h"
#include "data/zhuizong.h"

using data::Table;
using data::TableSet;

namespace {

// Points the sixteen slots at the files of one mode, as a scene does.
TableSet load(const std::string& mode, const std::vector<std::string>& files) {
    TableSet set;
    // A file's position in the list becomes its slot number, so the first file goes to slot 0 and
    // the last to slot 15.
    for (const auto& f : files) set.donghua_peibiao.push_back({"tables/" + mode + "/" + f});
    // This reads the slots into the named tables of the set, such as guai_shuxing_str. An error
    // thrown here fails the calling test before it looks at any cell.
    set.peibiao(data::AssetTextSource(VANDREL_CONTENT_DIR));
    return set;
}

// The position in this list is the slot number, which each file name repeats as its prefix. The
// unused file still has to be listed, since leaving it out would move the later files down one
// slot. Translations sit in slots 7 and 12 to 15.
const std::vector<std::string> kDungeon = {
    "00_units.tsv",    "01_clips.tsv",      "02_items.tsv",    "03_levels.tsv",
    "04_unused.tsv",   "05_skills.tsv",     "06_sets.tsv",     "07_lang1_zh-Hans.tsv",
    "08_order1.tsv",   "09_order2.tsv",     "10_order3.tsv",   "11_order4.tsv",
    "12_lang5_en.tsv", "13_lang2-3_en.tsv", "14_lang4_en.tsv", "15_lang0_en.tsv"};
// The same sixteen slots for the other mode, with stubs holding the places of tables that have no
// data here. Translations sit in slots 7, 13 and 15, and slot 7 is English here while it is
// Chinese in the dungeon list.
const std::vector<std::string> kSurvivor = {
    "00_units.tsv",  "01_stub.tsv",          "02_stub.tsv",   "03_stub.tsv",
    "04_unused.tsv", "05_skills.tsv",        "06_stub.tsv",   "07_lang0_en.tsv",
    "08_order1.tsv", "09_order2.tsv",        "10_order3.tsv", "11_order4.tsv",
    "12_unused.tsv", "13_lang1_zh-Hans.tsv", "14_unused.tsv", "15_lang2_en.tsv"};

std::vector<int> range(int lo, int hi) { // [lo, hi]
    std::vector<int> v;
    for (int i = lo; i <= hi; ++i) v.push_back(i);
    return v;
}

// Relies on real_at throwing for a cell it cannot deliver, so one pass over rows and columns
// checks both that the cells exist and that they hold numbers.
void expect_reals(const Table& t, const std::vector<int>& rows, const std::vector<int>& cols) {
    for (int r : rows)
        for (int c : cols)
            EXPECT_NO_THROW((void)t.real_at(r, c)) << t.field << " " << r << "," << c;
}

void expect_texts(const Table& t, const std::vector<int>& rows, std::size_t cells = 1) {
    for (int r : rows) {
        // The assertion leaves this function at the first row that is too short, before a missing
        // cell is read. The remaining rows are then not checked, while the calling test goes on.
        ASSERT_GE(t.row_at(r).size(), cells) << t.field << " row " << r;
        for (std::size_t c = 0; c < cells; ++c)
            EXPECT_FALSE(t.text_at(r, static_cast<int>(c)).empty()) << t.field << " row " << r;
    }
}

TEST(SampleTables, DungeonUnitsItemsLevelsAndSkills) {
    TableSet set = load("dungeon", kDungeon);
    const Table& units = set.guai_shuxing_str;
    // Two groups of units are checked, rows 9 to 16 and rows 50 to 169. Column 12 tells them apart
    // below, with 1 in the first group and 0 in the second.
    std::vector<int> unit_rows = range(9, 16);
    for (int k : range(50, 169)) unit_rows.push_back(k);
    std::vector<int> numeric = range(1, 9);
    for (int c : {11, 12, 13, 14, 15, 16, 17, 24, 25, 26, 29, 31, 33, 44, 45, 46})
        numeric.push_back(c);
    for (int c : range(50, 72)) numeric.push_back(c);
    expect_reals(units, unit_rows, numeric);
    for (int k : unit_rows) {
        EXPECT_EQ(units.int_at(k, 12), k <= 16 ? 1 : 0) << k;
        // The 16-bit reads are stricter than the real ones: 40000 is a fine real number but does
        // not fit into 16 signed bits.
        EXPECT_NO_THROW((void)units.int16_at(k, 30));
        EXPECT_NO_THROW((void)units.int16_at(k, 32));
        EXPECT_NO_THROW((void)units.int_list_at(k, 23));
        EXPECT_NO_THROW((void)units.int_list_at(k, 42));
        // The highest column is 72, so a row that ends early fails here even if the numeric
        // columns above were present.
        for (int c = 0; c < 73; ++c) EXPECT_NO_THROW((void)units.text_at(k, c));
    }
    // Column 42 was read as a list for each unit above. For rows 9 to 16 it must also read as a
    // single integer, so a list of several numbers is not accepted there.
    for (int k : range(9, 16)) EXPECT_NO_THROW((void)units.int_at(k, 42)) << "one start skill";

    const Table& levels = set.guanka_peibiao_str;
    for (int r : range(31, 40)) {
        EXPECT_NO_THROW((void)levels.real_at(r, 9));
        EXPECT_NO_THROW((void)levels.real_at(r, 10));
        EXPECT_NO_THROW((void)levels.int_at(r, 11));
    }

    const Table& skills = set.jineng_shanghaishuxing_peibiao_str;
    // 707 rows means indices 0 to 706, the highest row read below. Stopping here avoids a long run
    // of failures from rows that do not exist.
    ASSERT_GE(skills.size(), 707u);
    expect_reals(skills, range(1, 706), range(2, 199));
    // Every type and buff row a unit names exists; type rows carry chance 100, speed or life.
    for (int k : unit_rows)
        for (int c : {44, 46, 51, 52, 58, 59, 61, 62, 64, 65, 67, 68, 70, 71}) {
            // These unit columns hold row numbers of the skills table. Only positive ones are
            // followed, so a unit can leave a reference at 0.
            int row = units.int_at(k, c);
            // The limit is asserted before the lookup, so a bad reference is reported with its
            // unit and column and is not used as an index.
            ASSERT_LT(row, 707) << k << "," << c;
            if (row > 0) {
                EXPECT_EQ(skills.real_at(row, 20), 100.0f);
            }
        }
    EXPECT_GT(skills.real_at(137, 82), 0.0f);

    const Table& items = set.jianzhu_peibiao_str;
    ASSERT_GE(items.size(), 551u);
    // This visits every third row, 2, 5, 8 and so on up to 71, which makes 24 rows whose column 2
    // must hold text.
    for (int r = 2; r <= 71; r += 3) EXPECT_FALSE(items.text_at(r, 2).empty());
    for (int r : range(371, 550)) {
        EXPECT_NO_THROW((void)items.int_at(r, 13));
        EXPECT_NO_THROW((void)items.int_at(r, 18));
        for (int c : {15, 36, 35, 37, 21, 22, 23, 25, 26, 27})
            EXPECT_NO_THROW((void)items.int_list_at(r, c));
    }
}

TEST(SampleTables, DungeonTranslationsInEveryLanguageSlot) {
    TableSet set = load("dungeon", kDungeon);
    data::AssetTextSource files(VANDREL_CONTENT_DIR);
    // Collects the rows whose first cell must not be empty. Numbers that are left out, such as 132
    // or 140, are simply not checked, so a newly used text row has to be added here to be covered.
    std::vector<int> shown = range(0, 5);
    for (int r : {42, 115, 138, 139, 144, 188, 189, 200, 342, 359, 365, 379}) shown.push_back(r);
    for (int r : range(104, 114)) shown.push_back(r);
    for (int r : range(116, 131)) shown.push_back(r);
    for (int r : range(133, 137)) shown.push_back(r);
    for (int r : {141, 142, 143, 147, 148, 161, 173, 174}) shown.push_back(r);
    for (int r : range(255, 293)) shown.push_back(r);
    for (int r : range(295, 316)) shown.push_back(r);
    for (int r : {360, 361, 363, 364, 380}) shown.push_back(r);
    for (int r : range(318, 335)) shown.push_back(r);
    for (int r : range(337, 339)) shown.push_back(r);
    for (int r : range(341, 358)) shown.push_back(r);
    for (int r : range(366, 378)) shown.push_back(r);
    for (int r : range(381, 384)) shown.push_back(r);
    for (int r : {387, 388}) shown.push_back(r);
    // These rows need two non-empty cells, so they are kept apart from the rows above, which need
    // one.
    std::vector<int> two_cells = range(6, 14);
    for (int r : range(201, 227)) two_cells.push_back(r);
    std::string english_start, chinese_start;
    for (int slot : {7, 12, 13, 14, 15}) {
        // The loop fills a copy, which brings along the field name that failure messages print,
        // and leaves the set's own table out of it.
        Table t = set.fanyi_peibiao_str;
        set.load_two_level(slot, t, files);
        // The highest row checked is 388, so 389 rows is the least that covers it.
        EXPECT_GE(t.size(), 389u) << slot;
        expect_texts(t, shown);
        expect_texts(t, two_cells, 2);
        // Rows 260, 315 and 316 need more cells than the helper checks, at least 6, 11 and 3 of
        // them.
        EXPECT_GE(t.row_at(260).size(), 6u);
        EXPECT_GE(t.row_at(315).size(), 11u);
        EXPECT_GE(t.row_at(316).size(), 3u);
        (slot == 7 ? chinese_start : english_start) = t.text_at(318, 0);
    }
    // Row 318 tells the languages apart and so shows that the slots are not mixed up.
    // english_start is overwritten in each English pass, so this looks at the text of slot 15, the
    // last one loaded.
    EXPECT_EQ(english_start, "Start");
    EXPECT_EQ(chinese_start, "开始游戏");
}

TEST(SampleTables, SurvivorUnitsSkillsAndTranslations) {
    TableSet set = load("survivor", kSurvivor);
    const Table& units = set.guai_shuxing_str;
    std::vector<int> rows = range(9, 16);
    for (int r : {99, 140, 141, 280, 281, 282, 283, 289}) rows.push_back(r);
    for (int r : range(101, 108)) rows.push_back(r);
    for (int r : range(111, 117)) rows.push_back(r);
    std::vector<int> cols = range(1, 26);
    for (int c : {28, 31, 33, 34, 35, 36, 37, 39, 40, 41, 43}) cols.push_back(c);
    // Columns 29, 30 and 38 are not in this list; the loop below checks them as 16-bit integers
    // only.
    expect_reals(units, rows, cols);
    for (int r : rows)
        for (int c : {12, 18, 21, 26, 28, 29, 30, 33, 37, 38, 43})
            EXPECT_NO_THROW((void)units.int16_at(r, c));
    // Each of rows 101 to 108 carries its offset from 100 in column 28, so row 101 holds 1 and row
    // 108 holds 8.
    for (int t : range(1, 8)) EXPECT_EQ(units.int_at(100 + t, 28), t);

    const Table& skills = set.jineng_shanghaishuxing_peibiao_str;
    // Some ids are listed twice, for example 20, which is also in the range 5 to 21. That only
    // repeats a check.
    std::vector<int> ids = {1, 2, 4, 20, 80, 81, 82, 304, 305, 307, 308};
    for (int r : range(5, 21)) ids.push_back(r);
    for (int r : range(189, 193)) ids.push_back(r);
    for (int r : range(310, 318)) ids.push_back(r);
    for (int r : range(470, 492)) ids.push_back(r);
    for (int r : range(711, 739)) ids.push_back(r);
    for (int r : range(851, 875)) ids.push_back(r);
    for (int r : range(890, 895)) ids.push_back(r);
    expect_reals(skills, ids, range(3, 119));
    for (int r : ids) EXPECT_FALSE(skills.text_at(r, 2).empty()) << r;
    for (int r : range(851, 875)) EXPECT_GT(skills.real_at(r, 87), 0.0f);
    std::set<std::string> offered; // the level-up spell pool: no two cards share a name
    for (int r : range(1, 21)) {
        if (r == 3 || r == 4) continue;
        // insert reports false for a name that is already in the set, so a repeated name fails at
        // the later of the two rows.
        EXPECT_TRUE(offered.insert(skills.text_at(r, 2)).second) << r;
    }

    data::AssetTextSource files(VANDREL_CONTENT_DIR);
    std::vector<int> shown = range(0, 43);
    for (int r : {46, 47, 48, 50, 51}) shown.push_back(r);
    for (int r : range(52, 68)) shown.push_back(r);
    for (int r : range(71, 100)) shown.push_back(r);
    // Row 76 came in with the range 71 to 100 and is taken out again, so it may be empty.
    shown.erase(std::remove(shown.begin(), shown.end(), 76), shown.end());
    for (int slot : {7, 13, 15}) {
        Table t = set.fanyi_peibiao_str;
        set.load_two_level(slot, t, files);
        EXPECT_GE(t.size(), 101u);
        expect_texts(t, shown);
    }
}

// Every talent but the two charge talents (874 revives, 875 rerolls) shows exactly one stat on
// its button, named by its own non-empty text, and keeps it for the whole run; the charge
// talents add no stat at all. Prices rise along the list.
TEST(SampleTables, SurvivorTalentsShowDistinctNamedStatsThatLastTheRun) {
    TableSet set = load("survivor", kSurvivor);
    const Table& skills = set.jineng_shanghaishuxing_peibiao_str;
    Table english = set.fanyi_peibiao_str;
    // Slot 7 holds the English texts in this mode, and the stat names below are taken from them.
    set.load_two_level(7, english, data::AssetTextSource(VANDREL_CONTENT_DIR));
    // Tells whether a column counts as a named stat. Column 55, for instance, is 1 for each stat
    // talent but is excluded here, so it does not count as a second stat.
    auto shown_on_button = [](int i) {
        return i >= 41 && i != 55 && i != 59 && i != 60 && i != 76 && i != 77 && (i < 84 || i > 88);
    };
    std::set<std::string> names;
    float price = 0;
    for (int id : range(851, 875)) {
        // Gathers the non-zero columns from 3 to 119, leaving out 84 to 88, where the rank and
        // price cells checked below are found. Column 55 is still included at this point and drops
        // out in the named list.
        std::vector<int> stats;
        for (int i : range(3, 119))
            if (skills.real_at(id, i) != 0 && (i < 84 || i > 88)) stats.push_back(i);
        EXPECT_GE(skills.real_at(id, 87), 1.0f) << id;
        // Compares with the price of the row before, starting from 0. Equal neighbours pass, and
        // the charge talents take part because they are skipped only after this check.
        EXPECT_GE(skills.real_at(id, 88), price) << id;
        price = skills.real_at(id, 88);
        if (id >= 874) {
            // Empty here covers column 55 as well, so unlike the other talents these two rows must
            // hold 0 there.
            EXPECT_TRUE(stats.empty()) << id;
            continue;
        }
        std::vector<int> named;
        for (int i : stats)
            if (shown_on_button(i)) named.push_back(i);
        // This must stop the test on failure, because named[0] is read next.
        ASSERT_EQ(named.size(), 1u) << id;
        // fanyi_xulie_hang turns the stat's column number into the row of the translation table
        // that holds its name.
        std::string name = english.text_at(data::zhuizong::fanyi_xulie_hang(named[0]), 0);
        EXPECT_FALSE(name.empty()) << id;
        EXPECT_TRUE(names.insert(name).second) << id << " repeats " << name;
        EXPECT_EQ(skills.real_at(id, 55), 1.0f) << id; // never expires
    }
}

} // namespace

namespace {

// Spoils two slots in different ways, a file that does not exist and a path that leaves the
// content folder. Both must surface as a TableError, so callers need to handle one exception type.
TEST(SampleTables, AssetErrorsBecomeTableErrorsNamingSlotAndPath) {
    TableSet set;
    // The slots are loaded one at a time further down, not all together through peibiao, so the
    // failure of slot 3 cannot hide that of slot 5.
    for (const auto& f : kDungeon) set.donghua_peibiao.push_back({"tables/dungeon/" + f});
    set.donghua_peibiao[3] = {"tables/dungeon/missing.tsv"};
    set.donghua_peibiao[5] = {"../outside.tsv"};
    data::AssetTextSource files(VANDREL_CONTENT_DIR);
    for (int slot : {3, 5}) {
        try {
            Table t;
            set.load_two_level(slot, t, files);
            // Reached only when loading did not throw. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << slot;
        } catch (const data::TableError& e) {
            EXPECT_EQ(e.slot(), slot);
            EXPECT_NE(std::string(e.what()).find(set.donghua_peibiao[slot].path), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
