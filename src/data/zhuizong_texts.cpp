// The survivor hub's stat texts: the text row that names a record attribute, and the offer and
// talent cards' comparisons of the player's current value with a record's gain.
#include <string>

#include "data/zhuizong.h"
#include "platform/math/NumberText.h"
#include "survivor/diren_shuxing.h"

namespace data {

namespace {

constexpr int kOtherRow = 18; // the text row of every attribute without a row of its own

// Text rows naming record attributes.
struct NameRow {
    int attribute, row;
};
// Searched from the front for an exact match. Different attributes may share a row, as 9 and 67
// share 27. Attributes 76 to 83 are absent because fanyi_xulie_hang computes their rows.
constexpr NameRow kNameRows[] = {
    {3, 7},   {4, 39},  {5, 36},  {6, 12},  {7, 40},  {8, 24},  {9, 27},  {10, 41}, {11, 42},
    {22, 33}, {23, 8},  {24, 9},  {25, 29}, {26, 30}, {27, 31}, {34, 43}, {43, 18}, {44, 16},
    {45, 7},  {46, 15}, {48, 14}, {52, 21}, {53, 20}, {54, 34}, {56, 17}, {57, 19}, {58, 13},
    {61, 35}, {62, 22}, {63, 23}, {64, 24}, {65, 25}, {66, 26}, {67, 27}, {68, 28}, {69, 8},
    {70, 9},  {71, 32}, {72, 33}, {73, 29}, {74, 31}, {75, 30}, {89, 61}, {90, 62},
};

// Fixed two decimals, so 1.5 reads "1.50".
std::string f2(double v) {
    return platform::fixed_text(v, 2);
}

// The player's current value of the stat that attribute `num` (43 to 75) changes; false for
// the attributes that have none (47, 49, 50, 51, 55, 59, 60).
bool player_value(const survivor::diren_shuxing& p, int num, double& out) {
    // The cases must agree with the record's attribute numbers. `out` is written only when the
    // result is true.
    switch (num) {
    case 43:
        out = p.yidongsudu_baifenbi;
        return true;
    case 44:
        out = p.gongjisudu_baifenbi;
        return true;
    case 45:
        out = p.yuansu_shanghai;
        return true;
    case 46:
        out = p.shanghai_baifenbi;
        return true;
    case 48:
        out = p.yi_shang;
        return true;
    case 52:
        out = p.baojishanghai;
        return true;
    case 53:
        out = p.baojigailv;
        return true;
    case 54:
        out = p.hujia;
        return true;
    case 56:
        out = p.yuanshi_shengming;
        return true;
    case 57:
        out = p.shengminghuifu;
        return true;
    case 58:
        out = p.shanbi_lv;
        return true;
    case 61:
        out = p.chixushijian_baifenbi;
        return true;
    case 62:
        out = p.gongjifanwei_baifenbi;
        return true;
    case 63:
        out = p.cd_baifenbi;
        return true;
    case 64:
        out = p.fasheshuliang;
        return true;
    case 65:
        out = p.feishesudu_baifenbi;
        return true;
    case 66:
        out = p.shiqufanwei_baifenbi;
        return true;
    case 67:
        out = p.xingyun;
        return true;
    case 68:
        out = p.jingyan_baifenbi;
        return true;
    case 69:
        out = p.zhaohuanwu_shanghai;
        return true;
    case 70:
        out = p.wuli_shanghai;
        return true;
    case 71:
        out = p.guanchuan;
        return true;
    case 72:
        out = p.fantan_shuliang;
        return true;
    case 73:
        out = p.yuansu_shanghai_bili;
        return true;
    case 74:
        out = p.wuli_shanghai_bili;
        return true;
    case 75:
        out = p.zhaohuanwu_shanghai_bili;
        return true;
    default:
        return false;
    }
}

} // namespace

// Attributes 76 to 83 map to the consecutive rows 53 to 60, so 80 gives 57. The rest go through
// the table, and a number found nowhere gets the shared row instead of an error.
int zhuizong::fanyi_xulie_hang(std::int32_t num) {
    if (num >= 76 && num <= 83) return 53 + (num - 76);
    for (const NameRow& n : kNameRows)
        if (n.attribute == num) return n.row;
    return kOtherRow;
}

std::string zhuizong::fanyi_xulie(std::int32_t num) const {
    return tables.fanyi_peibiao_str.text_at(fanyi_xulie_hang(num), 0);
}

// Rich text showing the first value in grey with a plus sign, then the second in yellow brackets,
// 10 larger. "1.50" and "0.20" are seen as 1.50+[0.20]. Both strings go in as they are, so markup
// inside them would take effect.
std::string zhuizong::yanse_xulie(const std::string& str1, const std::string& str2) {
    return "<color=grey>" + str1 + "+</color><color=yellow><size=+10>[" + str2 + "]</size></color>";
}

// Pairs the player's value with the record's gain: a critical chance of 0.1 (attribute 53) and a
// gain of 0.05 show 0.10+[0.05]. Without a player the text is a bare "0".
std::string zhuizong::duibi_xulie(std::int32_t num, const survivor::mofa_shuju& shuju) const {
    const survivor::diren_shuxing* p = play.get();
    if (p == nullptr) return "0";
    double current = 0;
    // The range is tested first, so player_value sees only 43 to 75. Attributes without a player
    // stat fall through to the gain alone, without colours.
    if (num >= 43 && num <= 75 && player_value(*p, num, current))
        return yanse_xulie(f2(current), f2(shuju.at(num)));
    return f2(shuju.at(num));
}

// Here `shuju2` is the base and `shuju1` the record compared with it, and no player is needed.
// Values 5 and 3 show 3.00+[2.00]. A smaller `shuju1` keeps the plus sign and puts the minus
// inside the brackets: 2 and 3 show 3.00+[-1.00].
std::string zhuizong::duibi_xulie_(std::int32_t num, const survivor::mofa_shuju& shuju1,
                                   const survivor::mofa_shuju& shuju2) {
    return yanse_xulie(f2(shuju2.at(num)),
                       f2(static_cast<double>(shuju1.at(num)) - shuju2.at(num)));
}

} // namespace data
