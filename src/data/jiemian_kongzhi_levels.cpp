// Level selection and level flow of the dungeon screen controller: the level list, new game,
// continue and level start, victory with its reward and the next level, defeat and the two
// revives, and the character unlock that the next level grants.
#include <string>

#include "combat/guaishuxing.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/xin_guanka_xze.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace data {

namespace {

constexpr int kLevelPanel = 2, kCellContainer = 3, kCellTemplate = 4;
constexpr int kLevelTab = 8, kHeroTab = 7;
// Half of the sixteen levels get a cell. Levels 9 to 16 are reached through guanka_xiayiguan or
// the continue level.
constexpr int kListedLevels = 8;
constexpr int kLastLevel = 16;
constexpr int kFirstUnlockLevel = 4;
constexpr int kFinalCharacter = 16, kLevelCharacter = 15;
constexpr int kNewGameRevives = 3;
constexpr std::int32_t kFullRevivePrice = 200;
constexpr int kVictoryText = 22, kDefeatText = 24;
constexpr int kDefeatRow = 342;
// Entry 0 of the character list is kind 9, so kinds 15 and 16 are entries 6 and 7. The first three
// entries, kinds 9 to 11, are made open.
constexpr int kFirstCharacterKind = 9, kOpenByDefault = 3;
constexpr const char* kLevelScenePrefix = "rouge";

dungeon::changjing_kaishi& run_controller(const jingtougenzong& hub) {
    dungeon::changjing_kaishi* run = hub.changjing.get();
    if (run == nullptr) throw platform::SlotError("jingtougenzong.changjing: no run controller");
    return *run;
}

} // namespace

void jiemian_kongzhi::shop_guanka() {
    zhuye(kLevelTab);
    guanka_xze_chushi();
}

void jiemian_kongzhi::guanka_xze_chushi() {
    platform::Object& container = gezi_at(kCellContainer);
    const platform::Object& cell_template = gezi_at(kCellTemplate);
    // The old cells go first; otherwise each opening of the tab would add eight more beside them.
    world().destroy_children(container);
    jingtougenzong& h = hub();
    for (int level = 1; level <= kListedLevels; ++level) {
        platform::Object& copy = world().instantiate(cell_template, container);
        auto* cell = copy.get_component<dungeon::xin_guanka_xze>();
        if (cell == nullptr)
            throw platform::SlotError("jiemian_kongzhi.gezi[4] '" + cell_template.name() +
                                      "': no level cell (xin_guanka_xze)");
        cell->guanka_int = level;
        // Records are indexed by level number, so a list of size 4 opens levels 1 to 3. Entry 0
        // has no cell.
        const bool open = level < static_cast<int>(h.guanka_cundang.size());
        // The record is read for an open cell only, since a locked level has no entry in the list.
        // The star score is the record's shengyu_shengming.
        const int stars = open ? star_geshu_num(h.cundang_at(level).shengyu_shengming) : 0;
        cell->xin_guanka_chushihua(
            open ? dungeon::xin_guanka_xze::kOpen : dungeon::xin_guanka_xze::kLocked, stars);
    }
    guanka_xze_mianban(false);
}

void jiemian_kongzhi::guanka_xze_mianban(bool show) {
    gezi_at(kLevelPanel).set_active(show);
}

int jiemian_kongzhi::star_geshu_num(int s) {
    return xingji_shu(s);
}

// Sets up the settings record without loading a level; loading is left to guanka_queding.
void jiemian_kongzhi::guanka_kaishiyouxi() {
    data::shezhi_cundang& s = hub().settings();
    s.guanka_int = 1;
    s.cundang_guanka = 1;
    s.fuhuo_cishu = kNewGameRevives;
    zhuye(kHeroTab);
    hero_dakai(true);
}

// Continue level 5 loads "rouge5" at once. Level 1 is also what youxi_shibai stores, so continuing
// after a defeat without a revive leads to the hero view.
void jiemian_kongzhi::guanka_jixu() {
    data::shezhi_cundang& s = hub().settings();
    s.guanka_int = s.cundang_guanka;
    if (s.guanka_int != 1) {
        guanka_queding();
        return;
    }
    zhuye(kHeroTab);
    hero_dakai(true);
}

void jiemian_kongzhi::guanka_queding() {
    hero_dakai(false);
    // Besides showing the controls, this sets the time scale back to 1, which ends the pause that
    // youxi_shengli made before the next level was chosen.
    zhandou_qiehuan(kControls, false);
    loadjiemian();
    jingtougenzong& h = hub();
    const int level = h.settings().guanka_int;
    // The record has to exist before play starts, because the reward draw looks it up by the
    // current level number.
    h.cundang_queren(level);
    run_controller(h).guanka_guai();
    world().system<platform::SceneLoader>().load(world(), kLevelScenePrefix + std::to_string(level),
                                                 [](platform::World&, const std::string&) {
                                                     // The callback captures nothing and looks the
                                                     // controller up when the load completes, so a
                                                     // controller destroyed in the meantime is skipped.
                                                     if (jiemian_kongzhi* screens = jing.get())
                                                         screens->guankajiemian();
                                                 });
}

// Chapter 2 with sub-level counter 3 gives 100 + 40 + 30 = 170. The sum is worked out once for the
// victory label and again for the payment, so the two agree as long as the run's counters stay
// unchanged between them.
int jiemian_kongzhi::shengli_jiangli() const {
    const dungeon::changjing_kaishi& run = run_controller(hub());
    return 100 + 20 * run.daguanka + 10 * run.xiaoguanka;
}

void jiemian_kongzhi::youxi_shengli() {
    text_at(kVictoryText).set_text(std::to_string(shengli_jiangli()));
    world().clock().set_time_scale(0);
    zhuye_qiehuan(kVictory, true);
    hub().cundang_baocun();
}

void jiemian_kongzhi::shengli_danbeijiangli() {
    // A negative price adds coins: a reward of 170 is passed as -170.
    hub().jinbi_jianshao(-shengli_jiangli());
    guanka_xiayiguan();
}

// Going from 4 to 5 is the first step that unlocks character 15, and each later step up to 16
// unlocks it again. Going from 16 to 17 takes the first branch instead, unlocks character 16 and
// wraps to level 1.
void jiemian_kongzhi::guanka_xiayiguan() {
    data::shezhi_cundang& s = hub().settings();
    s.guanka_int += 1;
    if (s.guanka_int > kLastLevel) {
        juese_jiesuo(kFinalCharacter);
        s.guanka_int = 1;
    } else if (s.guanka_int > kFirstUnlockLevel) {
        juese_jiesuo(kLevelCharacter);
    }
    guanka_queding();
}

void jiemian_kongzhi::youxi_shibai() {
    world().clock().set_time_scale(0);
    zhuye_qiehuan(kDefeat, true);
    jingtougenzong& h = hub();
    // Reset and saved as soon as the defeat shows, so leaving the game at this screen gives up the
    // run. A revive puts the level back.
    h.settings().cundang_guanka = 1;
    h.shezhi_cundang_baocun();
    text_at(kDefeatText)
        .set_text(h.fanyi_text(kDefeatRow) + std::to_string(h.settings().fuhuo_cishu));
}

// Undoes the reset of the continue level made by youxi_shibai. Nothing is saved here; both callers
// save the settings after the new player exists.
platform::Object* jiemian_kongzhi::revive_player() {
    jingtougenzong& h = hub();
    data::shezhi_cundang& s = h.settings();
    s.cundang_guanka = s.guanka_int;
    s.fuhuo_cishu -= 1;
    dungeon::changjing_kaishi& run = run_controller(h);
    return &run.chuangjian_juese(run.dangqian_siwangweizhi);
}

void jiemian_kongzhi::manxue_fuhuo() {
    // Payment comes first, so a refusal leaves the revive count, the continue level and the defeat
    // screen untouched.
    if (!hub().jinbi_jianshao(kFullRevivePrice)) return;
    revive_player();
    guankajiemian();
    hub().shezhi_cundang_baocun();
}

// Costs no coins but uses up one revive, just as the paid one does.
void jiemian_kongzhi::banxue_fuhuo() {
    platform::Object* player = revive_player();
    // The half-health routine runs on the new player itself, so it ends with that player.
    if (auto* unit = player != nullptr ? player->get_component<combat::guaishuxing>() : nullptr)
        unit->start_routine(unit->shengmingkoujian());
    guankajiemian();
    hub().shezhi_cundang_baocun();
}

void jiemian_kongzhi::juese_jiesuo(int k) {
    data::shezhi_cundang& s = hub().settings();
    const int index = k - kFirstCharacterKind;
    if (index < 0)
        throw platform::SlotError("jiemian_kongzhi.juese_jiesuo: no character entry for kind " +
                                  std::to_string(k));
    // Pads the list up to and including the wanted entry. With an empty list and kind 15, entries
    // 0 to 6 are made, 0 to 2 open and 3 to 6 closed, and entry 6 is then replaced by an open one.
    // A list that is long enough skips the loop.
    for (int i = static_cast<int>(s.juese_str.size()); i <= index; ++i)
        s.juese_str.push_back(juese_tiaomu(i, i < kOpenByDefault));
    s.juese_str[static_cast<std::size_t>(index)] = juese_tiaomu(index, true);
    hub().shezhi_cundang_baocun();
}

} // namespace data
