/*
 * Fills an offer card from a skill record and passes a click on to the survivor screens.
 * chuangjian stores the offer id, clears the icon parents, asks the hub for the record and writes
 * texts, icons and stat lines from it. zhixing builds nothing and routes by the stored id alone.
 */
#include "survivor/mianban_shuxing.h"

#include <cmath>
#include <string>

#include "data/SlotAccess.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "survivor/SurvivorAccess.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {

// Card lists.
constexpr int kStatLines = 0, kRatioGroup = 1, kLinkedIcon = 2, kOwnIcon = 3;
constexpr int kLevelText = 0, kNameText = 4;
// Record attributes read by the card.
constexpr int kRatio25 = 25, kRatio26 = 26, kRatio27 = 27, kTakesSlot = 28, kLinkedPassive = 30,
              kReplaces = 32, kIcon = 36;
// Translation rows of the card.
constexpr int kRowNewSlot = 38, kRowLevel = 37, kRow25 = 46, kRow26 = 47, kRow27 = 48;
// The skill table's name column.
constexpr int kNameColumn = 2;

// Attributes with a value line: 41 and up, without these.
bool value_line(int i) {
    return i >= 41 && i != 55 && i != 59 && i != 60 && i != 76 && i != 77 && i != 84 && i != 85 &&
           i != 86;
}

// Attributes that a replacing upgrade compares with the record it replaces.
bool compared(int i) {
    return (i >= 3 && i <= 11) || (i >= 22 && i <= 27) || i == 34 || i == 37 || i == 38 || i == 39;
}

std::string f2(float v) {
    return platform::fixed_text(v, 2);
}

} // namespace

void mianban_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "list_", list_);
    platform::visit(v, "text", text);
    platform::visit(v, "images", images);
    platform::visit(v, "leixing", leixing);
}

void mianban_shuxing::chuangjian(std::int32_t num) {
    leixing = num;
    platform::Object& stats = data::slot_at(list_, kStatLines, "mianban_shuxing", "list_");
    platform::Object& linked = data::slot_at(list_, kLinkedIcon, "mianban_shuxing", "list_");
    platform::Object& own = data::slot_at(list_, kOwnIcon, "mianban_shuxing", "list_");
    world().destroy_children(linked);
    world().destroy_children(own);
    data::zhuizong& h = live_hub();
    uimianban* screens = uimianban::jing.get();
    if (screens == nullptr) throw platform::SlotError("uimianban.jing: no survivor screens");
    std::shared_ptr<mofa_shuju> r = h.mofa_fuzhi_num(num, {}, h.play);
    auto label = [this](int i) -> platform::Label& {
        return data::slot_at(text, i, "mianban_shuxing", "text");
    };
    // A value of 1 shows the new-slot text; other values are printed as a level with the fraction
    // cut, so 3 gives the level text followed by "3".
    float slot_kind = r->at(kTakesSlot);
    label(kLevelText)
        .set_text(slot_kind == 1
                      ? h.fanyi_text(kRowNewSlot)
                      : h.fanyi_text(kRowLevel) + std::to_string(static_cast<int>(slot_kind)));
    label(kNameText).set_text(
        h.tables.jineng_shanghaishuxing_peibiao_str.text_at(num, kNameColumn));
    // One non-zero ratio is enough to show all three lines, zeros included.
    if (r->at(kRatio25) != 0 || r->at(kRatio26) != 0 || r->at(kRatio27) != 0) {
        label(1).set_text(h.fanyi_text(kRow27) + "(" + f2(r->at(kRatio27)) + ")");
        label(2).set_text(h.fanyi_text(kRow25) + "(" + platform::general7_text(r->at(kRatio25)) +
                          ")");
        label(3).set_text(h.fanyi_text(kRow26) + "(" + platform::general7_text(r->at(kRatio26)) +
                          ")");
    } else {
        data::slot_at(list_, kRatioGroup, "mianban_shuxing", "list_").set_active(false);
    }
    auto icon = [&h](float index) -> const platform::Object& {
        return data::slot_at(h.sprites, static_cast<int>(index), "zhuizong", "sprites");
    };
    if (r->at(kIcon) > 0) world().instantiate(icon(r->at(kIcon)), own);
    // Ids are stored as floats, so they are rounded to the nearest whole number before serving as
    // a table row.
    std::int32_t passive = static_cast<std::int32_t>(std::nearbyint(r->at(kLinkedPassive)));
    if (r->at(kLinkedPassive) > 0)
        world().instantiate(icon(h.mofa_fuzhi_num(passive, {}, h.play)->at(kIcon)), linked);
    std::shared_ptr<mofa_shuju> replaced;
    // Without a linked passive the replaced record stays null, and the loop below then prints no
    // comparisons.
    if (r->at(kLinkedPassive) > 0 && r->at(kReplaces) > 0)
        replaced = h.mofa_fuzhi_num(static_cast<std::int32_t>(std::nearbyint(r->at(kReplaces))), {},
                                    h.play);
    // Starts at 3 because the first three entries hold the id and two zeros, not table cells.
    for (int i = 3; i < data::zhuizong::jiti_num; ++i) {
        float v = r->at(i);
        if (v == 0) continue;
        std::string name = h.fanyi_xulie(i);
        if (value_line(i)) screens->mianban_wenben__(name, h.duibi_xulie(i, *r), stats);
        // Both values must be non-zero and differ: 4 against 3 gives a line, 4 against 4 none.
        // compared ends at 39 and value_line begins at 41, so an attribute gets one line at most.
        if (replaced && compared(i) && replaced->at(i) != 0 && replaced->at(i) != v) {
            bool unnamed = num >= 301 && num <= 314;
            screens->mianban_wenben__(unnamed ? std::string() : name,
                                      data::zhuizong::duibi_xulie_(i, *r, *replaced), stats);
        }
    }
}

void mianban_shuxing::zhixing() {
    uimianban* screens = uimianban::jing.get();
    if (screens == nullptr) throw platform::SlotError("uimianban.jing: no survivor screens");
    // Both ranges include their ends: 318 goes to the altar offer, 319 to the level-up.
    if ((leixing >= 310 && leixing <= 318) || (leixing >= 711 && leixing <= 739))
        screens->jitan_zhixing(leixing);
    else
        screens->rouge_zhixing(leixing);
}

} // namespace survivor
