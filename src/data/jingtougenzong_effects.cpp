// The hub's combat effects: damage numbers, camera shake and hurt flash, one-shot effects, the
// cast marker and ring, the velocity clamp and knock-back, and the delayed and pooled death
// effect of a unit.
//
// Decisions:
// - Without an impulse source (no follow camera in the scene) the camera shake does nothing.
// - The dungeon's 2D plane is the ground (x, z): the shake and the knock-back take a
//   direction's x and z, and the velocity clamp limits both ground axes to -40..40.
// - The death-effect pool drops entries whose effect was destroyed (with a level scene) before
//   it looks for a free one, so deaths after a level load still show an effect.
// - The knock-back leaves out the unit's hit reaction, which the unit's hooks provide.

#include <cmath>
#include <stdexcept>
#include <string>

#include "combat/guaishuxing.h"
#include "combat/texie_shuxing.h"
#include "combat/wangge_lizi.h"
#include "data/jingtougenzong.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/fx/FloatingNumber.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/random/Random.h"

namespace data {

using platform::Handle;
using platform::Object;
using platform::Vec3;

namespace {

/// Seconds an effect outlives its main particle system.
constexpr float kEffectTail = 0.5f;

platform::Vec2 ground_direction(Vec3 v) {
    const platform::Vec2 d{v.x, v.z};
    const float l = d.length();
    return l < 1e-5f ? platform::Vec2{} : platform::Vec2{d.x / l, d.y / l};
}

float main_duration(Object& o) {
    const platform::ParticleSystem* ps = platform::main_particle_system(o);
    return ps ? ps->duration() : 0;
}

} // namespace

platform::FloatingNumber* jingtougenzong::piaoxue(Object* tran, Vec3 v3, float shanghai,
                                                  Object* xuetiao, const std::string& weiyima,
                                                  std::int32_t leixing, Vec3 fangxiang) {
    const float a = std::abs(shanghai);
    if (!(a >= 1)) return nullptr;
    const Object& tpl = xuetiao ? *xuetiao : template_at(yibanyuzhiti, "yibanyuzhiti", leixing);
    const platform::Vec2 f = ground_direction(fangxiang);
    platform::FloatingNumberSpawn s;
    s.at = v3;
    s.value = a;
    s.follow = tran;
    s.group_key = weiyima + std::to_string(leixing);
    s.camera = zhucam ? &zhucam->object() : nullptr;
    s.face_camera = true;
    s.set_drift = true;
    s.drift_x = {2 * f.x, 3 * f.x};
    s.drift_y = {2 * f.y, 3 * f.y};
    return platform::spawn_floating_number(world(), tpl, s);
}

void jingtougenzong::jingtou_zhendong(Vec3 weizhi, float bili) {
    platform::ImpulseSource* source = zhendong_source.get();
    if (!source) return;
    const float l = weizhi.length();
    const Vec3 d = l < 1e-5f ? Vec3{} : weizhi * (1 / l);
    source->default_velocity = {d.x * bili, -0.2f, d.z * bili};
    source->generate_impulse();
}

void jingtougenzong::jingtou_diaoxue() {
    if (!texie) throw std::runtime_error("jingtougenzong: no camera hurt effect (texie)");
    texie->jingtou_diaoxue();
}

Object* jingtougenzong::daoju_texiao(Vec3 weizhi, std::int32_t num, Object* tran) {
    Object& tpl = template_at(yibanyuzhiti, "yibanyuzhiti", num);
    Object& o = world().instantiate(tpl, weizhi, tpl.rotation());
    if (tran) o.set_parent(tran, true);
    world().destroy(o, main_duration(o) + kEffectTail);
    return &o;
}

Object* jingtougenzong::quanquan_yuzhiti(Vec3 weizhi, float yanchi, float fanwei) {
    Object& tpl = template_at(yibanyuzhiti, "yibanyuzhiti", kRingEffect);
    Object& o = world().instantiate(tpl, weizhi + Vec3{0, 0.3f, 0}, tpl.rotation());
    for (platform::ParticleSystem* ps : o.get_components_in_children<platform::ParticleSystem>()) {
        ps->main().start_lifetime = yanchi;
        ps->play();
    }
    o.set_local_scale(o.local_scale() * fanwei);
    world().destroy(o, yanchi + 2);
    return &o;
}

Object* jingtougenzong::shifa_tishi(Vec3 weizhi, float daxiao) {
    Object& tpl = template_at(yibanyuzhiti, "yibanyuzhiti", kCastMarker);
    Object& o = world().instantiate(tpl, weizhi, tpl.rotation());
    o.set_local_scale(o.local_scale() * daxiao);
    world().destroy(o, lizi_xunhuan_zhenquxiao(&o, false));
    return &o;
}

void jingtougenzong::fangzhi_chuanqiang(platform::Rigidbody2D& rig) {
    platform::Vec2 v = rig.velocity();
    if (v.x > 40) v.x = 40;
    if (v.y > 40) v.y = 40;
    if (v.x < -40) v.x = -40;
    if (v.y < -40) v.y = -40;
    rig.set_velocity(v);
}

void jingtougenzong::tuitui_ta(platform::Rigidbody2D& rig_, float tuili, Vec3 jiaodu_normalized) {
    if (tuili == 0) return;
    combat::guaishuxing* u = rig_.object().get_component<combat::guaishuxing>();
    if (!u || u->chuifei_bool) return;
    const platform::Vec2 d = ground_direction(jiaodu_normalized);
    if (d.length() < 1e-5f) return;
    const float f = tuili * platform::Random::shared().range(0.85f, 1.15f);
    const float now = world().clock().now();
    const float k = now - u->buwawa_time0 > u->buwawa_time ? 0.125f : 0.5f;
    rig_.set_velocity(rig_.velocity() * k);
    u->tuili_baocun = Vec3{d.x, 0, d.y} * (f / 300);
    rig_.add_force({d.x * f / 480, d.y * f / 480});
}

void jingtougenzong::guai_siwang_texiao_yanchi(Object* guai, float dengdai) {
    start_routine(death_effect_after(guai, dengdai));
}

platform::Routine jingtougenzong::death_effect_after(Handle<Object> guai, float wait) {
    co_await platform::WaitSeconds{wait};
    guai_siwang_texiao(guai.get());
}

void jingtougenzong::guai_siwang_texiao(Object* guai) {
    if (!guai || guai->destroying()) return;
    const platform::Collider3D* cap = guai->get_component<platform::Collider3D>();
    if (!cap) throw std::runtime_error("unit '" + guai->name() + "' has no 3D collider");
    combat::wangge_lizi* effect = chuqiao_();
    effect->box_tihuan(*cap, *guai);
    guai->set_active(false);
}

combat::wangge_lizi* jingtougenzong::chuqiao_() {
    std::erase_if(chuqiao_list, [](const Handle<combat::wangge_lizi>& h) { return !h; });
    auto playing = [](combat::wangge_lizi& w) {
        platform::ParticleSystem* ps =
            w.pss ? w.pss.get() : w.object().get_component<platform::ParticleSystem>();
        return ps && ps->is_playing();
    };
    for (const auto& h : chuqiao_list)
        if (!playing(*h)) h->object().set_active(false);
    for (const auto& h : chuqiao_list) {
        if (!playing(*h) && !h->object().active_self()) {
            h->object().set_active(true);
            return h.get();
        }
    }
    Object& tpl = template_at(yibanyuzhiti, "yibanyuzhiti", kDeathEffect);
    Object& o = world().instantiate(tpl, tpl.position(), tpl.rotation());
    combat::wangge_lizi* w = o.get_component<combat::wangge_lizi>();
    if (!w) {
        world().destroy(o);
        throw std::runtime_error("yibanyuzhiti[2] \"" + tpl.name() +
                                 "\" carries no death effect (wangge_lizi)");
    }
    chuqiao_list.push_back(w);
    return w;
}

void jingtougenzong::jingtou_texie(Object* game) {
    if (game) start_routine(close_up(game));
}

platform::Routine jingtougenzong::close_up(Handle<Object> game) {
    co_await platform::WaitSeconds{1};
    if (!game) co_return;
    co_await platform::WaitRealSeconds{3};
}

} // namespace data
