// The battle side of the dungeon screen controller: overlays, loading and battle screens, the
// pause and the boss banner, the player's action buttons, the map and the joystick arrows.
#include <string>

#include "combat/guaishuxing.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/xunlu.h"
#include "platform/core/NamedCall.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace data {

namespace {

constexpr int kOverlayRoot = 9;
// The four slots run in sequence because yaogan_tubiao clears them with one loop from the first to
// the last.
constexpr int kArrowUpLeft = 20, kArrowUpRight = 21, kArrowDownRight = 22, kArrowDownLeft = 23;
constexpr float kMapOpenSize = 180, kMapClosedSize = 60;
constexpr float kBannerSeconds = 2;
constexpr float kBattleDelay = 3;

// Overlays are found by child position, so the order of the children under slot 9 has to match the
// Overlay enum.
platform::Object& overlay(const jiemian_kongzhi& screens, int n) {
    platform::Object& root = screens.gezi_at(kOverlayRoot);
    if (n < 0 || static_cast<std::size_t>(n) >= root.child_count())
        throw platform::SlotError("jiemian_kongzhi.gezi[9] '" + root.name() + "': no overlay " +
                                  std::to_string(n) + " (it has " +
                                  std::to_string(root.child_count()) + ")");
    return root.child(static_cast<std::size_t>(n));
}

dungeon::changjing_kaishi& run_controller(const jingtougenzong& hub) {
    dungeon::changjing_kaishi* run = hub.changjing.get();
    if (run == nullptr) throw platform::SlotError("jingtougenzong.changjing: no run controller");
    return *run;
}

} // namespace

// Resuming the clock belongs to overlay 1 alone. The other overlays leave the time scale as it is,
// so a caller that wants the game paused sets it to 0 itself, as ditu_dakai does for the map.
void jiemian_kongzhi::zhandou_qiehuan(int n, bool keep) {
    platform::Object& root = gezi_at(kOverlayRoot);
    // Counting starts at 2, so the battle controls in child 1 keep their state under whichever
    // overlay is opened.
    if (!keep)
        for (std::size_t i = 2; i < root.child_count(); ++i) root.child(i).set_active(false);
    if (n == kControls) world().clock().set_time_scale(1);
    overlay(*this, n).set_active(true);
}

bool jiemian_kongzhi::overlay_shown(int n) const {
    return overlay(*this, n).active_self();
}

void jiemian_kongzhi::loadjiemian() {
    zhuye_qiehuan(kLoading, false);
}

void jiemian_kongzhi::guankajiemian() {
    zhuye_qiehuan(kBattle, false);
    PlayerUnit* player = hub().player.get();
    // No live player is a normal case and ends the call with the battle screen already shown. A
    // missing camera is an error only once there is a player to move it to.
    if (player == nullptr) return;
    dungeon::xunlu* paths = dungeon::xunlu::jing.get();
    if (paths == nullptr || !paths->cine)
        throw platform::SlotError("xunlu.cine: no follow camera to move to the player");
    paths->cine->object().set_position(player->object().position());
}

platform::Routine jiemian_kongzhi::guankajiemian_yanchi() {
    co_await platform::WaitSeconds{kBattleDelay};
    guankajiemian();
}

void jiemian_kongzhi::shop_Pause() {
    const dungeon::changjing_kaishi& run = run_controller(hub());
    // Chapter 2 with sub-level counter 0 reads "2-1". The label is written before the clock stops,
    // so a missing run controller or text slot ends the call with the game still running.
    text_at(18).set_text(std::to_string(run.daguanka) + "-" + std::to_string(run.xiaoguanka + 1));
    zhuye_qiehuan(kPause, true);
    world().clock().set_time_scale(0);
}

// Acts on the clock alone; the pause screen is not hidden here.
void jiemian_kongzhi::jixu_youxi() {
    world().clock().set_time_scale(1);
}

void jiemian_kongzhi::shop_boss() {
    start_routine(boss_banner());
}

platform::Routine jiemian_kongzhi::boss_banner() {
    zhuye_qiehuan(kBoss, true);
    world().clock().set_time_scale(0);
    // The wait has to use real time: the time scale is 0 by now, and a game-time wait would not
    // advance.
    co_await platform::WaitRealSeconds{kBannerSeconds};
    // Tested after the wait, so that an overlay opened during the two seconds counts as well.
    const bool choosing =
        overlay_shown(kRewardChoice) || overlay_shown(kMutationOffer) || overlay_shown(kTaskResult);
    if (!choosing) world().clock().set_time_scale(1);
    // Runs in both cases, because switching to the battle screen without keep is what removes the
    // banner. The choice overlays sit under slot 9, not slot 8, and stay open.
    guankajiemian();
}

// A press is dropped silently when there is no player, when it is not a guaishuxing, or when its
// side value is not 1.
void jiemian_kongzhi::player_command(const char* name) {
    auto* unit = dynamic_cast<combat::guaishuxing*>(hub().player.get());
    if (unit == nullptr || unit->guai_npc_shuxing != 1) return;
    platform::call_named(unit->object(), name, {}, "player button");
}

void jiemian_kongzhi::juese_gongji() {
    player_command("juese_gongji");
}

void jiemian_kongzhi::juese_bozhuo() {
    // The operation's name differs from this method's. It is matched as text at run time, so
    // renaming the operation means changing this string too.
    player_command("bozhuo_kaishi");
}

void jiemian_kongzhi::juese_fangun() {
    player_command("juese_fangun");
}

void jiemian_kongzhi::ditu_dakai(bool open) {
    platform::Camera* map = hub().fucam.get();
    if (map == nullptr) throw platform::SlotError("jingtougenzong.fucam: no map camera");
    if (open) {
        map->orthographic_size = kMapOpenSize;
        zhandou_qiehuan(kMap, false);
        world().clock().set_time_scale(0);
    } else {
        map->orthographic_size = kMapClosedSize;
        zhandou_qiehuan(kControls, false);
        world().clock().set_time_scale(1);
    }
}

// (0.5, 0.5) lights slot 21 alone and (0, 1) lights 20 and 21. At rest, (0, 0) passes all the
// tests and lights all four.
void jiemian_kongzhi::yaogan_tubiao(float x, float y) {
    for (int slot = kArrowUpLeft; slot <= kArrowDownLeft; ++slot) gezi_at(slot).set_active(false);
    if (x >= 0) {
        if (y >= 0) gezi_at(kArrowUpRight).set_active(true);
        if (y <= 0) gezi_at(kArrowDownRight).set_active(true);
    }
    if (x <= 0) {
        if (y >= 0) gezi_at(kArrowUpLeft).set_active(true);
        if (y <= 0) gezi_at(kArrowDownLeft).set_active(true);
    }
}

} // namespace data
