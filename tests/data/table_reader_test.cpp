// Designer table readers, the loader and checked cell reads.
#include <gtest/gtest.h>

#include <functional>

#include "data/TableSet.h"
#include "platform/TempDir.h"

using data::Table;
using data::Table3;
using data::TableError;
using data::TableSet;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// One input text with the rows it must give. The name labels a failed check, since all the cases
// run in a single loop.
struct TwoLevelCase {
    const char* name;
    std::string text;
    Rows rows;
};

TEST(TwoLevelReader, SplitsRowsAndCellsAsWritten) {
    // Separators divide and do not terminate: one line feed makes two rows and two tabs make three
    // cells, empty pieces included. That is why "a\n" ends in a row holding one empty cell, and
    // why an empty text still gives one row.
    const std::vector<TwoLevelCase> cases = {
        {"tab and CRLF", "a\tb\r\nc", {{"a", "b"}, {"c"}}},
        {"final line feed gives an empty row", "a\n", {{"a"}, {""}}},
        {"two line feeds give an empty row between", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"empty text is one empty cell", "", {{""}}},
        {"double quote removed", "x\"y", {{"xy"}}},
        {"empty cells kept", "\t\t", {{"", "", ""}}},
        {"spaces stay inside cells", " 1 \t 2", {{" 1 ", " 2"}}},
        {"lone carriage returns removed", "a\rb\tc", {{"ab", "c"}}},
        {"hash stays in a cell", "3#0#12\t4", {{"3#0#12", "4"}}},
        {"utf-8 kept byte for byte", "开始\tStart", {{"开始", "Start"}}},
    };
    for (const auto& c : cases) {
        Table t;
        TableSet::Gettext(c.text, t);
        EXPECT_EQ(t.rows, c.rows) << c.name;
    }
}

TEST(ThreeLevelReader, SplitsCellsOnHashAndKeepsQuotes) {
    Table3 t;
    // Row 0 has three cells: "3#0#12" splits into three parts, the empty cell gives one empty
    // part, and x"y keeps the quote that the two-level reader would remove. In row 1 a lone "#"
    // separates two empty parts.
    TableSet::Gettext_zhongji("3#0#12\t\tx\"y\r\n#", t);
    using Cells = std::vector<std::vector<std::string>>;
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0], (Cells{{"3", "0", "12"}, {""}, {"x\"y"}}));
    EXPECT_EQ(t.rows[1], (Cells{{"", ""}}));
    EXPECT_EQ(t.int_at(0, 0, 2), 12);
    EXPECT_THROW(t.int_at(0, 1, 0), TableError); // empty sub-cell
    EXPECT_THROW(t.int_at(0, 0, 3), TableError); // no such sub-cell
    // Two rows were read, so index 2 is the first one past the end.
    EXPECT_THROW(t.cell_at(2, 0), TableError);
}

TEST(Readers, ReloadingReplacesEveryRowAndKeepsTheLabels) {
    Table t;
    // The labels are set by hand because Gettext fills in rows and nothing else; they have to
    // survive both calls, since error messages are built from them.
    t.slot = 7;
    t.field = "fanyi_peibiao_str";
    TableSet::Gettext("a\nb\nc\nd", t);
    TableSet::Gettext("z", t);
    EXPECT_EQ(t.rows, (Rows{{"z"}}));
    EXPECT_EQ(t.slot, 7);
    Table3 t3;
    TableSet::Gettext_zhongji("1\n2\n3", t3);
    TableSet::Gettext_zhongji("9", t3);
    EXPECT_EQ(t3.rows.size(), 1u);
}

// Sixteen slot assets in memory, slot k holding a one-row table "k", slot 4 left empty.
struct Slots {
    TableSet set;
    data::MemoryTextSource source;
    Slots() {
        for (int k = 0; k < TableSet::kSlotCount; ++k) {
            // An empty entry still has to be pushed for slot 4, or every later asset would move
            // down by one slot.
            if (k == 4) {
                set.donghua_peibiao.push_back({});
                continue;
            }
            std::string path = "t/" + std::to_string(k) + ".tsv";
            set.donghua_peibiao.push_back({path});
            // The first cell holds the slot number, so a table shows where it was loaded from. The
            // second cell tells the readers apart: two-level tables keep "x#y" whole, three-level
            // tables split it into "x" and "y".
            source.put(path, std::to_string(k) + "\tx#y");
        }
    }
};

TEST(Loader, FillsEachFieldFromItsSlot) {
    Slots s;
    s.set.peibiao(s.source);
    // The expected ids jump from 3 to 5, because slot 4 is empty in this set and loading goes on
    // past it without an error.
    const std::pair<const Table*, const char*> two[] = {
        {&s.set.guai_shuxing_str, "0"},
        {&s.set.donghua_peibiao_str, "1"},
        {&s.set.jianzhu_peibiao_str, "2"},
        {&s.set.guanka_peibiao_str, "3"},
        {&s.set.jineng_shanghaishuxing_peibiao_str, "5"},
        {&s.set.taozhuang_peibiao_str, "6"},
        {&s.set.fanyi_peibiao_str, "7"}};
    for (auto [table, id] : two) {
        EXPECT_EQ(table->text_at(0, 0), id) << table->field;
        EXPECT_EQ(table->text_at(0, 1), "x#y") << table->field;
        EXPECT_EQ(std::to_string(table->slot), id) << table->field;
    }
    const Table3* three[] = {&s.set.guaipaixu_peibiao_str1, &s.set.guaipaixu_peibiao_str2,
                             &s.set.guaipaixu_peibiao_str3, &s.set.guaipaixu_peibiao_str4};
    for (int i = 0; i < 4; ++i) {
        // The four monster order tables come from slots 8 to 11 in turn, so table i starts with
        // the number 8 + i.
        EXPECT_EQ(three[i]->int_at(0, 0, 0), 8 + i);
        EXPECT_EQ(three[i]->cell_at(0, 1), (std::vector<std::string>{"x", "y"}));
    }
    EXPECT_TRUE(s.set.wenben_peibiao_str.empty());
}

TEST(Loader, MonsterOrderTableByNumber) {
    Slots s;
    s.set.peibiao(s.source);
    // Numbers 1 to 4 pick their own table; 0, 5 and -1 lie outside that range and fall back to the
    // first. Addresses are compared, so a copy with equal content would not pass.
    const std::pair<int, const Table3*> cases[] = {
        {0, &s.set.guaipaixu_peibiao_str1}, {1, &s.set.guaipaixu_peibiao_str1},
        {2, &s.set.guaipaixu_peibiao_str2}, {3, &s.set.guaipaixu_peibiao_str3},
        {4, &s.set.guaipaixu_peibiao_str4}, {5, &s.set.guaipaixu_peibiao_str1},
        {-1, &s.set.guaipaixu_peibiao_str1}};
    for (auto [num, table] : cases) EXPECT_EQ(&s.set.guaipaixu_peibiao_qude(num), table) << num;
}

TEST(Loader, MissingSlotStopsLoadingThereAndNamesIt) {
    Slots s;
    s.set.donghua_peibiao[5] = {}; // skill table slot empty
    try {
        s.set.peibiao(s.source);
        // Reached just when no exception was thrown; FAIL also leaves the test, so the checks
        // after the block run only after a caught error.
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.slot(), 5);
        EXPECT_EQ(e.field(), "jineng_shanghaishuxing_peibiao_str");
        EXPECT_NE(std::string(e.what()).find("table slot 5"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(s.set.guanka_peibiao_str.empty());   // slot 3 was loaded before
    EXPECT_TRUE(s.set.taozhuang_peibiao_str.empty()); // slot 6 was not reached
    EXPECT_TRUE(s.set.fanyi_peibiao_str.empty());
}

TEST(Loader, ShortSlotArrayAndUnreadableAssetAreTableErrors) {
    Slots s;
    // Slots 0 to 7 remain. Slot 7 fills the translation table, which is therefore loaded by the
    // time slot 8 turns out to be missing.
    s.set.donghua_peibiao.resize(8);
    EXPECT_THROW(s.set.peibiao(s.source), TableError); // slot 8 missing
    EXPECT_FALSE(s.set.fanyi_peibiao_str.empty());

    Slots t;
    // The slot has a path, but the memory source holds no text under it, so the message has to
    // name that path as well as the slot.
    t.set.donghua_peibiao[2] = {"t/nowhere.tsv"};
    try {
        t.set.peibiao(t.source);
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.slot(), 2);
        EXPECT_NE(std::string(e.what()).find("t/nowhere.tsv"), std::string::npos) << e.what();
    }
}

TEST(Loader, TablesReadFromTheContentFolderNameTheirFileInCellErrors) {
    test_support::TempDir dir;
    dir.write("tables/one.tsv", "a\tb\n");
    TableSet set;
    // Every slot points to the same file, so both two-level and three-level tables can be checked
    // against one file name.
    set.donghua_peibiao.assign(TableSet::kSlotCount, {"tables/one.tsv"});
    data::AssetTextSource source(dir.path());
    set.peibiao(source);
    const std::string file = (dir.path() / "tables/one.tsv").string();
    EXPECT_EQ(set.guai_shuxing_str.file, file);
    EXPECT_EQ(set.guaipaixu_peibiao_str1.file, file);
    try {
        (void)set.guanka_peibiao_str.int_at(0, 1);
        // Cell (0, 1) holds "b". Loading accepted it; the error arises at the read as a number and
        // still knows the file it came from.
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("row 0, column 1"), std::string::npos) << e.what();
    }
    // Slot 3 now points to a file that does not exist, and the error has to carry the full path
    // that was tried, not the relative one from the slot.
    set.donghua_peibiao[3] = {"tables/none.tsv"};
    try {
        set.peibiao(source);
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.file(), (dir.path() / "tables/none.tsv").string()) << e.what();
    }
}

TEST(Loader, LanguageReloadReadsAnotherSlotIntoTheTranslationTable) {
    Slots s;
    s.set.peibiao(s.source);
    // The table's slot label changes from 7 to 15 with the reload while its field name stays, so
    // later cell errors name the slot really in use.
    s.set.load_two_level(15, s.set.fanyi_peibiao_str, s.source);
    EXPECT_EQ(s.set.fanyi_peibiao_str.text_at(0, 0), "15");
    EXPECT_EQ(s.set.fanyi_peibiao_str.slot, 15);
    EXPECT_EQ(s.set.fanyi_peibiao_str.field, "fanyi_peibiao_str");
}

TEST(CellReads, NumbersParseAtEachRead) {
    Table t;
    TableSet::Gettext("head\n7\t-2.5\t32767\t12#0#31\n\t1e2", t);
    EXPECT_EQ(t.int_at(1, 0), 7);
    EXPECT_FLOAT_EQ(t.real_at(1, 1), -2.5f);
    // 32767 is the largest 16-bit signed value; the bad-cell test below uses 32768 as the first
    // one that must fail.
    EXPECT_EQ(t.int16_at(1, 2), 32767);
    // "12#0#31" gives just 12 and 31: a part that is zero is left out of the list.
    EXPECT_EQ(t.int_list_at(1, 3), (std::vector<std::int32_t>{12, 31}));
    EXPECT_FLOAT_EQ(t.real_at(2, 1), 100.0f);
    t.rows[1][0] = "8"; // nothing is cached
    EXPECT_EQ(t.int_at(1, 0), 8);
}

TEST(CellReads, RowOfRealsReadsChangedTextsAgainAndFailsAtTheFirstBadCell) {
    Table t;
    TableSet::Gettext("head\n1\t2.5\t-3\t4\n9\tx\t7", t);
    // The end column is exclusive, so reading from 1 to 4 writes columns 1, 2 and 3 to out[0] to
    // out[2]. The caller has to provide room for last - first values.
    float out[3] = {};
    t.reals_at(1, 1, 4, out);
    EXPECT_FLOAT_EQ(out[0], 2.5f);
    EXPECT_FLOAT_EQ(out[2], 4.0f);
    t.rows[1][2] = "6"; // a changed text is parsed again, never read from the last read
    t.reals_at(1, 1, 4, out);
    EXPECT_FLOAT_EQ(out[1], 6.0f);
    // The result starts at out[0] whatever the first column is: columns 2 to 3 give one value, the
    // 6 written above.
    t.reals_at(1, 2, 3, out); // another span of the same row
    EXPECT_FLOAT_EQ(out[0], 6.0f);
    struct Case {
        int row, first, last, column;
    };
    // Fields are row, first, last and the column expected in the error. Row 2 fails on "x" in
    // column 1. Row 1 has four cells, so column 4 is the first one missing. Rows 7 and -1 do not
    // exist, and with no row there is no column, which is reported as -1.
    for (Case c : {Case{2, 0, 3, 1}, Case{1, 1, 6, 4}, Case{7, 0, 1, -1}, Case{-1, 0, 1, -1}}) {
        try {
            t.reals_at(c.row, c.first, c.last, out);
            // Records the failure and carries on, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "row " << c.row << ": no error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.row(), c.row);
            EXPECT_EQ(e.column(), c.column) << "row " << c.row;
        }
    }
    // Repairing the one bad cell is enough for the same row to be read in full.
    t.rows[2][1] = "8"; // a failed read left nothing behind
    t.reals_at(2, 0, 3, out);
    EXPECT_FLOAT_EQ(out[1], 8.0f);
}

TEST(CellReads, BadCellsNameSlotRowAndColumn) {
    Table t;
    t.slot = 0;
    t.field = "guai_shuxing_str";
    t.file = "content/tables/monsters.tsv";
    // The final line feed adds row 2 with a single empty cell, so column 1 there is a missing cell
    // and not an empty one. In "3##4" the middle part is empty, which fails the list read, while a
    // zero part would merely be skipped.
    TableSet::Gettext("head\n\t1.5\tabc\t32768\t3##4\n", t);
    struct Case {
        const char* name;
        int row, column;
        // Each read is stored as a function so that it runs inside the try block of the loop and
        // not while the case list is being built.
        std::function<void()> read;
    };
    const std::vector<Case> cases = {
        {"empty cell as int", 1, 0, [&] { (void)t.int_at(1, 0); }},
        {"empty cell as real", 1, 0, [&] { (void)t.real_at(1, 0); }},
        {"real where an int is asked", 1, 1, [&] { (void)t.int_at(1, 1); }},
        {"junk as real", 1, 2, [&] { (void)t.real_at(1, 2); }},
        {"int16 out of range", 1, 3, [&] { (void)t.int16_at(1, 3); }},
        {"empty part in a list", 1, 4, [&] { (void)t.int_list_at(1, 4); }},
        {"missing cell", 1, 9, [&] { (void)t.text_at(1, 9); }},
        {"missing row", 5, -1, [&] { (void)t.int_at(5, 0); }},
        {"negative row", -1, -1, [&] { (void)t.int_at(-1, 0); }},
        {"negative column", 1, -2, [&] { (void)t.real_at(1, -2); }},
        {"final empty row has one cell", 2, 1, [&] { (void)t.int_at(2, 1); }},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.slot(), 0) << c.name;
            EXPECT_EQ(e.row(), c.row) << c.name;
            // A missing row gives column -1 even though column 0 was asked for, because the row is
            // checked first. A negative column in an existing row is reported as it was given,
            // here -2.
            EXPECT_EQ(e.column(), c.column) << c.name;
            std::string m = e.what();
            EXPECT_EQ(e.file(), t.file) << c.name;
            EXPECT_NE(m.find("table file content/tables/monsters.tsv, table slot 0 "
                             "(guai_shuxing_str)"),
                      std::string::npos)
                << m;
            // The row and column asked for are named, in the place or in the problem text.
            EXPECT_NE(m.find("row " + std::to_string(c.row)), std::string::npos) << m;
            // With -1 no column was reached, so there is no column number to look for in the
            // message.
            if (c.column != -1) {
                EXPECT_NE(m.find(std::to_string(c.column)), std::string::npos) << m;
            }
        }
    }
}

} // namespace
