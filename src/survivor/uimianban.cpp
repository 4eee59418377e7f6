/*
 * Runs the survivor menu and the flow of a level by switching pages, rebuilding lists under screen
 * slots and changing the shared settings record. A page switch plays the close clip on the page
 * held in a current-page field, stores the new index, then plays the open clip, so these fields
 * must match what is on screen. Main and settings page changes can pass on to zhandou_dakai_int,
 * which also sets the game clock. guank_queding starts the level whose number guanka_shuxing_
 * stored. During a run, experience leads to chuangjian_rouge, and a death to a revive or the
 * game-over panel.
 */
#include "survivor/uimianban.h"

#include <charconv>
#include <string>

#include "data/SlotAccess.h"
#include "data/guanggao.h"
#include "data/xuetiao_shuxing.h"
#include "platform/anim/Clip.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/CanvasGroup.h"
#include "survivor/SurvivorAccess.h"
#include "survivor/SurvivorEntries.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_mianban.h"
#include "survivor/juese_xze.h"
#include "survivor/mianban_shuoming.h"
#include "survivor/shengyin_kongzhi.h"
#include "survivor/tianfu_anniu.h"

namespace survivor {

platform::Handle<uimianban> uimianban::jing;

namespace {

// Clips of `AnimationClips`.
constexpr int kOpen = 0, kClose = 1;
// Screen slots hidden when the screens start.
constexpr int kHiddenA = 14, kHiddenB = 15;
// Character buttons made from the templates, at most.
constexpr std::size_t kCharacterButtonsMost = 4;
// Level entries the list shows.
constexpr int kLevels = 6;
// The base character's unit row.
constexpr int kBaseCharacter = 99;
// The character sheet: (text row, unit-table column) per line, in order.
constexpr int kSheet[24][2] = {{7, 1},   {8, 24},  {9, 25},  {10, 2},  {13, 5},  {14, 6},
                               {15, 7},  {16, 8},  {17, 9},  {18, 10}, {19, 11}, {20, 14},
                               {22, 16}, {23, 17}, {24, 18}, {25, 19}, {26, 20}, {27, 21},
                               {28, 22}, {29, 34}, {30, 36}, {31, 35}, {33, 41}, {32, 40}};
// Translation slots of the three survivor languages.
constexpr int kLanguageSlots[3] = {7, 13, 15};
// Coin sound: clip and volume factor.
constexpr float kCoinVolume = 0.25f;

// True when `text` reads as the real 0.
bool reads_zero(const std::string& text) {
    // from_chars leaves v alone when nothing parses, so the start value 1 keeps such text from
    // counting as zero. Both 0.00 and -0.00 give true, while 0.00x gives false because p stops
    // before the end.
    float v = 1;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && p == end && v == 0;
}

} // namespace

void uimianban::reflect(platform::Visitor& v) {
    platform::visit(v, "animators", animators);
    platform::visit(v, "zhuye", zhuye);
    platform::visit(v, "shezhi_donghua", shezhi_donghua);
    platform::visit(v, "zhandou_donghua", zhandou_donghua);
    platform::visit(v, "AnimationClips", AnimationClips);
    platform::visit(v, "textgui", textgui);
    platform::visit(v, "uiweizhi", uiweizhi);
    platform::visit(v, "playeryuzhiti_ui", playeryuzhiti_ui);
    platform::visit(v, "jingyantiao", jingyantiao);
    platform::visit(v, "dangqian_yemian_dakai_int", dangqian_yemian_dakai_int);
    platform::visit(v, "dangqian_shezhiyemian_dakai_int", dangqian_shezhiyemian_dakai_int);
    platform::visit(v, "dangqian_zhandou_dakai_int", dangqian_zhandou_dakai_int);
    platform::visit(v, "dangqian_shezhi_dakai_int", dangqian_shezhi_dakai_int);
    platform::visit(v, "dangqian_zhuye_dakai_int", dangqian_zhuye_dakai_int);
    platform::visit(v, "sli_shengyin", sli_shengyin);
}

void uimianban::on_created() {
    // The first live screens win: a second object destroys itself and leaves jing pointing at the
    // first.
    if (!jing)
        jing = this;
    else
        world().destroy(object());
}

void uimianban::start() {
    slot(kHiddenA).set_active(false);
    slot(kHiddenB).set_active(false);
}

platform::Object& uimianban::slot(int index) const {
    return data::slot_at(uiweizhi, index, "uimianban", "uiweizhi");
}

platform::Label& uimianban::text(int index) const {
    return data::slot_at(textgui, index, "uimianban", "textgui");
}

data::zhuizong& uimianban::hub() {
    return live_hub();
}

data::shezhi_cundang& uimianban::settings() {
    return live_settings();
}

guanka_kaishi& uimianban::level() {
    return live_level();
}

void uimianban::play(const std::vector<platform::Handle<platform::Animator>>& pages,
                     const char* list, int page, int clip) const {
    // The throw inside the conditional lets ref bind straight to the list element without a copy.
    // The test on clip comes before the cast to size_t, which would turn a negative index into a
    // huge one.
    const platform::AssetRef& ref =
        clip >= 0 && clip < static_cast<int>(AnimationClips.size())
            ? AnimationClips[static_cast<std::size_t>(clip)]
            : throw platform::SlotError("uimianban.AnimationClips[" + std::to_string(clip) +
                                        "]: no clip");
    std::shared_ptr<const platform::Clip> c = platform::ClipLibrary::global().get(ref.path);
    data::slot_at(pages, page, "uimianban", list).play(c->name);
}

// ---- Pages and time ------------------------------------------------------------------

void uimianban::zhuye_dakai_int(std::int32_t num) {
    // Without this return, asking for the open page would replay its close and open clips and
    // reset the menu page or the combat panel.
    if (num == dangqian_zhuye_dakai_int) return;
    play(zhuye, "zhuye", dangqian_zhuye_dakai_int, kClose);
    dangqian_zhuye_dakai_int = num;
    play(zhuye, "zhuye", num, kOpen);
    // Main page 0 starts on menu page 0, whatever was open before. Main page 1 starts on the play
    // panel, which also sets the time scale back to 1.
    if (num == 0) yemian_dakai_int(0);
    if (num == 1) zhandou_dakai_int(kPlay);
}

void uimianban::yemian_dakai_int(std::int32_t num) {
    // An unchanged num is not filtered out, so a page that is already open gets its close clip
    // followed by its open clip. This happens when zhuye_dakai_int returns to a menu that was left
    // on page 0.
    play(animators, "animators", dangqian_yemian_dakai_int, kClose);
    dangqian_yemian_dakai_int = num;
    play(animators, "animators", num, kOpen);
}

void uimianban::shezhi_dakai_int(std::int32_t num) {
    // Only the page clips are skipped when num is already open; the combat panel and the save
    // below still run. The field defaults to 1, so from that value the first call with 0 plays
    // both clips.
    if (num != dangqian_shezhi_dakai_int) {
        play(shezhi_donghua, "shezhi_donghua", dangqian_shezhi_dakai_int, kClose);
        dangqian_shezhi_dakai_int = num;
        play(shezhi_donghua, "shezhi_donghua", num, kOpen);
    }
    if (num == 1) zhandou_dakai_int(kSettings);
    if (num == 0) zhandou_dakai_int(kPlay);
    // shengyin_daxiao changes the volume in memory only; this save writes it out when the settings
    // page is opened or closed.
    hub().shezhi_cundang_baocun();
}

void uimianban::zhandou_dakai_int(std::int32_t num) {
    world().clock().set_time_scale(num != kPlay ? 0.0f : 1.0f);
    play(zhandou_donghua, "zhandou_donghua", dangqian_zhandou_dakai_int, kClose);
    dangqian_zhandou_dakai_int = num;
    play(zhandou_donghua, "zhandou_donghua", num, kOpen);
    // A missing level or group is passed over, so the panel can also switch in the menu, where no
    // level need be live. Hiding takes all three fields: alpha makes the controls invisible, the
    // other two stop them from taking input.
    if (guanka_kaishi* l = guanka_kaishi::jing.get()) {
        if (platform::CanvasGroup* g = l->group.get()) {
            bool play_on = num == kPlay;
            g->alpha = play_on ? 1.0f : 0.0f;
            g->interactable = play_on;
            g->blocks_input = play_on;
        }
    }
}

void uimianban::youxi_zanting() {
    world().clock().set_time_scale(0);
}

void uimianban::siwangzanting() {
    world().clock().set_time_scale(0);
}

void uimianban::youxi_jixu() {
    world().clock().set_time_scale(1);
}

void uimianban::shengyin_daxiao() {
    platform::Slider* s = sli_shengyin.get();
    if (s == nullptr) throw platform::SlotError("uimianban.sli_shengyin: no volume slider");
    settings().shengyin_daxiao = s->value();
}

// ---- Menu ----------------------------------------------------------------------------

void uimianban::chushihua() {
    world().system<platform::SceneLoader>().load(world(), "kong_changjing");
    zhuye_dakai_int(0);
    shezhi_dakai_int(0);
    guanka_shuxing(0);
    // Selects the character button whose juese_leixing is 100; if no template has that kind, the
    // buttons are built but none is selected.
    juese_kuang(100);
    platform::Slider* s = sli_shengyin.get();
    if (s == nullptr) throw platform::SlotError("uimianban.sli_shengyin: no volume slider");
    s->set_value(settings().shengyin_daxiao);
}

void uimianban::fanyi_int(std::int32_t num) {
    if (num < 0 || num > 2)
        throw platform::SlotError("uimianban.fanyi_int: no language " + std::to_string(num));
    data::zhuizong& h = hub();
    settings().fanyi_leixing = num;
    // The new table must be loaded before fanyi and the talent buttons below use the hub's texts.
    // Language 1, for example, loads slot 13.
    h.tables.load_two_level(kLanguageSlots[num], h.tables.fanyi_peibiao_str, *h.table_source);
    h.fanyi();
    // The talent buttons are filled once, at the hub's start-up, before the stored language is
    // loaded: their stat lines are filled again in the new language.
    for (platform::Object* button : slot(kTalentButtons).children())
        if (tianfu_anniu* t = button->get_component<tianfu_anniu>()) t->shengcheng(t->leixing);
    guanka_shuxing(0);
}

void uimianban::guanka_shuxing(std::int32_t num) {
    const std::vector<std::string>& levels = settings().guanka_shezhi;
    // Checked before the old entries are destroyed, so a record that is too short leaves the list
    // on screen as it was.
    if (levels.size() < static_cast<std::size_t>(kLevels))
        throw platform::SlotError("settings record: " + std::to_string(levels.size()) +
                                  " level entries, 6 needed");
    platform::Object& parent = slot(kLevelEntries);
    world().destroy_children(parent);
    const platform::Object& entry_template =
        data::slot_at(hub().guankayuzhiti, 0, "zhuizong", "guankayuzhiti");
    for (int k = 0; k < kLevels; ++k) {
        platform::Object& made = world().instantiate(entry_template, parent);
        guanka_mianban* entry = made.get_component<guanka_mianban>();
        if (entry == nullptr)
            throw platform::SlotError("zhuizong.guankayuzhiti[0]: no level entry component");
        entry->shengcheng(levels[static_cast<std::size_t>(k)]);
        // guanka_int is compared only after shengcheng has run on the entry. zhixing runs inside
        // the loop, so at that moment the entries with a higher k have not been made yet.
        if (entry->guanka_int == num) entry->zhixing();
    }
}

void uimianban::guanka_shuxing_(std::int32_t num) {
    // The choice is kept in the settings record, where guank_queding reads it: a stored 3 loads
    // the scene guanka3.
    settings().guanka_int = num;
    world().destroy_children(slot(kChosenLevel));
    for (platform::Object* child : slot(kLevelEntries).children())
        if (guanka_mianban* entry = child->get_component<guanka_mianban>())
            if (entry->guanka_int != num) entry->guanbi_biankuang();
}

void uimianban::guank_queding() {
    world().system<platform::SceneLoader>().load(world(),
                                                 "guanka" + std::to_string(settings().guanka_int));
    zhuye_dakai_int(1);
}

void uimianban::juese_kuang(std::int32_t num) {
    platform::Object& parent = slot(kCharacterButtons);
    world().destroy_children(parent);
    // A template list shorter than four just gives fewer buttons, and templates beyond the fourth
    // are ignored.
    std::size_t n = std::min(kCharacterButtonsMost, playeryuzhiti_ui.size());
    for (std::size_t i = 0; i < n; ++i) {
        const platform::Object& t =
            data::slot_at(playeryuzhiti_ui, static_cast<int>(i), "uimianban", "playeryuzhiti_ui");
        platform::Object& made = world().instantiate(t, parent);
        juese_xze* button = made.get_component<juese_xze>();
        if (button != nullptr && button->juese_leixing == num) button->zhixing();
    }
}

void uimianban::juese_shuxing(std::int32_t num) {
    settings().juese_leixing = num;
    platform::Object& sheet = slot(kSheetLines);
    world().destroy_children(sheet);
    for (platform::Object* child : slot(kCharacterButtons).children())
        if (juese_xze* button = child->get_component<juese_xze>())
            if (button->juese_leixing != num) button->guanbi_biankuang();
    const data::zhuizong& h = hub();
    const data::Table& units = h.tables.guai_shuxing_str;
    for (const auto& line : kSheet) {
        // The sheet shows the difference from the base character, not the raw value: 120 against a
        // base of 100 reads 20.00, and a lower value reads negative. For character 99 itself each
        // difference is 0, so its lines show the grey dash.
        float v = units.real_at(num, line[1]) - units.real_at(kBaseCharacter, line[1]);
        mianban_wenben(h.fanyi_text(line[0]), platform::fixed_text(v, 2), sheet);
    }
}

void uimianban::mianban_wenben(const std::string& str_zuo, const std::string& str_you,
                               platform::Object& weizhi) {
    // The test works on the formatted text, so a difference of 0.001 from juese_shuxing, already
    // rounded to 0.00, shows the dash as well.
    mianban_wenben__(str_zuo, reads_zero(str_you) ? "<color=grey>---</color>" : str_you, weizhi);
}

void uimianban::mianban_wenben__(const std::string& str_zuo, const std::string& str_you,
                                 platform::Object& weizhi) {
    platform::Object& made = world().instantiate(slot(kLineTemplate), weizhi);
    // Makes the line visible even if the template itself is kept inactive.
    made.set_active(true);
    mianban_shuoming* line = made.get_component<mianban_shuoming>();
    if (line == nullptr)
        throw platform::SlotError("uimianban.uiweizhi[2]: no description line component");
    if (platform::Label* l = line->text_zuo.get()) l->set_text(str_zuo);
    if (platform::Label* l = line->text_you.get()) l->set_text(str_you);
}

// ---- Level run -----------------------------------------------------------------------

bool uimianban::jinbi_jianshao(float num) {
    if (num < 0)
        if (shengyin_kongzhi* sound = shengyin_kongzhi::jing.get())
            sound->zidankaishi_shengyin_kongjian(sound->object().position(),
                                                 shengyin_kongzhi::kCoins, kCoinVolume);
    data::shezhi_cundang& record = settings();
    // Spending the exact balance is allowed: with 50 coins, a num of 50 leaves 0 and returns true,
    // while 60 returns false. A num of -20 passes the same test, and the subtraction below raises
    // the balance to 70.
    if (record.jinbishuliang - num < 0) return false;
    record.jinbishuliang -= num;
    text(kCoinText).set_text(platform::grouped_text(record.jinbishuliang));
    return true;
}

void uimianban::jingyan_huoqu(std::int32_t num) {
    guanka_kaishi& l = level();
    if (l.jingyanzhi_paixu.empty())
        throw platform::SlotError("guanka_kaishi.jingyanzhi_paixu: no thresholds");
    // Computed anew at each call because the level can rise in between. The level is clamped to
    // the list: with three thresholds, level 5 uses index 2 and a negative level uses index 0. The
    // empty check above is needed because size() - 1 would wrap around on an empty list.
    auto threshold = [&l]() {
        std::size_t k = std::min(static_cast<std::size_t>(std::max(l.dangqian_dengji, 0)),
                                 l.jingyanzhi_paixu.size() - 1);
        return l.jingyanzhi_paixu[k];
    };
    l.dangqian_jingyanzhi += num;
    // The comparison is strict, so reaching the threshold exactly does not raise the level. With a
    // threshold of 100, 90 points plus 30 make 120: the level rises by one and the experience
    // restarts at 0, without carrying the 20 over.
    if (threshold() < l.dangqian_jingyanzhi) {
        l.dangqian_dengji += 1;
        chuangjian_rouge();
        l.dangqian_jingyanzhi = 0;
    }
    data::xuetiao_shuxing& bar = data::slot_at(jingyantiao, 0, "uimianban", "jingyantiao");
    // After a level-up the threshold is that of the new level, so the bar shows 0 against the next
    // goal.
    bar.xianshi(true, static_cast<float>(l.dangqian_jingyanzhi), static_cast<float>(threshold()));
    text(kLevelText).set_text(std::to_string(l.dangqian_dengji));
}

void uimianban::fuhuo() {
    guanka_kaishi& l = level();
    // The charge is taken before the revive. With two charges left and a talent level of 2, a
    // death leaves the counter at 1/2; with none left, the game ends and the counter is still
    // rewritten.
    if (l.fuhuojihui <= 0) {
        youxi_shibai();
    } else {
        l.fuhuojihui -= 1;
        fuhuo_zhixing();
    }
    text(kReviveText)
        .set_text(std::to_string(l.fuhuojihui) + "/" +
                  std::to_string(TalentEntry::level_at(settings().xixuegui_tianfu, kReviveTalent)));
}

void uimianban::fuhuo_zhixing() {
    data::zhuizong* h = data::zhuizong::jing.get();
    diren_shuxing* player = h != nullptr ? h->play.get() : nullptr;
    if (player == nullptr) return;
    // The death flag and the health are restored before the play panel starts the clock again, so
    // the first running frame already sees a living player.
    player->siwang_bool = false;
    player->dangqian_shengmingzhi = player->yuanshi_shengming;
    zhandou_dakai_int(kPlay);
    world().clock().set_time_scale(1);
}

void uimianban::youxi_shibai() {
    // Saved before the panel opens, so coins gained or spent during the run, which jinbi_jianshao
    // changes in memory only, reach the file even if the player quits from the game-over panel.
    hub().shezhi_cundang_baocun();
    world().clock().set_time_scale(0);
    zhandou_dakai_int(kGameOver);
}

void uimianban::kanguanggao() {
    data::zhuizong* h = data::zhuizong::jing.get();
    // A missing hub and a hub without the component both give null here and end in the same
    // SlotError.
    data::guanggao* ads = h ? h->object().get_component<data::guanggao>() : nullptr;
    if (ads == nullptr)
        throw platform::SlotError("uimianban.kanguanggao: no advert component on the survivor hub");
    ads->ShowRewardedVideo();
}

} // namespace survivor
