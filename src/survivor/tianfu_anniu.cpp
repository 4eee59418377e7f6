/*
 * Fills a talent button from two sources, the talent's skill row and its text entry in the
 * settings record, and buys further levels. shengcheng stores the talent id that a later zengjia
 * and the charge line work from. Both paths use show for the level, price and progress, while the
 * stat line is written by shengcheng alone and stays as it is after a purchase.
 */
#include "survivor/tianfu_anniu.h"

#include <string>

#include "platform/math/NumberText.h"
#include "survivor/SurvivorAccess.h"
#include "survivor/SurvivorEntries.h"
#include "survivor/mianban_shuoming.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {

// Record attributes of a talent: its maximum level and its price.
constexpr int kMaximum = 87, kPrice = 88;

// The talents whose levels are charges of every run (revives and rerolls) rather than stats,
// and the text rows of their screen labels ("Revive", "Rerolls ").
struct ChargeTalent {
    std::int32_t id;
    int row;
};
constexpr ChargeTalent kChargeTalents[] = {{874, 71}, {875, 4}};

// Whether attribute i is left out of the talent's stat line.
bool hidden_stat(int i) {
    // Attributes 87 and 88, the maximum and the price, fall in the last range, so they do not
    // appear as stats. As 3 to 40 are hidden too, 41 is the first attribute that can be shown.
    return (i >= 3 && i <= 40) || i == 55 || i == 59 || i == 60 || i == 76 || i == 77 ||
           (i >= 84 && i <= 88);
}

} // namespace

void tianfu_anniu::reflect(platform::Visitor& v) {
    platform::visit(v, "jindutiao", jindutiao);
    platform::visit(v, "jinbishu", jinbishu);
    platform::visit(v, "tran", tran);
    platform::visit(v, "leixing", leixing);
    platform::visit(v, "image", image);
    platform::visit(v, "sli", sli);
}

void tianfu_anniu::show(std::int32_t level, float most, float price) {
    if (platform::Label* l = jindutiao.get())
        l->set_text(std::to_string(level) + "/" + platform::fixed_text(most, 0));
    if (platform::Label* l = jinbishu.get()) l->set_text(platform::grouped_text(price));
    if (platform::Slider* s = sli.get()) s->set_value(static_cast<float>(level) / most);
}

void tianfu_anniu::shengcheng(std::int32_t num) {
    leixing = num;
    data::zhuizong& h = live_hub();
    std::shared_ptr<mofa_shuju> r = h.mofa_fuzhi_num(num, {}, {});
    std::int32_t level =
        TalentEntry::level_at(live_settings().xixuegui_tianfu, num - data::zhuizong::kFirstTalent);
    show(level, r->at(kMaximum), r->at(kPrice));
    const mianban_shuoming* line = tran ? tran->get_component<mianban_shuoming>() : nullptr;
    bool shown = false;
    for (int i = 3; i < data::zhuizong::jiti_num; ++i) {
        if (hidden_stat(i) || r->at(i) == 0) continue;
        // Each shown attribute overwrites the previous one: the last one stays.
        if (line == nullptr) throw platform::SlotError("tianfu_anniu.tran: no description line");
        if (platform::Label* l = line->text_zuo.get()) l->set_text(h.fanyi_xulie(i));
        if (platform::Label* l = line->text_you.get())
            l->set_text(platform::fixed_text(r->at(i), 2));
        shown = true;
    }
    // A missing description line is tolerated when there is no stat to show; the exception above
    // is raised only when there is text to write.
    if (!shown && line != nullptr) charge_line(*line);
}

void tianfu_anniu::charge_line(const mianban_shuoming& line) const {
    for (const ChargeTalent& c : kChargeTalents) {
        if (c.id != leixing) continue;
        if (platform::Label* l = line.text_zuo.get()) l->set_text(live_hub().fanyi_text(c.row));
        if (platform::Label* l = line.text_you.get()) l->set_text("+1");
    }
}

void tianfu_anniu::zengjia() {
    data::zhuizong& h = live_hub();
    std::shared_ptr<mofa_shuju> r = h.mofa_fuzhi_num(leixing, {}, {});
    std::vector<std::string>& talents = live_settings().xixuegui_tianfu;
    // For talent 874 this is 23, the position uimianban names kReviveTalent.
    int k = leixing - data::zhuizong::kFirstTalent;
    std::int32_t level = TalentEntry::level_at(talents, k);
    float most = r->at(kMaximum);
    // The maximum is tested before paying, so a talent already at its maximum costs nothing.
    if (static_cast<float>(level) >= most) return;
    uimianban* screens = uimianban::jing.get();
    if (screens == nullptr) throw platform::SlotError("uimianban.jing: no survivor screens");
    // Payment comes first: a refusal returns here with the labels and the entry unchanged. Below,
    // level still holds the old value, hence the + 1 in both places.
    if (!screens->jinbi_jianshao(r->at(kPrice))) return;
    show(level + 1, most, r->at(kPrice));
    talents[static_cast<std::size_t>(k)] = std::to_string(leixing) + "#" +
                                           platform::shortest_text(most) + "#" +
                                           std::to_string(level + 1);
}

} // namespace survivor
