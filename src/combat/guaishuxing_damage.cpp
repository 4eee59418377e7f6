// Damage, healing and death of the dungeon unit: beida, the on-hit lists, guai_siwang, the
// half-health revive, the stun, the shield, the status visuals and the stat setters.
//
// Decisions:
// - Rolls use the engine's shared random source, whole numbers from 1 to 100: a hit is dodged
//   when min(100 x shanbi_lv, 70) > r (so 31 of 100 hits pass at full dodge), critical when
//   min(baoji_gailv, 0.9) x 100 > r.
// - An attacker object that is being destroyed counts as missing.
// - Damage numbers follow the unit, start at its body centre raised by its half height and show
//   the amount cut toward zero; their kind comes from number_kind below.
// - The hurt clip and the death clip play through the attack clip player (a unit without a
//   clip player or without the list plays none). Calls into systems not built yet (the defeat
//   screen, the mutation attacks, the flame end) are left out; everything else runs in the
//   specified order.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "combat/UnitSupport.h"
#include "combat/guaishuxing.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/PathAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Physics3D.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace combat {

using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

namespace {

Vec3 direction_or_zero(Vec3 v) {
    float l = v.length();
    return l <= 1e-5f ? Vec3{} : v * (1.0f / l);
}

/// The run controller; an error naming the hub field when there is none.
dungeon::changjing_kaishi& run_controller() {
    jingtougenzong& h = unit_hub();
    if (!h.changjing) throw std::runtime_error("guaishuxing: the hub has no run controller");
    return *h.changjing;
}

/// The current room; an error when there is none.
dungeon::shengcheng_guai& current_room() {
    dungeon::changjing_kaishi& run = run_controller();
    if (!run.dangqian_shengcheng)
        throw std::runtime_error("guaishuxing: the run controller has no current room");
    return *run.dangqian_shengcheng;
}

/// True while the run controller exists and level mutation `id` is active.
bool mutation_active(std::int32_t id) {
    jingtougenzong& h = unit_hub();
    if (!h.changjing) return false;
    const auto& active = h.changjing->ints_tubian;
    return std::find(active.begin(), active.end(), id) != active.end();
}

/// Level mutation that shares a monster's damage with the player camp around it.
constexpr std::int32_t kSharedDamageMutation = 18;

/// What a damage number shows.
enum class NumberCase { Plain, Critical, Heal };

/// The general template index (and grouping kind) of a number: by case, hit code (up to 4 or
/// above) and the side of the unit hit.
std::int32_t number_kind(NumberCase c, std::int32_t code, std::int32_t side) {
    const bool low = code <= kHitShared;
    const bool monster = side == kSideMonster;
    switch (c) {
    case NumberCase::Plain:
        return monster ? (low ? 67 : 1) : 70;
    case NumberCase::Critical:
        return monster ? (low ? 68 : 22) : 71;
    case NumberCase::Heal:
        return low ? 69 : 23;
    }
    return 1;
}

/// Shows the number of `value` for unit `u` through the hub's damage numbers.
void show_number(guaishuxing& u, NumberCase c, float value, std::int32_t code, Vec3 d) {
    if (u.object().destroying() || !u.col) return; // a unit already gone shows nothing
    Object* tpl = c == NumberCase::Heal       ? u.zhiliao_.get()
                  : c == NumberCase::Critical ? u.baoji_.get()
                                              : u.xuetiao_.get();
    const Vec3 at = u.body_centre() + Vec3{0, u.body_extents().y, 0};
    const float shown = static_cast<float>(platform::truncate_to_int32(value));
    unit_hub().piaoxue(&u.object(), at, shown, tpl, u.weiyima,
                       number_kind(c, code, u.guai_npc_shuxing), d);
}

/// Death sound clip of a unit.
constexpr std::int32_t kDeathSound = 73;
/// Effect template of the shared-damage area.
constexpr std::int32_t kSharedDamageEffect = 61;

/// The unit on an attacker object, or null when the object is missing or going.
guaishuxing* unit_of(Object* o) {
    if (!o || o->destroying()) return nullptr;
    return o->get_component<guaishuxing>();
}

} // namespace

void guaishuxing::beida(float shanghai, Object* gongjidanwei, Vec3 gongjidian, std::int32_t zhiliao,
                        bool fansha) {
    if (shanghai == 0) return;
    if (shanghai > 0 && !jixingbuding_bool) return;
    const Vec3 d = direction_or_zero(gongjidian);
    jingtougenzong& h = unit_hub();
    platform::Random& random = platform::Random::shared();
    if (shanghai < 0) {
        dangqian_shengmingzhi -= shanghai;
        if (dangqian_shengmingzhi > yuanshi_shengmingzhi)
            dangqian_shengmingzhi = yuanshi_shengmingzhi;
        else if (zhiliao != kHitSilentHeal)
            show_number(*this, NumberCase::Heal, shanghai, zhiliao, d);
        if (zhiliao == kHitAttackHeal) zhiliao_buff_ins();
        if (zhiliao == kHitLifesteal) xixue_buff_ins();
    } else {
        if (std::min(100 * shanbi_lv, 70.0f) > static_cast<float>(random.range(1, 101))) {
            miss_buff_ins();
            return;
        }
        const float f = h.yishang(yishang);
        float g = 0;
        const bool attacker_object = gongjidanwei && !gongjidanwei->destroying();
        guaishuxing* a = unit_of(gongjidanwei);
        if (!attacker_object) {
            g = f * shanghai;
            dangqian_shengmingzhi -= g;
            show_number(*this, NumberCase::Plain, g, zhiliao, d);
        } else if (a) {
            const bool critical =
                std::min(baoji_gailv, 0.9f) * 100 > static_cast<float>(random.range(1, 101));
            g = critical ? baoji_shanghai * shanghai * f : f * shanghai;
            dangqian_shengmingzhi -= g;
            if (critical) a->baoji_chufa(6, &object());
            a->beida(-(g * a->shengming_qiequ), nullptr, Vec3{}, kHitLifesteal, false);
            show_number(*this, critical ? NumberCase::Critical : NumberCase::Plain, g, zhiliao, d);
            Vec3 to_a = direction_or_zero(a->object().position() - object().position());
            jineng_chufa(*a, 1, to_a);
            const float now = world().clock().now();
            if (guai_npc_shuxing == kSideMonster && now - zhanli_yanchi0 < zhanli_yanchi)
                a->baoji_chufa(8, &object());
        }
        if (guai_npc_shuxing == kSideMonster && zhiliao != kHitShared &&
            mutation_active(kSharedDamageMutation))
            share_damage(g, fansha);
        if (guai_npc_shuxing == kSidePlayer) {
            dungeon::shengcheng_guai& room = current_room();
            if (room.dangqian_renwu == 7) room.renwu_wancheng = false;
            if (dangqian_shengmingzhi <= 0.3f * yuanshi_shengmingzhi)
                baoji_chufa(7, attacker_object ? gongjidanwei : nullptr);
            h.jingtou_zhendong(d, g / yuanshi_shengmingzhi + 0.3f);
        }
        fanjifengbao_shang += g;
        current_room().shanghai_zonghe += static_cast<std::int64_t>(g);
        platform::Tweener& tweens = world().system<platform::TweenSystem>().tweens();
        for (const auto& m : mat) {
            if (!m) continue;
            tweens.kill(m.get());
            m->set_color("_BaseColor", platform::Color{1, 0, 0, 1});
            platform::tween_color(tweens, m, "_BaseColor", platform::Color{1, 1, 1, 1}, 0.75f);
        }
        hurt_clip();
        if (zhiliao == kHitShared) shengminggongxiang_buff_ins();
    }
    if (dangqian_shengmingzhi <= 0) guai_siwang(gongjidanwei, false, Vec3{});
}

void guaishuxing::hurt_clip() {
    if (guai_npc_shuxing != kSideMonster && guai_npc_shuxing != kSidePet) return;
    const float now = world().clock().now();
    if (!(now - zhanli_yanchi0 > zhanli_yanchi) || !(now - shoushang_cd0 > shoushang_cd)) return;
    if (gongji_kaishi() || !bofangqi || donghua_damage.empty()) return;
    gongji_donghua(donghua_cli(7), *bofangqi, 0);
    shoushang_cd0 = now;
}

void guaishuxing::share_damage(float g, bool fansha) {
    const float now = world().clock().now();
    if (now - shanghaifendan_time0 > shanghaifendan_time) {
        shanghaifendan_time0 = now;
        shanghaifendan_col.clear();
        auto& physics = world().system<platform::Physics3D>();
        for (auto* c : physics.overlap_sphere(body_centre(), 2, jingtougenzong::lay_play))
            shanghaifendan_col.push_back(c);
        unit_hub().fanwei_buff_ins(2, body_centre(), kSharedDamageEffect);
    }
    // A neighbour gone since the refresh is skipped; the share stays g / the stored count.
    const std::vector<platform::Handle<platform::Collider3D>> stored = shanghaifendan_col;
    const float share = g / static_cast<float>(stored.size());
    for (const auto& c : stored) {
        if (!c) continue;
        if (guaishuxing* u = c->object().get_component_in_parent<guaishuxing>())
            u->beida(share, nullptr, Vec3{}, kHitShared, fansha);
    }
}

void guaishuxing::jineng_chufa(guaishuxing& ggshuxing, std::int32_t da_beida_yongjiu, Vec3 weizhi) {
    if (da_beida_yongjiu != 0 && da_beida_yongjiu != 1) return;
    if (jiti_buff_shuju.size() < 5) return;
    jingtougenzong& h = unit_hub();
    Object& self = object();
    Object& other = ggshuxing.object();
    const bool hit_other = da_beida_yongjiu == 0;
    const BuffList to_other = jiti_buff_shuju[hit_other ? 3 : 4];
    const BuffList to_self = jiti_buff_shuju[hit_other ? 1 : 2];
    for (const BuffRef& r : to_other)
        h.buff_shuxing_fuzhi(&other, &self, r, weizhi, hit_other ? 1 : 3);
    for (const BuffRef& r : to_self) h.buff_shuxing_fuzhi(&self, &self, r, weizhi, 0);
}

void guaishuxing::guai_siwang(Object* gshuxing, bool fansha, Vec3 weizhi) {
    (void)fansha;
    (void)weizhi;
    if (siwang_bool) {
        siwang_bool = true;
        return;
    }
    jingtougenzong& h = unit_hub();
    h.guaidie_shengyin_kongjian(object().position(), kDeathSound, 1);
    float length = 0;
    if (!donghua_die.empty()) {
        length = donghua_die[0].length();
        if (bofangqi) gongji_donghua(donghua_cli(3), *bofangqi, 2);
    }
    // The hub owns the delayed death effect: it tests that the unit still exists.
    const float early = platform::Random::shared().range(0.05f, 0.1f);
    h.guai_siwang_texiao_yanchi(&object(), 0.5f * length - early);
    if (guai_npc_shuxing == kSidePlayer) {
        run_controller().dangqian_siwangweizhi = object().position();
        // The defeat screen; a bare fight without the screens has none.
        if (data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get())
            screens->youxi_shibai();
    }
    if (guai_npc_shuxing == kSideMonster) {
        leave_room(unit_of(gshuxing));
        if (tubian_fuchouzhanshi == 1) revenge_growth_around();
    }
    world().destroy(object(), 0.7f * length);
    siwang_bool = true;
}

void guaishuxing::leave_room(const guaishuxing* killer) {
    dungeon::shengcheng_guai& room = current_room();
    auto& live = room.guaizong;
    live.erase(
        std::remove_if(live.begin(), live.end(),
                       [&](const platform::Handle<Object>& h) { return h.get() == &object(); }),
        live.end());
    if (room.dangqian_renwu == 6 && killer && killer->guai_npc_shuxing == kSidePet)
        room.renwu_wancheng = true;
    if (room.dangqian_renwu == 2) {
        auto& times = room.xiaomie3_time;
        times.push_back(world().clock().now());
        if (times.size() >= 4 && times.back() - times[times.size() - 3] < 5)
            room.renwu_wancheng = true;
    }
}

void guaishuxing::revenge_growth_around() {
    auto& physics = world().system<platform::Physics3D>();
    std::vector<platform::Collider3D*> found =
        physics.overlap_sphere(object().position(), 3, jingtougenzong::lay_guai);
    std::vector<guaishuxing*> taken;
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        guaishuxing* u = (*it)->object().get_component_in_parent<guaishuxing>();
        if (!u || u == this || std::find(taken.begin(), taken.end(), u) != taken.end()) continue;
        taken.push_back(u);
        u->tubian_fuchouzhanshi_();
    }
}

void guaishuxing::tubian_fuchouzhanshi_() {
    const float e = cap_fangxiang();
    const float e0 = yuanshi_daxiao;
    if (e <= 0 || e > 3 * e0) return;
    // The capsule's extent grows to e + 0.1 x e0: the scale grows by the same ratio.
    Object& o = object();
    const float to = o.local_scale().x * (e + 0.1f * e0) / e;
    platform::tween_scale(world().system<platform::TweenSystem>().tweens(), o, to, 0.4f);
    jingtougenzong& h = unit_hub();
    h.buff_shuxing_fuzhi(&o, h.buff_fuzhi_num(123, {}), Vec3{});
}

platform::Routine guaishuxing::shengmingkoujian() {
    co_await platform::WaitSeconds{1};
    dangqian_shengmingzhi = 0.5f * yuanshi_shengmingzhi;
}

void guaishuxing::xuanyun(float xuanyun_) {
    if (xuanyun_bool) return;
    const float now = world().clock().now();
    if (xuanyun_ > zhanli_yanchi && now - zhanli_yanchi0 < zhanli_yanchi) zhanli_yanchi = xuanyun_;
    const auto& list = guai_npc_shuxing == kSidePlayer ? donghua_cast : donghua_walk;
    if (bofangqi && !list.empty()) bofangqi->play(list[0]);
    xuanyun_buff_ins();
    zhanli_yanchi0 = now;
    if (aipath) aipath->settings().can_move = false;
}

void guaishuxing::jixingbuding_buff_ins(float num) {
    if (!jixingbuding) jixingbuding = &status_visual(60, false, 0);
    jixingbuding_time0 = world().clock().now();
    jixingbuding_bool = false;
    jixingbuding_time += num;
}

void guaishuxing::gongji_lizi() {
    if (!jixingbuding) return;
    const float now = world().clock().now();
    const float since = now - jixingbuding_time0;
    if (since <= jixingbuding_time) return;
    jingtougenzong& h = unit_hub();
    if (since > 30) {
        jixingbuding_time0 = now;
        h.lizi_xunhuan_zhenquxiao(jixingbuding.get(), true);
        jixingbuding_bool = false;
    } else if (!jixingbuding_bool) {
        jixingbuding_bool = true;
        h.lizi_xunhuan_zhenquxiao(jixingbuding.get(), false);
    }
}

Object& guaishuxing::status_visual(int index, bool parented, float raise) {
    jingtougenzong& h = unit_hub();
    Object& t = h.template_at(h.yibanyuzhiti, "yibanyuzhiti", index);
    Vec3 at = body_centre() + Vec3{0, raise, 0};
    Object& v = world().instantiate(t, at, platform::Quat::identity());
    if (parented) v.set_parent(&object(), true);
    v.set_local_scale(v.local_scale() * body_extents().x);
    return v;
}

void guaishuxing::show_visual(platform::Handle<Object>& field, int index, float raise) {
    if (!field) field = &status_visual(index, true, raise);
    unit_hub().lizi_xunhuan_quxiao(field.get(), true);
}

void guaishuxing::miss_buff_ins() {
    show_visual(miss_buff, 18, body_extents().y + 1.5f);
}

void guaishuxing::zhiliao_buff_ins() {
    show_visual(zhiliao_buff, 17, body_extents().y + 1.5f);
}

void guaishuxing::xixue_buff_ins() {
    show_visual(xixue_buff, 21, -(body_extents().y - 0.1f));
}

void guaishuxing::shengminggongxiang_buff_ins() {
    show_visual(shengming_gongxiang_buff, 33, 0);
}

void guaishuxing::xuanyun_buff_ins() {
    show_visual(xuanyun_buff, 19, body_extents().y + 1.5f);
    xuanyun_buff->set_active(true);
    pss_xuanyun = xuanyun_buff;
}

void guaishuxing::nengliang_zengjia_huifu(float x) {
    dangqian_nengliang = std::min(dangqian_nengliang + x, yuanshi_nengliang);
}

void guaishuxing::shanghai_shuaxin(float p, float a) {
    if (p != 0) shanghai_baifenbi += p;
    if (a != 0) shanghai_zengjia += a;
    float v = std::max(shanghai_baifenbi, 0.1f) * (yuanshi_shanghai + shanghai_zengjia);
    dangqian_shanghai = v <= 0 ? 1 : v;
}

} // namespace combat
