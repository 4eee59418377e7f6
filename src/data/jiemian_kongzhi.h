#pragma once
// The dungeon screen controller: the menu tabs, the full screens (main, loading, battle,
// pause, settings, defeat, victory, boss banner), the combat overlays over the battle screen
// (battle controls, reward choice, mutation offer, mutation list, map, task result), the pause
// and the boss banner, the player's action buttons, the map and the joystick arrows, and the
// translation and settings-panel operations. It is a singleton kept across scene loads, and
// its start begins the whole dungeon mode. The widgets are scene objects in three indexed
// lists (`gezi`, `text_ui`, `xuetiao`); their indices are the contract with the scene.
//
// Decisions:
// - `gezi` are object handles and `text_ui` label handles, filled by the scene. Every access
//   is checked (SlotAccess.h): a missing slot or an object without the component asked for
//   raises platform::SlotError, which ends the calling operation.
// - The language options sit in `gezi` 57 to 63: the six languages in 58 to 63 and a seventh
//   option in 57 that repeats the language of slot 58 (the untick walks 62 down to 57, the
//   start-up restore 63 down to 58, so every slot from 57 to 63 carries an option).
// - The action buttons reach the player unit through its named operations ("juese_gongji",
//   "bozhuo_kaishi", "juese_fangun"), so a button press behaves exactly as a clip event or a
//   scene binding of the same name would.
// - The boss banner, when its 2 s are over, resumes play only while no choice overlay (reward
//   choice 2, mutation offer 3, task result 6) is shown: an offer opened under the banner keeps
//   the game paused until it is closed.
// - After a level scene has loaded, the loading-screen facility's completion shows the battle
//   screen (`guankajiemian`).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/ui/Label.h"

namespace platform {
struct TypeInfo;
}

namespace data {

class jingtougenzong;
class xuetiao_shuxing;

/// The dungeon screen controller.
class jiemian_kongzhi : public platform::Component {
    PLATFORM_COMPONENT(jiemian_kongzhi)
public:
    /// The live controller.
    static platform::Handle<jiemian_kongzhi> jing;

    /// Screens, children of `gezi` 8.
    enum Screen { kMainMenu = 1, kLoading, kBattle, kPause, kSettings, kDefeat, kVictory, kBoss };
    /// Overlays, children of `gezi` 9.
    enum Overlay { kControls = 1, kRewardChoice, kMutationOffer, kMutationList, kMap, kTaskResult };

    /// Widget slots (scene).
    std::vector<platform::Handle<platform::Object>> gezi;
    /// Text templates of the reward cards: 0 attribute row, 1 heading, 2 explanation (scene).
    std::vector<platform::Handle<platform::Object>> yuzhiti;
    /// The on-screen joystick (scene); no operation reads it.
    platform::Handle<platform::OnScreenJoystick> joy;
    /// Coin price of the n-th reroll in a room.
    std::vector<std::int32_t> jinbi_koujian = {1, 5, 10, 20, 30, 40, 50, 50, 50, 50};
    /// Rerolls made in this room: the index into `jinbi_koujian`.
    std::int32_t shuaxin_jiangli_int = 0;
    /// Text slots (scene).
    std::vector<platform::Handle<platform::Label>> text_ui;
    /// Bar widgets (scene).
    std::vector<platform::Handle<xuetiao_shuxing>> xuetiao;

    void reflect(platform::Visitor& v) override;
    /// Becomes `jing` and is kept across scene loads; a later copy destroys its own object.
    void on_created() override;
    /// The start of the dungeon mode: the hub's start-up, the stored language, tab 0, the
    /// reroll price labels, start-up toggles 66 and 67 shown and 65 hidden.
    void start() override;

    /// Hides the tick of the language options in `gezi` 62 down to 57.
    void fanyi_quxiaogou();
    /// Start-up restore: for `gezi` 63 down to 58, unticks the option and chooses it when its
    /// language is the stored one.
    void fanyi_dagouquxiao();
    /// Writes the fixed labels of the dungeon screens from the current translation table.
    void fanyi_peibiao();
    /// The settings panel's save button: saves the dungeon settings record.
    void shezhi_cundang();

    // ---- Screen switching and the settings panel (jiemian_kongzhi_screens.cpp) ----------
    /// Menu tab n: hides tabs 1 and up of slot 0, shows tab n and tab 0; the hero view closes.
    void zhuye(int n);
    /// Screen n: unless `keep`, hides screens 1 and up of slot 8; shows screen n and the last
    /// child of slot 8.
    void zhuye_qiehuan(int n, bool keep);
    /// Hero view: open raises the map follow camera to priority 20 and hides tab 0 and slot 1;
    /// closed lowers it to 1.
    void hero_dakai(bool open);
    /// Back to the main menu: the live player goes, screen 1 and tab 0 show, and the main follow
    /// camera moves to the map follow camera.
    void zhujiemian();
    /// Fills the settings panel: the auto-attack marks (slots 42, 43), the music and effect
    /// bars (slots 44, 45) and, in build kind 2, slot 68 hidden.
    void shezhi_chushihua();
    // ---- end of screen switching ------------------------------------------------------

    // ---- Battle screens, pause, banner, buttons and map (jiemian_kongzhi_battle.cpp) --
    /// Overlay n: unless `keep`, hides overlays 2 and up of slot 9; overlay 1 resumes play
    /// (time scale 1); shows overlay n.
    void zhandou_qiehuan(int n, bool keep);
    /// The loading screen.
    void loadjiemian();
    /// The battle screen; the main follow camera moves to the live player.
    void guankajiemian();
    /// Routine: the battle screen after 3 s of game time (nothing starts it).
    platform::Routine guankajiemian_yanchi();
    /// Pause: the level label "chapter-sublevel" (sub-level counted from 1), the pause screen
    /// over the others, time scale 0.
    void shop_Pause();
    /// The resume button: time scale 1.
    void jixu_youxi();
    /// The boss banner: screen 8 over the others for 2 s of real time with the game paused,
    /// then the battle screen.
    void shop_boss();
    /// The attack button (a live player on the player side only).
    void juese_gongji();
    /// The capture button (a live player on the player side only).
    void juese_bozhuo();
    /// The roll button (a live player on the player side only).
    void juese_fangun();
    /// Map on: map camera size 180, overlay 5, paused. Off: size 60, overlay 1, time scale 1.
    void ditu_dakai(bool open);
    /// Joystick arrows 20 to 23 by the quadrant of (x, y); on an axis both neighbours show.
    void yaogan_tubiao(float x, float y);
    /// True while overlay n of slot 9 is shown.
    bool overlay_shown(int n) const;
    // ---- end of battle screens ------------------------------------------------------------

    // ---- Level list and level flow (jiemian_kongzhi_levels.cpp) --------------------------
    /// Level tab with its list.
    void shop_guanka();
    /// Builds the level list: cells 1 to 8 copied from `gezi` 4 under `gezi` 3, open below the
    /// number of run records, with the stars of their records; the level panel closes.
    void guanka_xze_chushi();
    /// Level panel (`gezi` 2) on or off.
    void guanka_xze_mianban(bool show);
    /// Stars of a star score: 3 above 9, 2 from 6 to 9, 1 from 1 to 5, else 0.
    static int star_geshu_num(int s);
    /// New game: level 1, continue level 1, three revives; the hero tab and view open.
    void guanka_kaishiyouxi();
    /// Continue: the continue level becomes current; level 1 opens the hero view instead of
    /// loading.
    void guanka_jixu();
    /// Starts the current level: hero view closed, battle controls, loading screen, the run
    /// record made, and the scene "rouge" + level loaded (its completion shows the battle
    /// screen).
    void guanka_queding();
    /// Victory: the reward text, the victory screen over the others with the game paused, then
    /// the run record and the settings saved.
    void youxi_shengli();
    /// Takes the victory reward and goes on to the next level.
    void shengli_danbeijiangli();
    /// Next level: the level number goes up (after 16 back to 1, unlocking character 16; from
    /// 5 on character 15), then the level begins.
    void guanka_xiayiguan();
    /// Defeat: the defeat screen over the others with the game paused, the continue level back
    /// to 1 and saved, the defeat text with the revives left.
    void youxi_shibai();
    /// Full revive for 200 coins (nothing when they cannot be spent).
    void manxue_fuhuo();
    /// Free revive at half health one second later.
    void banxue_fuhuo();
    /// Victory reward of the current chapter and sub-level: 100 + 20 x chapter + 10 x sub-level.
    int shengli_jiangli() const;
    /// Unlocks character kind k: its entry of the character list (made with the defaults when
    /// the list is shorter) becomes open, and the settings are saved.
    void juese_jiesuo(int k);
    // ---- end of level flow ----------------------------------------------------------------
    // ---- Reward draw, rerolls and room-task texts (jiemian_kongzhi_rewards.cpp) ------------
    /// The reward pool for the run's active mutations (a new list each call).
    std::vector<std::int32_t> ints__() const;
    /// Reward choice: paused, overlay 2, three rewards drawn onto cards 15 to 17.
    void rouge_shengcheng();
    /// Task result: paused, overlay 6, the extra card 71 shown and filled when the room's task
    /// was met, the fixed card 70 with reward 706.
    void renwu_jiemian();
    /// Reroll of the reward choice for the current price.
    void shuaxin_jiangli_rouge();
    /// Reroll of the task result for the current price.
    void shuaxin_jiangli_renwu();
    /// Back to the first reroll price.
    void chongzhi_shuaxin_jiage();
    /// Writes "-" and the current reroll price into the price labels (`text_ui` 56, 57, 71).
    void jinbi_koujian_jianshao();
    /// The translation row that names attribute i of value v on a card.
    static int rougeshuxing_str(int i, float v);
    /// Floating counter text "label:n" under `gezi` 47, fading out and gone after 4.5 s.
    void chongfeng_wenben(int i, int n);
    /// The room task's text ("name--description") in `gezi` 69.
    void renwu_wenben(int task);
    /// The translation row of room task `task`.
    static int renwu_shuxing(int task);
    /// Colours the room task's text: the hub's colour 8 when met, 7 otherwise.
    void renwu_shibai(bool success);
    // ---- end of rewards -------------------------------------------------------------------

    /// Widget slot `index`; SlotError when missing.
    platform::Object& gezi_at(int index) const;
    /// Text slot `index`; SlotError when missing.
    platform::Label& text_at(int index) const;

private:
    jingtougenzong& hub() const;
    // The banner's real-time wait and its end.
    platform::Routine boss_banner();
    // Spends the current reroll price; on success the index climbs (at most to 7) and true.
    bool pay_reroll();
    // Draws `count` rewards for this level's run with the engine's shared random source.
    std::vector<std::int32_t> draw(int count) const;
    // Calls the live player's operation `name` when the player is on the player side.
    void player_command(const char* name);
    // The revives' shared steps: the continue level, one revive fewer, a new player at the
    // last death position. Returns the new player's object.
    platform::Object* revive_player();
};

/// Registers the screen controller's operations that the scene binds (buttons, the joystick).
void register_screen_operations(platform::TypeInfo& type);

} // namespace data
