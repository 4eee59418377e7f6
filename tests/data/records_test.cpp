// Settings and run records: defaults and the reflected field list.
#include <gtest/gtest.h>

#include "data/cundang.h"
#include "data/shezhi_cundang.h"

namespace {

// Records each visited field as "name:kind".
class FieldList final : public platform::Visitor {
public:
    // Entries stand in the order of the visits, so comparing this list checks the field order
    // along with names and kinds.
    std::vector<std::string> fields;
    void value(std::string_view n, bool&) override { add(n, "bool"); }
    void value(std::string_view n, std::int32_t&) override { add(n, "int"); }
    void value(std::string_view n, std::int64_t&) override { add(n, "int64"); }
    void value(std::string_view n, float&) override { add(n, "real"); }
    void value(std::string_view n, double&) override { add(n, "double"); }
    void value(std::string_view n, std::string&) override { add(n, "text"); }
    void value(std::string_view n, platform::Vec2&) override { add(n, "vec2"); }
    void value(std::string_view n, platform::Vec3&) override { add(n, "vec3"); }
    void value(std::string_view n, platform::Quat&) override { add(n, "quat"); }
    void value(std::string_view n, platform::Color&) override { add(n, "colour"); }
    void reference(std::string_view n, platform::HandleBase&, const platform::RefType&) override {
        add(n, "ref");
    }
    void asset(std::string_view n, platform::AssetRef&) override { add(n, "asset"); }
    void record(std::string_view n, const platform::RecordAccess&) override { add(n, "record"); }
    void list(std::string_view n, platform::ListAccess& l) override {
        // The element kind comes from visiting one element of a grown list.
        std::size_t old = l.size();
        // The lists of a new record are empty, so there is no element to visit until one is added.
        // The new element sits at index old.
        l.resize(old + 1);
        FieldList inner;
        l.visit_element(inner, old);
        // Shrinking back to the old size leaves the visited record as it was found.
        l.resize(old);
        // The element is visited with an empty name, so inner holds an entry such as ":text".
        // Dropping the colon turns it into "list of text". If the visit recorded nothing, at(0)
        // throws and the test fails.
        add(n, "list of " + inner.fields.at(0).substr(1));
    }

private:
    // Joins name and kind in the form the expected lists use, for example "riqi:int".
    void add(std::string_view n, const std::string& kind) {
        fields.push_back(std::string(n) + ":" + kind);
    }
};

// These values matter beyond a new game: a member that is absent from a save file keeps the
// default given here, so changing one also changes how partial files load.
TEST(SettingsRecord, NewRecordHoldsTheDefaults) {
    data::shezhi_cundang s;
    EXPECT_EQ(s.guanka_int, 1);
    EXPECT_EQ(s.cundang_guanka, 1);
    EXPECT_EQ(s.yuyan_int, 0);
    EXPECT_EQ(s.fuhuo_cishu, 3);
    EXPECT_EQ(s.yinyue, 1.0f);
    EXPECT_EQ(s.yinxiao, 1.0f);
    EXPECT_TRUE(s.jinengshu.empty());
    EXPECT_EQ(s.jinengshu_fenshu, 0);
    EXPECT_EQ(s.zuanshi, 0);
    EXPECT_EQ(s.jinbi_shuliang, 0);
    EXPECT_EQ(s.juese_leixing, 9);
    EXPECT_EQ(s.fanyi_leixing, 0);
    EXPECT_EQ(s.riqi, 0);
    EXPECT_FALSE(s.shezhi_zidong);
    EXPECT_TRUE(s.diyici_yoxi);
    EXPECT_TRUE(s.juese_str.empty());
    EXPECT_EQ(s.xixuegui_jinbi, 0);
    EXPECT_TRUE(s.xixuegui_tianfu.empty());
    EXPECT_TRUE(s.guanka_shezhi.empty());
    // This real field is separate from the integer jinbi_shuliang checked above. The names differ
    // by one underscore, and each is reflected on its own.
    EXPECT_EQ(s.jinbishuliang, 0.0f);
    EXPECT_EQ(s.shengyin_daxiao, 1.0f);
}

// Adding, removing, renaming, retyping or moving a reflected field of the settings makes this
// fail. The names double as the JSON member names, so a rename also stops the values of existing
// files from reaching the field.
TEST(SettingsRecord, ReflectsEveryFieldInDeclarationOrder) {
    data::shezhi_cundang s;
    FieldList list;
    s.reflect(list);
    const std::vector<std::string> expected = {"guanka_int:int",
                                               "cundang_guanka:int",
                                               "yuyan_int:int",
                                               "fuhuo_cishu:int",
                                               "yinyue:real",
                                               "yinxiao:real",
                                               "jinengshu:list of text",
                                               "jinengshu_fenshu:int",
                                               "zuanshi:int",
                                               "jinbi_shuliang:int",
                                               "juese_leixing:int",
                                               "fanyi_leixing:int",
                                               "riqi:int",
                                               "shezhi_zidong:bool",
                                               "diyici_yoxi:bool",
                                               "juese_str:list of text",
                                               "xixuegui_jinbi:int",
                                               "xixuegui_tianfu:list of text",
                                               "guanka_shezhi:list of text",
                                               "jinbishuliang:real",
                                               "shengyin_daxiao:real"};
    EXPECT_EQ(list.fields, expected);
}

TEST(RunRecord, NewRecordHoldsTheDefaultsAndReflectsInOrder) {
    data::cundang c;
    EXPECT_TRUE(c.rouge_ins.empty() && c.guai_rouge_fanzishuju.empty() &&
                c.npc_rouge_fangzishuju.empty() && c.tubian_ins.empty());
    // This is the one number in a new run record that does not start at 0.
    EXPECT_EQ(c.dangqian_shengmingzhi, 2000.0f);
    FieldList list;
    c.reflect(list);
    std::vector<std::string> expected = {
        "rouge_ins:list of int", "guai_rouge_fanzishuju:list of text",
        "npc_rouge_fangzishuju:list of text", "tubian_ins:list of int", "shengyu_shengming:int"};
    // The ten rune counters share the suffix _shu and the kind int, so their entries are built
    // from the bare names. Their order here is the reflected order, between shengyu_shengming and
    // dangqian_shengmingzhi.
    for (const char* rune : {"xinzhao", "ziyou", "fantan", "xuanyun", "fanwei", "jitui", "zhiliao",
                             "shiting", "huzhao", "tuoqiao"})
        expected.push_back(std::string(rune) + "_shu:int");
    expected.push_back("dangqian_shengmingzhi:real");
    EXPECT_EQ(list.fields, expected);
    // Every counter and the star score start at 0.
    data::cundang zero;
    zero.dangqian_shengmingzhi = 0;
    // One sum stands in for a check of each counter, so a failure says that some counter is not 0
    // but not which one.
    int sum = zero.shengyu_shengming + zero.xinzhao_shu + zero.ziyou_shu + zero.fantan_shu +
              zero.xuanyun_shu + zero.fanwei_shu + zero.jitui_shu + zero.zhiliao_shu +
              zero.shiting_shu + zero.huzhao_shu + zero.tuoqiao_shu;
    EXPECT_EQ(sum, 0);
}

// The scores sit on both sides of each step: 0 gives no star and 1 gives one, 5 gives one and 6
// gives two, 9 gives two and 10 gives three. A negative score counts as none, and 99 stays at
// three.
TEST(RunRecord, StarsOfTheScore) {
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 1},  {5, 1},
                                         {6, 2},  {9, 2}, {10, 3}, {99, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(data::xingji_shu(score), stars) << score;
}

// An entry is the character's number, a '#', and 1 or 0 for the flag. The strings in juese_str
// have this same form, so a change of format would also affect saved settings.
TEST(SettingsRecord, CharacterUnlockEntries) {
    EXPECT_EQ(data::juese_tiaomu(0, true), "0#1");
    EXPECT_EQ(data::juese_tiaomu(7, false), "7#0");
}

} // namespace

#include "platform/json/Json.h"

namespace {

// Covers the way from record to text and back, then a text holding just two members. Both rest on
// the reflected field list, which supplies the member names and their order.
TEST(Records, JsonMembersFollowTheFieldsAndPartialFilesKeepDefaults) {
    data::shezhi_cundang s;
    s.juese_str = {"0#1", "1#0"};
    s.yinyue = 0.3f;
    std::string text = platform::to_json(s);
    // A find result of 0 means that the text begins with these members, so nothing is written
    // ahead of the first reflected field.
    EXPECT_EQ(text.find("{\"guanka_int\":1,\"cundang_guanka\":1,\"yuyan_int\":0"), 0u) << text;
    EXPECT_LT(text.find("\"diyici_yoxi\":true"), text.find("\"shengyin_daxiao\":1"));
    // A fresh record has an empty juese_str and yinyue at 1, so the values checked below can only
    // have come from the text.
    data::shezhi_cundang back;
    platform::overwrite_from_json(text, back, "shezhi_.bytes");
    EXPECT_EQ(back.juese_str, s.juese_str);
    // The comparison is exact on purpose: the text has to carry enough digits for 0.3f to come
    // back as the same float.
    EXPECT_EQ(back.yinyue, 0.3f);

    // A file of an older build with only some members leaves the rest at their defaults.
    data::cundang c;
    platform::overwrite_from_json("{\"xinzhao_shu\":4,\"rouge_ins\":[170,301]}", c,
                                  "cundang1.bytes");
    EXPECT_EQ(c.xinzhao_shu, 4);
    EXPECT_EQ(c.rouge_ins, (std::vector<std::int32_t>{170, 301}));
    // The text does not mention this member, so it must still hold its default of 2000 instead of
    // being reset to 0.
    EXPECT_EQ(c.dangqian_shengmingzhi, 2000.0f);
}

} // namespace
