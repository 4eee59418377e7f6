// The roguelike reward screens of the dungeon screen controller: the reward choice and the task
// result with their rerolls and price labels, the attribute-to-text map of the cards, the
// floating counter texts and the room-task text.
#include <array>
#include <string>
#include <utility>

#include "data/SlotAccess.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/RewardPool.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/rouge_shuxing.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/tween/TweenSystem.h"

namespace data {

namespace {

// The length of this array is also the number of rewards drawn, so adding a slot here widens the
// draw too.
constexpr std::array<int, 3> kRewardCards = {15, 16, 17};
constexpr int kTaskCard = 70, kExtraCard = 71;
constexpr std::int32_t kTaskReward = 706;
// Caps the climb at the eighth price, which is 50 in the default table; the two entries after it
// are not reached by rerolls.
constexpr int kHighestRerollIndex = 7;
constexpr int kFloatingTemplate = 46, kFloatingParent = 47, kTaskTexts = 69;
// The floating text is destroyed at 4.5 s, before its 6 s fade has run to the end.
constexpr float kFadeSeconds = 6, kFloatingLife = 4.5f;
constexpr int kMetColour = 8, kFailedColour = 7;

dungeon::changjing_kaishi& run_controller(const jingtougenzong& hub) {
    dungeon::changjing_kaishi* run = hub.changjing.get();
    if (run == nullptr) throw platform::SlotError("jingtougenzong.changjing: no run controller");
    return *run;
}

dungeon::rouge_shuxing& card_at(const jiemian_kongzhi& screens, int slot) {
    platform::Object& o = screens.gezi_at(slot);
    auto* card = o.get_component<dungeon::rouge_shuxing>();
    if (card == nullptr)
        throw platform::SlotError("jiemian_kongzhi.gezi[" + std::to_string(slot) + "] '" +
                                  o.name() + "': no reward card (rouge_shuxing)");
    return *card;
}

// The error text names slot 46, so this helper is meant for copies of the floating template only.
platform::Label& label_at(platform::Object& o) {
    auto* label = o.get_component<platform::Label>();
    if (label == nullptr)
        throw platform::SlotError("jiemian_kongzhi.gezi[46] copy '" + o.name() + "': no label");
    return *label;
}

// The attribute-to-text map of the cards (attributes 62 and 6 depend on the value).
constexpr std::pair<int, int> kAttributeRows[] = {
    {2, 255},  {3, 256},  {4, 360},  {6, 257},  {9, 258},  {10, 259}, {11, 260}, {12, 261},
    {13, 262}, {14, 263}, {15, 264}, {16, 265}, {17, 266}, {18, 267}, {19, 268}, {20, 269},
    {21, 361}, {22, 270}, {23, 271}, {26, 271}, {27, 272}, {28, 273}, {29, 274}, {30, 275},
    {31, 276}, {32, 277}, {33, 278}, {35, 279}, {36, 280}, {37, 281}, {38, 282}, {39, 283},
    {42, 284}, {43, 285}, {44, 286}, {45, 287}, {46, 288}, {47, 289}, {48, 290}, {49, 291},
    {50, 292}, {52, 363}, {53, 364}, {62, 293}, {63, 298}, {64, 299}, {65, 300}, {66, 301},
    {67, 302}, {68, 303}, {71, 304}, {72, 305}, {73, 306}, {74, 307}, {75, 308}, {77, 309},
    {78, 380}, {79, 310}, {80, 311}, {81, 316}, {87, 312}, {88, 313}, {89, 314}, {90, 315},
};

// An attribute without a row of its own is shown with the same text as attribute 2.
constexpr int kOtherAttributeRow = 255;

} // namespace

// The pool depends on how many mutations are active, not on which ones they are.
std::vector<std::int32_t> jiemian_kongzhi::ints__() const {
    return dungeon::reward_pool(static_cast<int>(run_controller(hub()).ints_tubian.size()));
}

// Combines the pool, the run's odds and the rewards already held in the current level's record.
// That record is made by guanka_queding, so a level has to have been started first. The list can
// be shorter than `count`, and both callers handle that.
std::vector<std::int32_t> jiemian_kongzhi::draw(int count) const {
    jingtougenzong& h = hub();
    const dungeon::changjing_kaishi& run = run_controller(h);
    const cundang& record = h.cundang_at(h.settings().guanka_int);
    return dungeon::draw_rewards(ints__(), run.rouge_gailv, record.rouge_ins, count,
                                 platform::Random::shared());
}

void jiemian_kongzhi::rouge_shengcheng() {
    world().clock().set_time_scale(0);
    zhandou_qiehuan(kRewardChoice, false);
    const std::vector<std::int32_t> ids = draw(static_cast<int>(kRewardCards.size()));
    for (std::size_t k = 0; k < kRewardCards.size(); ++k) {
        // A short draw hides the cards left over: with two ids, cards 15 and 16 are filled and 17
        // is switched off.
        const bool filled = k < ids.size();
        gezi_at(kRewardCards[k]).set_active(filled);
        if (filled) card_at(*this, kRewardCards[k]).zhixing(ids[k]);
    }
}

// Also serves as the redraw after a reroll. Only the extra card can change then, because card 70
// gets the same reward each time.
void jiemian_kongzhi::renwu_jiemian() {
    world().clock().set_time_scale(0);
    zhandou_qiehuan(kTaskResult, false);
    const dungeon::shengcheng_guai* room = run_controller(hub()).dangqian_shengcheng.get();
    if (room == nullptr) throw platform::SlotError("changjing_kaishi: no current room");
    const bool met = room->renwu_wancheng;
    gezi_at(kExtraCard).set_active(met);
    if (met) {
        const std::vector<std::int32_t> ids = draw(1);
        // Corrects the line above the draw: a met task still leaves the extra card hidden when the
        // draw gives nothing to put on it.
        gezi_at(kExtraCard).set_active(!ids.empty());
        if (!ids.empty()) card_at(*this, kExtraCard).zhixing(ids[0]);
    }
    card_at(*this, kTaskCard).zhixing(kTaskReward);
}

// With the default table the first reroll costs 1, the second 5 and the third 10. From index 7 on,
// each one costs 50. The index moves only after the coins are taken, so a refused reroll does not
// raise the price.
bool jiemian_kongzhi::pay_reroll() {
    const std::int32_t price =
        slot_value(jinbi_koujian, shuaxin_jiangli_int, "jiemian_kongzhi", "jinbi_koujian");
    if (!hub().jinbi_jianshao(price)) return false;
    shuaxin_jiangli_int = std::min(shuaxin_jiangli_int + 1, kHighestRerollIndex);
    return true;
}

void jiemian_kongzhi::shuaxin_jiangli_rouge() {
    if (!pay_reroll()) return;
    rouge_shengcheng();
    // Comes after pay_reroll has moved the index, so the labels show the price of the next reroll,
    // not of the one just paid.
    jinbi_koujian_jianshao();
}

void jiemian_kongzhi::shuaxin_jiangli_renwu() {
    if (!pay_reroll()) return;
    renwu_jiemian();
    jinbi_koujian_jianshao();
}

// Resets the index alone; the labels keep the old price until jinbi_koujian_jianshao writes them
// again.
void jiemian_kongzhi::chongzhi_shuaxin_jiage() {
    shuaxin_jiangli_int = 0;
}

// Attribute 6 has row 138 for a negative value and falls through to row 257 in the table
// otherwise. Attribute 62 is settled before the table is searched: exactly 3, 4 or 5 selects 295,
// 296 or 297, and another value, such as 3.5, gives 293.
int jiemian_kongzhi::rougeshuxing_str(int i, float v) {
    if (i == 6 && v < 0) return 138;
    if (i == 62) {
        if (v == 3) return 295;
        if (v == 4) return 296;
        if (v == 5) return 297;
        return 293;
    }
    for (const auto& [attribute, row] : kAttributeRows)
        if (attribute == i) return row;
    return kOtherAttributeRow;
}

void jiemian_kongzhi::chongfeng_wenben(int i, int n) {
    platform::Object& copy =
        world().instantiate(gezi_at(kFloatingTemplate), gezi_at(kFloatingParent));
    platform::Label& label = label_at(copy);
    // The value is passed as 0, so attributes 6 and 62 get their general rows, 257 and 293,
    // whatever the counter says.
    std::string text = hub().fanyi_text(rougeshuxing_str(i, 0));
    text += ":";
    text += std::to_string(n);
    label.set_text(std::move(text));
    // The tween outlives the label by 1.5 s, so its callbacks hold a handle and test it; a plain
    // pointer would dangle after the object is destroyed.
    platform::Handle<platform::Label> held(&label);
    world().system<platform::TweenSystem>().tweens().to(
        &label, [held] { return held ? held->color : platform::Color{}; },
        [held](platform::Color c) {
            if (held) held->color = c;
        },
        platform::Color{0, 0, 0, 0}, kFadeSeconds);
    world().destroy(copy, kFloatingLife);
}

// Tasks 0 to 8 map to rows 6 to 14 in order. A number outside that range gets row 6, the text of
// task 0.
int jiemian_kongzhi::renwu_shuxing(int task) {
    if (task >= 0 && task <= 7) return task + 6;
    if (task == 8) return 14;
    return 6;
}

void jiemian_kongzhi::renwu_wenben(int task) {
    platform::Object& parent = gezi_at(kTaskTexts);
    // Clearing first keeps a single task text under the slot. Unlike the floating counters made
    // from the same template, this copy has no fade or timer and stays until the next call.
    world().destroy_children(parent);
    platform::Object& copy = world().instantiate(gezi_at(kFloatingTemplate), parent);
    const jingtougenzong& h = hub();
    const int t = renwu_shuxing(task);
    std::string text = h.fanyi_text(t);
    text += "--";
    // The name and the description share one table row; the description is read from column 1.
    text += h.tables.fanyi_peibiao_str.text_at(t, 1);
    label_at(copy).set_text(std::move(text));
}

void jiemian_kongzhi::renwu_shibai(bool success) {
    const jingtougenzong& h = hub();
    const platform::Color& colour =
        slot_value(h.yanse, success ? kMetColour : kFailedColour, "jingtougenzong", "yanse");
    // Recolours what renwu_wenben has placed under the slot, so it has to run after it; with no
    // text there the loop does nothing.
    for (platform::Label* label : gezi_at(kTaskTexts).get_components_in_children<platform::Label>())
        label->color = colour;
}

} // namespace data
