#pragma once
// The survivor screens: one singleton carrying the menu (pages, level list, characters and
// their sheet, talents, settings) and the in-level screens (experience bar, counters, the combat
// panels of level-up offers, new items, game over and settings). Pages open and close by
// playing the open or close clip on their animator; every combat panel but 0 stops the game
// and hides the level's on-screen controls. It also keeps the coin counter, the experience and
// level-up trigger, the revive and game-over flow, the language switch and the level-up offers
// (uimianban_rouge.cpp).
//
// Decisions:
// - Every list access is checked: a missing page, slot, text, template or clip raises
//   platform::SlotError and ends the calling operation (nothing reads outside a list).
// - A clip is played by its name: the open and close clips of `AnimationClips` are clip files
//   whose names are the animator states of every page.
// - Coins gained play the coin sound only when the sound object is live; the gain itself never
//   depends on it.
// - From player level 198 on, experience is measured against the last threshold (39,600).
// - `fuhuo_zhixing` does nothing when the hub has no live player (a late advert completion).
// - An offer draw whose candidates repeat an id stops redrawing once every distinct candidate is
//   picked, and repeats picks from there (four cards always come).
// - Taking a buff offer that replaces another reverts the replaced buff's listed copy on the
//   player's holder (nothing when none is listed), so the old entry cannot be reverted twice.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace data {
class zhuizong;
class xuetiao_shuxing;
struct shezhi_cundang;
} // namespace data

namespace survivor {

class diren_shuxing;
class guanka_kaishi;
struct mofa_shuju;

/// The survivor screens.
class uimianban : public platform::Component {
    PLATFORM_COMPONENT(uimianban)
public:
    /// Combat panels.
    static constexpr int kPlay = 0, kLevelUp = 1, kNewItem = 3, kGameOver = 4, kSettings = 5;
    /// Screen texts written by code.
    static constexpr int kRerollText = 4, kLevelText = 7, kKillText = 10, kCountdownText = 11,
                         kReviveText = 14, kAliveText = 15, kCoinText = 16;
    /// Screen slots.
    static constexpr int kSheetLines = 0, kCharacterButtons = 1, kLineTemplate = 2,
                         kLevelEntries = 5, kChosenLevel = 6, kCards = 7, kCardTemplate = 8,
                         kItemCard = 9, kSpellIcons = 10, kPassiveIcons = 11, kTalentButtons = 12,
                         kTalentTemplate = 13;
    /// Talent entries holding the revive and the reroll charges.
    static constexpr int kReviveTalent = 23, kRerollTalent = 24;

    /// The live screens.
    static platform::Handle<uimianban> jing;

    /// Menu pages; main pages (0 menu, 1 level); settings pages (0 closed, 1 open); combat panels.
    std::vector<platform::Handle<platform::Animator>> animators, zhuye, shezhi_donghua,
        zhandou_donghua;
    /// 0 the open clip, 1 the close clip.
    std::vector<platform::AssetRef> AnimationClips;
    /// Screen texts.
    std::vector<platform::Handle<platform::Label>> textgui;
    /// Screen slots.
    std::vector<platform::Handle<platform::Object>> uiweizhi;
    /// Character button templates (the first four are used).
    std::vector<platform::Handle<platform::Object>> playeryuzhiti_ui;
    /// Entry 0: the experience bar.
    std::vector<platform::Handle<data::xuetiao_shuxing>> jingyantiao;
    std::int32_t dangqian_yemian_dakai_int = 0;
    std::int32_t dangqian_shezhiyemian_dakai_int = 0;
    std::int32_t dangqian_zhandou_dakai_int = 0;
    std::int32_t dangqian_shezhi_dakai_int = 1;
    std::int32_t dangqian_zhuye_dakai_int = 1;
    /// The volume slider.
    platform::Handle<platform::Slider> sli_shengyin;

    void reflect(platform::Visitor& v) override;
    /// Registers as `jing` or destroys its own object.
    void on_created() override;
    /// Hides screen slots 14 and 15.
    void start() override;

    // Pages and time.
    /// Switches the main page (0 menu, 1 level); nothing when `num` is open.
    void zhuye_dakai_int(std::int32_t num);
    /// Switches the menu page.
    void yemian_dakai_int(std::int32_t num);
    /// Switches the settings page, opens combat panel 5 (1) or 0 (0) and saves the settings.
    void shezhi_dakai_int(std::int32_t num);
    /// Switches the combat panel; the game stops for every panel but 0.
    void zhandou_dakai_int(std::int32_t num);
    /// Time scale 0.
    void youxi_zanting();
    void siwangzanting();
    /// Time scale 1.
    void youxi_jixu();
    /// The volume slider's handler: stores its value in the settings record.
    void shengyin_daxiao();

    // Menu.
    /// The menu start: loads "kong_changjing", opens the menu and builds the lists.
    void chushihua();
    /// Switches the language (0 to 2), relabels the screens (the talent buttons' stat lines
    /// too) and selects level 0.
    void fanyi_int(std::int32_t num);
    /// Rebuilds the level list and selects level `num` when it is open.
    void guanka_shuxing(std::int32_t num);
    /// Chooses level `num`.
    void guanka_shuxing_(std::int32_t num);
    /// Loads the chosen level's scene and opens main page 1.
    void guank_queding();
    /// Leaves the level for the menu: saves the settings record, loads "kong_changjing", opens
    /// main page 0 with the level list rebuilt and closes the combat panel (time scale 1).
    void fanhui_caidan();
    /// Rebuilds the character buttons and chooses the one of kind `num`.
    void juese_kuang(std::int32_t num);
    /// Chooses character `num` and shows its sheet.
    void juese_shuxing(std::int32_t num);
    /// A description line under `weizhi`; a right text that reads as 0 shows a grey dash.
    void mianban_wenben(const std::string& str_zuo, const std::string& str_you,
                        platform::Object& weizhi);
    /// A description line under `weizhi` with the right text as given.
    void mianban_wenben__(const std::string& str_zuo, const std::string& str_you,
                          platform::Object& weizhi);

    // Level run.
    /// Spends `num` coins (a negative amount gains); false, changing nothing, when short.
    bool jinbi_jianshao(float num);
    /// Adds experience; one call raises at most one player level.
    void jingyan_huoqu(std::int32_t num);
    /// The player has died: spends a revive charge or ends the game.
    void fuhuo();
    /// Revives the player at full base health and resumes the game.
    void fuhuo_zhixing();
    /// Game over: saves the settings and opens the game-over panel.
    void youxi_shibai();
    /// Asks the advert component on the survivor hub's object for a rewarded video.
    void kanguanggao();

    // Level-up offers (uimianban_rouge.cpp).
    /// Fills the spell and passive pools.
    void rouge_shengcheng();
    /// Builds the level-up offer (up to four cards); nothing when there is no candidate.
    void chuangjian_rouge();
    /// Replaces the offer by the three follow-ups of top-tier record `mofashuju`.
    void chuanjian_rouge_zuigaoji(const mofa_shuju& mofashuju);
    /// Takes offer `num`.
    void rouge_zhixing(std::int32_t num);
    /// Offers one item of the elite pool 711 to 723 (`num` is not used).
    void chuangjian_xinwupin(std::int32_t num);
    /// Takes altar or item offer `num`.
    void jitan_zhixing(std::int32_t num);
    /// Opens combat panel 0 and starts the player's altar countdown for altar type `num`.
    void xinwupin_zhixing(std::int32_t num);
    /// Rerolls the offer while two or more reroll charges remain.
    void shuaxin_rouge();
    /// Whether upgrade `u` is eligible (its prerequisite taken, or none).
    bool qianzhi_jiance(std::int32_t u) const;

    /// Screen slot `index`; SlotError when missing.
    platform::Object& slot(int index) const;
    /// Screen text `index`; SlotError when missing.
    platform::Label& text(int index) const;

private:
    void play(const std::vector<platform::Handle<platform::Animator>>& pages, const char* list,
              int page, int clip) const;
    static data::zhuizong& hub();
    static data::shezhi_cundang& settings();
    static guanka_kaishi& level();
    std::shared_ptr<mofa_shuju> record(std::int32_t id, bool with_player) const;
    void revert_replaced(diren_shuxing& player, std::int32_t id);
    void add_card(platform::Object& parent, std::int32_t id) const;
};

} // namespace survivor
