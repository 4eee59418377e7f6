// Attacks of the dungeon unit driven by clip events: the player's attack command, the attack
// starts, and the receivers that the attack clips' events call (melee swings, ranged releases,
// pounces, jumps, smashes, spins, melee and body shots), with the shot records they build and
// the launch request they hand the hub's dispatch.
//
// Decisions:
// - A receiver at a combo step beyond the per-step lists fires no step shot.
// - The area hits of pounces, jumps and smashes deal `dangqian_shanghai` on the unit's side.
// - The bow's draw and loose belong to the weapon's bow, which is not built yet: the clips'
//   "gongjian_kaishi" and "gongjian_jieshu" events find no receiver and do nothing.

#include <cmath>

#include "combat/LaunchRequest.h"
#include "combat/UnitSupport.h"
#include "combat/guai_gongji_wuqi.h"
#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Collider3D.h"

namespace combat {

using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

namespace {

/// Skill row of the spin's shot records.
constexpr std::int32_t kSpinRow = 98;
/// Attack template of the spin's warned shot.
constexpr std::int32_t kSpinTemplate = 53;
/// Lock of a spin, seconds.
constexpr float kSpinLock = 4;

} // namespace

// Seconds between two attacks: the base interval divided by the speed factor. The factor is
// floored at 0.2, so zero or negative values neither divide by zero nor stretch the wait beyond
// five times the base; a base of 1 at factor 0.5 gives 2 seconds.
float guaishuxing::gongsu_shuaxin() const {
    return gongji_sudu_jiance / (gongjisudu_baifenbi > 0.2f ? gongjisudu_baifenbi : 0.2f);
}

void guaishuxing::juese_gongji() {
    const float now = world().clock().now();
    // The elapsed time must exceed the interval strictly, and a running attack lock refuses the
    // command. The time stamp is the one that chase and choose_attack also use, so manual and
    // automatic attacks share one cooldown.
    if (!(now - gongji_sudu_jiance0 > gongsu_shuaxin()) || gongji_kaishi()) return;
    gongji_sudu_jiance0 = now;
    if (guai_yuancheng_jinzhan_leixing != 0)
        yuancheng_gongji();
    else
        jinzhan_gongji();
}

// Neither this nor yuancheng_gongji tests or stamps the cooldown; each caller has to do both
// around the call.
void guaishuxing::jinzhan_gongji() {
    if (guai_npc_shuxing == kSideMonster || guai_npc_shuxing == kSidePet)
        unit_hub().guaikaishi_shengyin_kongjian(object().position(), guai_leixing);
    gongji_donghua(donghua_cli(2), need(bofangqi, object(), "clip player"), 0);
    // Healing goes through beida as negative damage: a gongji_huixue of 5 arrives as -5, marked
    // kHitAttackHeal and without an attacker.
    beida(-gongji_huixue, nullptr, Vec3{}, kHitAttackHeal, false);
    comb_jiajia();
}

void guaishuxing::yuancheng_gongji() {
    gongji_donghua(donghua_cli(4), need(bofangqi, object(), "clip player"), 2);
    beida(-gongji_huixue, nullptr, Vec3{}, kHitAttackHeal, false);
    comb_jiajia();
}

// Keeps x and z and replaces only the height, taken from the collider's object or, with null, from
// this unit's body centre. Shots given start and aim through it with null fly level.
Vec3 guaishuxing::gaoduyizhihua(Vec3 v, const platform::Collider3D* c) const {
    const float y = c ? c->object().position().y : body_centre().y;
    return {v.x, y, v.z};
}

// Undoes what the pounce and jump receivers set. can_move has to be restored here because update
// does not restore it while the attack lock holds, and the velocity is zeroed so that the body
// does not slide on.
void guaishuxing::chongzhi_aipath() {
    pounce = Vec3{};
    if (aipath) {
        aipath->settings().can_move = true;
        aipath->settings().rotate = true;
    }
    if (rig) rig->set_velocity({0, 0});
    chongfeng_jiasudu = 1;
}

// Starts a swing: the list is emptied before the weapons are switched on, so no entry of the
// previous swing carries over. gongji_chongzhi_jieshu is the counterpart that switches them off.
void guaishuxing::chongzhi_mubiao() {
    beigongji_mubiao.clear();
    for (auto& w : wuqilinshi)
        if (w) w->cap_kaiqi(true);
}

void guaishuxing::gongji_chongzhi_jieshu() {
    for (auto& w : wuqilinshi)
        if (w) w->cap_kaiqi(false);
    chongzhi_aipath();
}

// Combines the step's own list with buff row b. A step past the end of buff_Shujus contributes an
// empty base instead of reading out of range, so only row b is added.
BuffList guaishuxing::step_buffs(std::size_t s, std::int32_t b) const {
    jingtougenzong& h = unit_hub();
    const BuffList base = s < buff_Shujus.size() ? buff_Shujus[s] : BuffList{};
    return h.buffshuju_qun(base, h.buff_fuzhi_num(b, {}));
}

BuffRef guaishuxing::step_type(std::size_t s, std::int32_t t) const {
    jingtougenzong& h = unit_hub();
    const BuffList base = s < buff_Shujus_yidong.size() ? buff_Shujus_yidong[s] : BuffList{};
    return h.buff_shuju_xiangjia(h.buffshuju_qun(base, h.buff_fuzhi_num(t, {})), false);
}

// Fills the fields shared by the unit's shots; callers override what differs, as the spin does.
// Without a target beigongji_danwei keeps its default, and the shot has only the aim point to go
// by.
LaunchRequest guaishuxing::launch_request(const platform::Handle<Object>& yuzhiti, Vec3 origin,
                                          Vec3 aim, const BuffList& buffs,
                                          const BuffRef& type) const {
    LaunchRequest r;
    r.yuzhiti = yuzhiti;
    r.chusheng_weizhi = origin;
    r.zidanshanghai = dangqian_shanghai;
    r.layer = wuqi_lay;
    // The request takes a mutable pointer to the shooter while this method is const, hence the
    // cast.
    r.gongji_danwei = const_cast<Object*>(&object());
    if (mubiao_tra) r.beigongji_danwei = &mubiao_tra->object();
    r.beigongji_danwei_v3 = aim;
    r.buffshuju = buffs;
    r.zidan_leixing = type;
    r.yuanshi_jiasudu = yuanshi_jiasudu;
    return r;
}

void guaishuxing::area_hit(float radius, Vec3 centre, std::int32_t effect) {
    unit_hub().fanwei_shanghai(radius, dangqian_shanghai, centre, guai_npc_shuxing, effect);
}

void guaishuxing::_gongji_kaishi() {
    // Scales the clip to the attack interval: an interval of 0.5 seconds gives speed 2, so a
    // one-second clip ends just as the next attack becomes possible.
    if (dangqian_bofangqi) dangqian_bofangqi->speed = 1 / gongsu_shuaxin();
    chongzhi_mubiao();
}

void guaishuxing::_gongji_jieshu() {
    gongji_chongzhi_jieshu();
}

// Returns the clip to normal speed, which _gongji_kaishi had tied to the attack interval, and
// stores the forward direction once, so later turning does not change it. update leaves can_move
// off only while the attack lock holds.
void guaishuxing::_Pounce_zhong() {
    if (dangqian_bofangqi) dangqian_bofangqi->speed = 1;
    pounce = object().forward();
    if (aipath) aipath->settings().can_move = false;
    chongfeng_jiasudu = 9;
}

void guaishuxing::_Pounce_jieshu() {
    const float e = cap_fangxiang();
    const Object& o = object();
    // The circle grows with the unit: at an extent of 1 it has radius 2.5 and its centre lies 1
    // ahead, so it also covers the unit's own position.
    area_hit(2.5f * e, o.position() + o.forward() * e, 53);
    chongzhi_aipath();
}

void guaishuxing::_jump_zhong() {
    pounce = object().forward();
    if (aipath) aipath->settings().can_move = false;
    chongfeng_jiasudu = 12;
}

void guaishuxing::_jump_jieshu() {
    const float e = cap_fangxiang();
    const Object& o = object();
    // At an extent of 1 the circle has radius 1 around a point 1.5 ahead, covering 0.5 to 2.5 in
    // front. Unlike the pounce's circle, it leaves out the unit's own centre.
    area_hit(e, o.position() + o.forward() * (e + 0.5f), 53);
    chongzhi_aipath();
}

void guaishuxing::_Smash_kaishi() {
    const float e = cap_fangxiang();
    const Object& o = object();
    // The radius stays at 2 whatever the unit's size; only the centre moves outward with the
    // extent.
    area_hit(2, o.position() + o.forward() * (e + 0.5f), 20);
}

void guaishuxing::_spin_kaishi() {
    Object& o = object();
    // Launches the warned shot only when the current clip state differs from the one remembered by
    // the last call, so repeated events of the same state do not launch it again.
    if (dangqian_bofangqi.get() != dangqian_bofangqi_spin.get()) {
        jingtougenzong& h = unit_hub();
        const auto s = static_cast<std::size_t>(comb_int < 0 ? 0 : comb_int);
        LaunchRequest r = launch_request(
            &h.template_at(h.zidan_yuzhiti, "zidan_yuzhiti", kSpinTemplate), o.position(),
            o.position(), step_buffs(s, kSpinRow), step_type(s, kSpinRow));
        // Replaces the target and velocity that launch_request filled in: the shot is aimed at the
        // unit itself, follows it and inherits no motion.
        r.beigongji_danwei = &o;
        r.gensui = &o;
        r.yuanshi_jiasudu = Vec3{};
        h.lizi_jiguang_zidan_shanghai(r, kWarningCircle);
        gongji_chongzhi_jieshu();
    }
    dangqian_bofangqi_spin = dangqian_bofangqi;
    gongji_kaishi_yanchi_time = kSpinLock;
    // The fast phase begins once a second has passed since gongji_kaishi_yanchi_time0. In update
    // the roll flag gives factor 1.5 under the lock and this adds 0.5, so with yidong_shuaxin at 1
    // the unit moves at twice its base speed.
    if (world().clock().now() - gongji_kaishi_yanchi_time0 >= 1) {
        fangun_bool = true;
        xuanzhuan_gongji1 = 0.5f;
    }
}

void guaishuxing::_spin_zhong() {
    if (world().clock().now() - gongji_kaishi_yanchi_time0 < 1) return;
    // The agent must be allowed to move again here, since update does not re-enable it during the
    // lock.
    chongzhi_aipath();
    if (!mubiao_tra || !aipath) return;
    const Vec3 tc = mubiao_tra->bounds().center;
    Vec3 away = object().position() - tc;
    const float l = away.length();
    away = l > 1e-5f ? away * (1 / l) : Vec3{};
    // The destination lies 4 beyond the target on the far side: a unit at x = 0 with its target at
    // x = 10 heads for x = 14. If both stand on one spot the direction is zero and the target's
    // centre is used. chase sets no destination while locked, so this one stays.
    aipath->set_destination(tc - away * 4);
    // With both distances at zero and exact closing, the agent neither brakes nor stops early and
    // runs through the target.
    aipath->settings().slow_down_distance = 0;
    aipath->settings().end_reached_distance = 0;
    aipath->settings().close_mode = platform::CloseToDestination::ContinueToExactPoint;
}

void guaishuxing::_spin_jieshu() {
    // Both values feed the speed formula in update; left set, they would keep the unit fast after
    // the spin.
    fangun_bool = false;
    xuanzhuan_gongji1 = 0;
    aipath_jinji_shezhi();
}

void guaishuxing::_gongji_yuancheng_kaishi() {
    // While this flag is set, yidong_zhuangtai keeps a locked unit other than the player turned to
    // its target; the release clears it.
    yuancheng_kaishi_ = true;
}

void guaishuxing::_gongji_yuancheng_jieshu() {
    yuancheng_kaishi_ = false;
    jingtougenzong& h = unit_hub();
    const auto s = static_cast<std::size_t>(comb_int < 0 ? 0 : comb_int);
    // Iterates over a copy of the handles, so a launch that changes wuqilinshi cannot invalidate
    // the loop; each handle is still tested before use.
    const std::vector<platform::Handle<guai_gongji_wuqi>> weapons = wuqilinshi;
    for (const auto& w : weapons) {
        if (!w || !w->yuancheng_weizhi) continue;
        const Vec3 muzzle = w->yuancheng_weizhi->position();
        const Vec3 weapon = w->object().position();
        const Vec3 origin = gaoduyizhihua(muzzle, nullptr);
        // Extends the line from weapon to muzzle fivefold: a weapon at x = 0 with its muzzle at x
        // = 1 aims at x = 5.
        const Vec3 aim = gaoduyizhihua(weapon + (muzzle - weapon) * 5, nullptr);
        h.lizi_jiguang_zidan_shanghai(launch_request(
            &h.template_at(h.zidan_yuzhiti, "zidan_yuzhiti", jinzhan_yuzhiti_weizhi), origin, aim,
            step_buffs(s, jinzhan_yuzhiti_buff), step_type(s, jinzhan_yuzhiti_shuxing)));
    }
}

void guaishuxing::melee_shots(std::int32_t hand, bool follow_weapon) {
    const auto s = static_cast<std::size_t>(comb_int < 0 ? 0 : comb_int);
    // Template, type and buff are read from three parallel lists, so the step must exist in all of
    // them; the shortest list sets the limit.
    if (s >= buff_Shujus_yidong_weizhi.size() || s >= buff_Shujus_yidong_shuxing.size() ||
        s >= buff_Shujus_yidong_buff.size())
        return;
    jingtougenzong& h = unit_hub();
    const std::vector<platform::Handle<guai_gongji_wuqi>> weapons = wuqi_quanbu;
    for (const auto& w : weapons) {
        if (!w || w->zhushou_fushou != hand) continue;
        const bool muzzle = static_cast<bool>(w->yuancheng_weizhi);
        const Vec3 origin = muzzle ? w->yuancheng_weizhi->position() : w->object().position();
        // Only the variants that follow the weapon use its forward direction, and only when it has
        // a muzzle; otherwise the shot goes where the unit faces.
        const Vec3 dir = follow_weapon && muzzle ? w->object().forward() : object().forward();
        h.lizi_jiguang_zidan_shanghai(launch_request(
            &h.template_at(h.zidan_yuzhiti, "zidan_yuzhiti", buff_Shujus_yidong_weizhi[s]), origin,
            origin + dir * 5, step_buffs(s, buff_Shujus_yidong_buff[s]),
            step_type(s, buff_Shujus_yidong_shuxing[s])));
    }
}

void guaishuxing::jinzhan_zuoshou() {
    melee_shots(1, false);
}

void guaishuxing::jinzhan_youshou() {
    melee_shots(0, false);
}

void guaishuxing::jinzhan_zuoshou_xuanzhuan() {
    melee_shots(1, true);
}

void guaishuxing::jinzhan_youshou_xuanzhuan() {
    melee_shots(0, true);
}

void guaishuxing::dulongzhuan_zhong() {
    const auto s = static_cast<std::size_t>(comb_int < 0 ? 0 : comb_int);
    if (s >= buff_Shujus_yidong_weizhi.size() || s >= buff_Shujus_yidong_shuxing.size() ||
        s >= buff_Shujus_yidong_buff.size())
        return;
    jingtougenzong& h = unit_hub();
    Object& o = object();
    const Vec3 c = body_centre();
    // Launches a single shot from the body centre instead of one per weapon, then gives whatever
    // was spawned the unit's rotation.
    auto spawned = h.lizi_jiguang_zidan_shanghai(launch_request(
        &h.template_at(h.zidan_yuzhiti, "zidan_yuzhiti", buff_Shujus_yidong_weizhi[s]), c,
        c + o.forward(), step_buffs(s, buff_Shujus_yidong_buff[s]),
        step_type(s, buff_Shujus_yidong_shuxing[s])));
    for (auto& shot : spawned)
        if (shot) shot->set_rotation(o.rotation());
}

// Clip events find their receivers by these strings, so renaming a method must leave its string as
// it is, or the event no longer reaches it.
void guaishuxing::register_operations(platform::TypeInfo& type) {
    type.op("juese_gongji", &guaishuxing::juese_gongji)
        .op("_gongji_kaishi", &guaishuxing::_gongji_kaishi)
        .op("_gongji_jieshu", &guaishuxing::_gongji_jieshu)
        .op("_Pounce_zhong", &guaishuxing::_Pounce_zhong)
        .op("_Pounce_jieshu", &guaishuxing::_Pounce_jieshu)
        .op("_jump_zhong", &guaishuxing::_jump_zhong)
        .op("_jump_jieshu", &guaishuxing::_jump_jieshu)
        .op("_Smash_kaishi", &guaishuxing::_Smash_kaishi)
        .op("_spin_kaishi", &guaishuxing::_spin_kaishi)
        .op("_spin_zhong", &guaishuxing::_spin_zhong)
        .op("_spin_jieshu", &guaishuxing::_spin_jieshu)
        .op("_gongji_yuancheng_kaishi", &guaishuxing::_gongji_yuancheng_kaishi)
        .op("_gongji_yuancheng_jieshu", &guaishuxing::_gongji_yuancheng_jieshu)
        .op("jinzhan_zuoshou", &guaishuxing::jinzhan_zuoshou)
        .op("jinzhan_youshou", &guaishuxing::jinzhan_youshou)
        .op("jinzhan_zuoshou_xuanzhuan", &guaishuxing::jinzhan_zuoshou_xuanzhuan)
        .op("jinzhan_youshou_xuanzhuan", &guaishuxing::jinzhan_youshou_xuanzhuan)
        .op("dulongzhuan_zhong", &guaishuxing::dulongzhuan_zhong);
}

} // namespace combat
