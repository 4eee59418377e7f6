// Clip playing of the dungeon unit: the clip chooser by kind and side, the attack clip player
// with its attack lock, move clips, the player's upper-body clip mask, the end of a clip, the
// combo step and the pounce.
//
// Decisions:
// - Attack, hurt and death clips play on layer 0; the player's moves on layer 1. A clip plays
//   at entry speed x state speed x layer speed, and the lock is clip length x I / the entry's
//   speed, as written: with I = 1 a monster's attack (entry speed 0.5) plays for twice its length
//   and its lock lasts as long.
// - The weapon-set choice by clip name, the weapons' swing clips, the flame cut-off and the roll
//   hitbox belong to systems not built yet; their calls are left out of the clip player and the
//   clip end; so is the room's step of the combo mutation (13), which comes with the level
//   mutations.

#include <stdexcept>
#include <string>

#include "combat/UnitSupport.h"
#include "combat/guaishuxing.h"
#include "data/Extensions.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/World.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace combat {

using data::jingtougenzong;
using platform::ClipEntry;
using platform::Vec3;

namespace {

const ClipEntry& entry_at(const std::vector<ClipEntry>& list, std::size_t i, const char* name,
                          const platform::Object& o) {
    if (i >= list.size())
        throw platform::SlotError("guaishuxing '" + o.name() + "': " + name + " has no entry " +
                                  std::to_string(i));
    return list[i];
}

const ClipEntry& random_of(const std::vector<ClipEntry>& list, const char* name,
                           const platform::Object& o) {
    if (list.empty())
        throw platform::SlotError("guaishuxing '" + o.name() + "': " + name + " is empty");
    const auto n = static_cast<std::int32_t>(list.size());
    std::int32_t i = platform::Random::shared().range(0, n);
    if (i < 0 || i >= n) i = 0;
    return list[static_cast<std::size_t>(i)];
}

} // namespace

const ClipEntry& guaishuxing::donghua_cli(std::int32_t num) {
    const platform::Object& o = object();
    const bool player = guai_npc_shuxing == kSidePlayer;
    if (guai_npc_shuxing != kSideMonster && guai_npc_shuxing != kSidePet && !player)
        return entry_at(donghua_run, 0, "donghua_run", o);
    const auto combo = static_cast<std::size_t>(comb_int < 0 ? 0 : comb_int);
    switch (num) {
    case 2:
        return player ? entry_at(donghua_attack_pounce, combo, "donghua_attack_pounce", o)
                      : random_of(donghua_attack, "donghua_attack", o);
    case 3:
    case 11:
        return entry_at(donghua_die, 0, "donghua_die", o);
    case 4:
        return player ? entry_at(donghua_attack_pounce, combo, "donghua_attack_pounce", o)
                      : random_of(donghua_projectile, "donghua_projectile", o);
    case 5:
        return player ? entry_at(donghua_attack_pounce, combo, "donghua_attack_pounce", o)
                      : random_of(donghua_attack_pounce, "donghua_attack_pounce", o);
    case 7:
        return entry_at(donghua_damage, 0, "donghua_damage", o);
    case 8:
        return entry_at(donghua_idle, 0, "donghua_idle", o);
    case 9:
        return player ? entry_at(donghua_zalei, 0, "donghua_zalei", o)
                      : entry_at(donghua_cast, 0, "donghua_cast", o);
    case 10:
        return player ? entry_at(donghua_walk, 6, "donghua_walk", o)
                      : entry_at(donghua_run, 0, "donghua_run", o);
    case 12:
        return player ? entry_at(donghua_walk, 5, "donghua_walk", o)
                      : entry_at(donghua_run, 0, "donghua_run", o);
    case 13:
        return player ? entry_at(donghua_walk, 4, "donghua_walk", o)
                      : entry_at(donghua_run, 0, "donghua_run", o);
    case 15:
        return player ? entry_at(donghua_cast, 0, "donghua_cast", o)
                      : entry_at(donghua_walk, 0, "donghua_walk", o);
    case 17:
        return player ? entry_at(donghua_run, 2, "donghua_run", o)
                      : entry_at(donghua_walk, 0, "donghua_walk", o);
    default:
        return entry_at(donghua_run, 0, "donghua_run", o);
    }
}

platform::Handle<platform::ClipState> guaishuxing::gongji_donghua(const ClipEntry& donghua,
                                                                  platform::ClipPlayer& ani,
                                                                  std::int32_t yuancheng) {
    (void)yuancheng; // chooses the weapon set's display, which comes with the weapon hooks
    platform::Handle<platform::ClipState> state =
        ani.play(donghua, 0, platform::Fade::fraction(0.25f));
    dangqian_bofangqi = state;
    const float interval = gongsu_shuaxin();
    const float entry_speed = donghua.speed != 0 ? donghua.speed : 1;
    gongji_kaishi_yanchi_time = donghua.length() * interval / entry_speed;
    if (state) state->speed = 1 / interval;
    gongji_kaishi_yanchi_time0 = world().clock().now();
    donghua_setmask(0);
    if (state) {
        platform::Handle<guaishuxing> self = this;
        state->on_end = [self](platform::Handle<platform::ClipState> s) {
            if (self) self->donghuajieshu(s, 0);
        };
    }
    return state;
}

bool guaishuxing::gongji_kaishi() {
    const float since = world().clock().now() - gongji_kaishi_yanchi_time0;
    if (since <= gongji_kaishi_yanchi_time && !siwang_bool) return true;
    if (since > gongji_kaishi_yanchi_time + 1) comb_int = 0;
    return false;
}

void guaishuxing::yidong_donghua(const ClipEntry& donghua, platform::ClipPlayer& ani,
                                 std::int32_t layers) {
    if (fangun_bool || ani.is_playing(layers, donghua)) return;
    ani.play(donghua, layers, platform::Fade::fraction(0.15f));
}

bool guaishuxing::donghua_bool(const std::vector<ClipEntry>& list, platform::ClipPlayer& anim,
                               std::int32_t lay) const {
    (void)list;
    (void)anim;
    (void)lay;
    return false;
}

void guaishuxing::donghua_setmask(std::int32_t num) {
    if (guai_npc_shuxing != kSidePlayer) return;
    platform::ClipPlayer& player = need(bofangqi, object(), "clip player");
    jingtougenzong& h = unit_hub();
    auto mask = [&](std::size_t i) -> const platform::BodyMask& {
        if (i >= h.avatars.size())
            throw platform::SlotError("jingtougenzong: avatars has no entry " + std::to_string(i));
        return h.avatars[i];
    };
    if ((num == 1 || fangun_bool) && gongji_kaishi()) {
        player.set_layer_additive(1, true);
        player.set_layer_mask(1, &mask(0));
    } else if (num == 0) {
        player.set_layer_additive(1, true);
        player.set_layer_mask(1, &mask(1));
    }
}

void guaishuxing::donghuajieshu(platform::Handle<platform::ClipState> state, std::int32_t num) {
    (void)state;
    platform::Object& o = object();
    if (num == 1) {
        const Vec3 p = digui_weizhi();
        fangun_chuanqiang = p;
        const float d = (p - o.position()).length();
        if (d > 0 && rig)
            platform::tween_body_position(world().system<platform::TweenSystem>().tweens(), *rig,
                                          {p.x, p.z}, 0.1f * d);
        fangun_bool = false;
        baoji_chufa(9, nullptr);
    }
    if (guai_npc_shuxing == kSideMonster || guai_npc_shuxing == kSidePet) fangun_bool = false;
    if (bofangqi) {
        bofangqi->set_layer_additive(1, false);
        bofangqi->set_layer_mask(1, nullptr);
    }
    yidong_zhuangtai();
}

void guaishuxing::comb_jiajia() {
    if (guai_npc_shuxing != kSidePlayer) return;
    jingtougenzong& h = unit_hub();
    comb_int += 1;
    if (comb_int >= static_cast<std::int32_t>(donghua_attack_pounce.size())) {
        dungeon::shengcheng_guai* room =
            h.changjing ? h.changjing->dangqian_shengcheng.get() : nullptr;
        if (!room) throw std::runtime_error("guaishuxing: the run controller has no current room");
        if (room->dangqian_renwu == 4) room->renwu_wancheng = false;
        comb_int = 0;
    }
}

void guaishuxing::pounce_gongji() {
    gongji_donghua(donghua_cli(5), need(bofangqi, object(), "clip player"), 1);
    beida(-gongji_huixue, nullptr, Vec3{}, kHitAttackHeal, false);
    comb_jiajia();
}

void guaishuxing::yunshishu() {
    gongji_donghua(donghua_cli(9), need(bofangqi, object(), "clip player"), 2);
}

} // namespace combat
