// Compound values, the counter-to-level rule and the text wrappers.
#include <gtest/gtest.h>

#include <functional>

#include "data/CompoundText.h"
#include "platform/math/Parse.h"

using Strings = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

namespace {

// A text with n separators gives n + 1 parts: `a##b#` has three and yields four, two of them
// empty. A longer separator must match whole, and an empty one returns the text in one piece.
TEST(Splits, TextSplitsKeepEveryPart) {
    const std::vector<std::pair<std::string, Strings>> hash = {
        {"", {""}}, {"1#2", {"1", "2"}}, {"#", {"", ""}}, {"a##b#", {"a", "", "b", ""}}};
    for (const auto& [s, parts] : hash) EXPECT_EQ(data::gezi_split(s), parts) << s;
    EXPECT_EQ(data::gezi_split("1--2--", "--"), (Strings{"1", "2", ""}));
    EXPECT_EQ(data::gezi_split("1-2", "--"), (Strings{"1-2"}));
    EXPECT_EQ(data::gezi_split("1#2", ""), (Strings{"1#2"}));
}

// The zero-dropping splits test the parsed value, so 0.0 and -0 go too, while kept text parts stay
// as written. `gezi_split_weizhi` keeps zeros, since dropping one would shift the later
// coordinates.
TEST(Splits, NumericSplits) {
    EXPECT_EQ(data::gezi_split_int("0#5#0#7"), (Ints{5, 7}));
    EXPECT_EQ(data::gezi_split_int("0"), Ints{});
    EXPECT_EQ(data::gezi_split_int("-3#12"), (Ints{-3, 12}));
    EXPECT_EQ(data::gezi_split_quling("0.0#2.5"), (Strings{"2.5"}));
    EXPECT_EQ(data::gezi_split_quling("1#-0#0.01"), (Strings{"1", "0.01"}));
    EXPECT_EQ(data::gezi_split_quling("4&0&9", "&"), (Ints{4, 9}));
    EXPECT_EQ(data::gezi_split_weizhi("3&0&4"), (Ints{3, 0, 4}));
    platform::Vec3 p = data::beibao_gezi_weizhi("3&-1&4&9");
    EXPECT_EQ(p, platform::Vec3(3, -1, 4));
}

// Each call sits in a lambda so that it runs inside EXPECT_THROW. The position uses three parts,
// yet a fourth must still convert: the trailing `&` leaves an empty one and fails.
TEST(Splits, PartsThatDoNotConvertAreFormatErrors) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"empty text as ints", [] { data::gezi_split_int(""); }},
        {"empty part as ints", [] { data::gezi_split_int("1##2"); }},
        {"real as int", [] { data::gezi_split_int("1#0.5"); }},
        {"junk as real", [] { data::gezi_split_quling("1#x"); }},
        {"empty text with separator", [] { data::gezi_split_quling("", "&"); }},
        {"weizhi junk", [] { data::gezi_split_weizhi("3&a&4"); }},
        {"position with two parts", [] { data::beibao_gezi_weizhi("3&4"); }},
        {"position with a bad fourth part", [] { data::beibao_gezi_weizhi("3&4&5&"); }},
    };
    for (const auto& [name, call] : cases) EXPECT_THROW(call(), platform::ConversionError) << name;
}

// Up to 4950 the level is the smallest n from 0 up with n(n + 1)/2 >= x: 4 needs n = 3 (6), 7
// needs n = 4 (10), and 4950 is exactly 99 x 100 / 2. Above that the result is a flat 4950.
TEST(CounterLevel, TriangularSteps) {
    const std::pair<float, int> cases[] = {{-5.0f, 0},      {0.0f, 0},   {0.5f, 1},  {1.0f, 1},
                                           {2.0f, 2},       {3.0f, 2},   {4.0f, 3},  {6.0f, 3},
                                           {7.0f, 4},       {10.0f, 4},  {10.5f, 5}, {4950.0f, 99},
                                           {4951.0f, 4950}, {1e9f, 4950}};
    for (auto [x, level] : cases) EXPECT_EQ(data::lianxu_shuzhi(x), level) << x;
}

// Values go into the tags as given, including empty text and a negative size.
TEST(TextWrappers, RichTextTags) {
    EXPECT_EQ(data::zhongkuohao("a"), "[a]");
    EXPECT_EQ(data::xiaokuohao("a"), "(a)");
    EXPECT_EQ(data::textyanse("a"), "<color=\"green\">a</color>");
    EXPECT_EQ(data::text_gui_fangda("a", 150), "<size=150%>a</size>");
    EXPECT_EQ(data::text_gui_fangda("", -5), "<size=-5%></size>");
}

} // namespace
