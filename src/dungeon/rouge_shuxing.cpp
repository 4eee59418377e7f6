/*
 * Builds a reward card's rows from one skill record and, on the button press, hands that reward to
 * the run. zhixing stores the id, empties the groups and lets _wuqi_buff walk the record's
 * attributes; those worth showing go to main_row or named_row, which copy a row template into a
 * group, or set the icon. onbutton uses the stored id, so zhixing has to fill the card first. A
 * missing hub or screen controller raises SlotError.
 */
#include "dungeon/rouge_shuxing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/buff_shuju.h"
#include "data/SlotAccess.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/rouge_wenben_shuxing.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace dungeon {

namespace {

constexpr int kGroups = 5;
constexpr int kDescription = 0, kMain = 1, kSideRows = 2, kChance = 3, kExtra = 4;
// Positions in the screen controller's yuzhiti list, not in a list of this card.
constexpr int kRowTemplate = 0, kHeadingTemplate = 1, kExplanationTemplate = 2;
constexpr int kSize = 11, kChanceAttr = 20, kNamedText = 21, kDamage = 6, kIcon = 89;
constexpr int kSide = 81, kSlot = 90;
constexpr const char* kConfirm = "确定";

data::jingtougenzong& hub() {
    data::jingtougenzong* h = data::jingtougenzong::jing.get();
    if (h == nullptr) throw platform::SlotError("rouge_shuxing: no live dungeon hub");
    return *h;
}

data::jiemian_kongzhi& screens() {
    data::jiemian_kongzhi* s = data::jiemian_kongzhi::jing.get();
    if (s == nullptr) throw platform::SlotError("rouge_shuxing: no screen controller");
    return *s;
}

// Cell `column` of translation row `row`, or "" when the row has no such cell.
std::string cell_or_empty(int row, int column) {
    const std::vector<std::string>& cells = hub().tables.fanyi_peibiao_str.row_at(row);
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)]
                                                   : std::string();
}

// Rounds instead of truncating, so 2.9999 still picks index 3. In the default rounding mode a half
// goes to the even neighbour: 2.5 gives 2.
int nearest(float v) {
    return static_cast<int>(std::nearbyint(v));
}

platform::Label& label_on(platform::Object& o, const char* what) {
    auto* label = o.get_component<platform::Label>();
    if (label == nullptr)
        throw platform::SlotError(std::string("rouge_shuxing: the ") + what + " '" + o.name() +
                                  "' has no label");
    return *label;
}

} // namespace

// Built once, on the first call, and shared by every card. _wuqi_buff walks indexes upwards and
// only looks them up here, so the order of this list does not order the rows: 81 stands last but
// is handled before 87.
const std::vector<std::int32_t>& rouge_shuxing::shown_attributes() {
    static const std::vector<std::int32_t> list = [] {
        std::vector<std::int32_t> l = {2, 3, 4, 6, 9};
        for (int i = 10; i <= 20; ++i) l.push_back(i);
        l.insert(l.end(), {22, 23});
        for (int i = 26; i <= 33; ++i) l.push_back(i);
        for (int i = 35; i <= 39; ++i) l.push_back(i);
        for (int i = 42; i <= 50; ++i) l.push_back(i);
        l.insert(l.end(), {53, 62, 62, 62, 62, 62});
        for (int i = 63; i <= 68; ++i) l.push_back(i);
        for (int i = 71; i <= 75; ++i) l.push_back(i);
        l.insert(l.end(), {77, 78, 79, 87, 88, 89, 90, 81});
        return l;
    }();
    return list;
}

void rouge_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "sprr", sprr);
    platform::visit(v, "sprites", sprites);
    platform::visit(v, "gameObjects", gameObjects);
    platform::visit(v, "text", text);
    platform::visit(v, "rouge_leixing", rouge_leixing);
}

// Seven digits hide the noise of widening a float: 0.1f prints as "0.1". From 10,000,000 up the
// format turns to an exponent, so 12345678 prints as "1.234568e+07".
std::string rouge_shuxing::value_text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

platform::Object& rouge_shuxing::group(int g) const {
    return data::slot_at(gameObjects, g, "rouge_shuxing", "gameObjects");
}

void rouge_shuxing::clear_groups() {
    for (int g = 0; g < kGroups; ++g) world().destroy_children(group(g));
}

void rouge_shuxing::zhixing(int id) {
    rouge_leixing = id;
    // Rows are appended, so without this step a second call would list the new reward below the
    // old one.
    clear_groups();
    _wuqi_buff(id, shown_attributes());
    data::slot_at(text, 0, "rouge_shuxing", "text").set_text(kConfirm);
    data::slot_at(text, 1, "rouge_shuxing", "text").set_text("");
}

// The buff's rows join the attack's in the same groups, so an attribute set in both records gets
// two rows. rouge_leixing keeps the attack's id.
void rouge_shuxing::zhixing_wuqi(int zidan_leixing, int zidan_buff) {
    zhixing(zidan_leixing);
    if (zidan_buff != 0) _wuqi_buff(zidan_buff, shown_attributes());
}

platform::Object& rouge_shuxing::copy_text_template(int index, platform::Object& parent) const {
    const platform::Object& t =
        data::slot_at(screens().yuzhiti, index, "jiemian_kongzhi", "yuzhiti");
    return world().instantiate(t, parent);
}

void rouge_shuxing::_wuqi_buff(int zidan_leixing, const std::vector<std::int32_t>& rouge_int) {
    const std::shared_ptr<combat::buff_shuju> r = hub().buff_fuzhi_num(zidan_leixing, {});
    for (int i = 0; i < data::jingtougenzong::jiti_num; ++i) {
        if (std::find(rouge_int.begin(), rouge_int.end(), i) == rouge_int.end()) continue;
        const float v = r->attr(i);
        // A zero means the record leaves the attribute alone, so it gets no row. Attributes 81 and
        // 90 are the exception: for them 0 is a value with its own name, which named_row looks up.
        if (v == 0) {
            if (i == kSide || i == kSlot) named_row(kSideRows, i, v);
            continue;
        }
        // The sign picks the group: a size of 20 becomes a named row in group 4, while -20 becomes
        // a main row in group 1 with its explanation.
        if (i == kSize) {
            if (v > 0)
                named_row(kExtra, i, v);
            else
                main_row(kMain, i, v);
        } else if (i == kChanceAttr) {
            // A chance of exactly 100 gets no row; 30 would get one in group 3.
            if (v != 100) main_row(kChance, i, v);
        } else if (i == kSide || i == kSlot) {
            named_row(kSideRows, i, v);
        } else if (i == kIcon) {
            auto* image = object().get_component<platform::Image>();
            if (image == nullptr)
                throw platform::SlotError("rouge_shuxing '" + object().name() + "': no image");
            // The value is an index into sprr. A record with 0 here never reaches this branch, so
            // the card keeps the icon it had.
            image->sprite = data::slot_value(sprr, nearest(v), "rouge_shuxing", "sprr");
        } else {
            main_row(kMain, i, v);
        }
    }
}

void rouge_shuxing::main_row(int g, int i, float v) {
    const data::jingtougenzong& h = hub();
    const int t = data::jiemian_kongzhi::rougeshuxing_str(i, v);
    platform::Object& row = copy_text_template(kRowTemplate, group(g));
    auto* texts = row.get_component<rouge_wenben_shuxing>();
    if (texts == nullptr)
        throw platform::SlotError("jiemian_kongzhi.yuzhiti[0]: no card row (rouge_wenben_shuxing)");
    // Damage drops its sign on the card, so -35 reads "35"; other numbers keep theirs.
    const std::string right =
        i == kNamedText && v > 0
            ? h.fanyi_text(data::jiemian_kongzhi::rougeshuxing_str(kNamedText, v))
            : value_text(i == kDamage ? std::fabs(v) : v);
    texts->text_zuoyou(h.fanyi_text(t), right);
    // Cell 1 of the label's row holds the explanation. Without one the attribute adds nothing to
    // the description area; with one, heading and text are appended in that order so that they
    // read as a pair.
    const std::string explanation = cell_or_empty(t, 1);
    if (explanation.empty()) return;
    platform::Object& description = group(kDescription);
    label_on(copy_text_template(kHeadingTemplate, description), "heading")
        .set_text(h.fanyi_text(t));
    label_on(copy_text_template(kExplanationTemplate, description), "explanation")
        .set_text(explanation);
}

void rouge_shuxing::named_row(int g, int i, float v) {
    const data::jingtougenzong& h = hub();
    const int t = data::jiemian_kongzhi::rougeshuxing_str(i, v);
    platform::Object& row = copy_text_template(kRowTemplate, group(g));
    auto* texts = row.get_component<rouge_wenben_shuxing>();
    if (texts == nullptr)
        throw platform::SlotError("jiemian_kongzhi.yuzhiti[0]: no card row (rouge_wenben_shuxing)");
    std::string right = value_text(v);
    // A filled cell 1 marks a row whose further cells name the values. Cell 0 is skipped, hence
    // the + 1: value 0 takes cell 1 and value 2 takes cell 3. If cell 1 is empty the plain number
    // stays.
    if (!cell_or_empty(t, 1).empty()) right = h.tables.fanyi_peibiao_str.text_at(t, nearest(v) + 1);
    texts->text_zuoyou(h.fanyi_text(t), right);
}

// Files the id in the save slot of the current level, then applies it to the player, then switches
// the screen. The list takes repeats, so the same reward taken twice is stored twice.
void rouge_shuxing::onbutton() {
    data::jingtougenzong& h = hub();
    h.cundang_at(h.settings().guanka_int).rouge_ins.push_back(rouge_leixing);
    h.rouge_shuxing_fuzhi(rouge_leixing);
    screens().zhandou_qiehuan(data::jiemian_kongzhi::kControls, false);
}

} // namespace dungeon
