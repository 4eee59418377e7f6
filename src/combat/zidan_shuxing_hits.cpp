// The bullet's contacts and endings: unit hits with hop falloff, the re-hit guard, wall
// rebounds, the roll rebound and its marker, the hit effect and sound, and death.

#include <algorithm>
#include <stdexcept>

#include "combat/guaishuxing.h"
#include "combat/zidan_shuxing.h"
#include "data/ObjectScaler.h"
#include "data/jingtougenzong.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace combat {

using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

namespace {

/// The live hub; an error naming the bullet when there is none.
jingtougenzong& bullet_hub(const Object& bullet) {
    if (!jingtougenzong::jing)
        throw std::runtime_error("zidan_shuxing '" + bullet.name() + "': no dungeon hub");
    return *jingtougenzong::jing;
}

/// General template of the wall blast of a bullet's records.
constexpr int kAreaEffect = 20;
/// General template of the rebound marker.
constexpr int kReboundMarker = 55;

bool has_option(const std::vector<std::int32_t>& options, std::int32_t n) {
    return std::find(options.begin(), options.end(), n) != options.end();
}

} // namespace

// Stay contacts repeat for as long as the overlap lasts, so chufa has to filter the repeats
// itself.
void zidan_shuxing::on_trigger_stay_2d(const platform::Contact& c) {
    if (auto* other = dynamic_cast<platform::Collider2D*>(c.other_collider.get())) chufa(*other);
}

void zidan_shuxing::on_collision_stay_2d(const platform::Contact& c) {
    if (auto* other = dynamic_cast<platform::Collider2D*>(c.other_collider.get())) chufa(*other);
}

// Runs one contact through the guards, then the effect, then the ending. The ending is reached
// only when hit_unit accepted the unit or the contact was with something other than a unit.
void zidan_shuxing::chufa(platform::Collider2D& other) {
    if (other.object().compare_tag("fantan")) return;
    for (const auto& h : beigongji_mubiao)
        if (h.get() == &other) return;
    const float now = world().clock().now();
    if (shiluan > 0 && now - zhuizong_time0 < shiluan_time) return;
    jingtougenzong& hub = bullet_hub(object());
    if (bounce) {
        if (platform::Collider2D* c = col.get()) c->is_trigger = false;
        const float t = hub.lizi_xunhuan_zhenquxiao(&object(), false);
        world().destroy(object(), t);
        return;
    }
    gshuxing = nullptr;
    if (collided) return;
    const Vec3 c = centre();
    // The 2D plane holds world x and z, so z is passed as the second coordinate and q.y comes back
    // as z.
    const platform::Vec2 q = other.closest_point({c.x, c.z});
    const Vec3 p{q.x, c.y, q.y}; // a ground point at the bullet's height
    guaishuxing* unit = other.object().get_component_in_parent<guaishuxing>();
    if (unit) {
        gshuxing = unit;
    } else {
        for (const BuffRef& r : buffshuju)
            if (r && !r->empty())
                hub.fanwei_shanghai(r->attr(9), r->attr(6), p,
                                    jingtougenzong::wuqi_lay(object().layer()), kAreaEffect);
    }
    if (unit) {
        // False means the unit is not the one being aimed at: the bullet flies on, and the
        // collider stays off the re-hit list.
        if (!hit_unit(*unit, other, p)) return;
    } else {
        qiangbi_fantan_zhixing(p);
    }
    // The entry blocks this collider for jiange seconds, until its release_hit routine removes it.
    beigongji_mubiao.push_back(&other);
    start_routine(release_hit(&other, jiange));
    if (kechixu) return;
    // A hop: the current target is expected at the front of the list, so it is dropped and the
    // next one becomes the aim. With A, B, C and a hit on A, the bullet goes for B and the falloff
    // step rises by one, up to kMaxHops.
    if (qunti_mubiao.size() >= 2) {
        if (&other == beigongji_danwei.get()) qunti_mubiao.erase(qunti_mubiao.begin());
        SetTarget(qunti_mubiao.front().get(), siwang_shijian);
        shanghai_shuaijian = std::min(shanghai_shuaijian + 1, kMaxHops);
    } else {
        speed = 0;
        collided = true;
        siwang(p);
    }
}

bool zidan_shuxing::hit_unit(guaishuxing& unit, platform::Collider2D& other, Vec3 p) {
    jingtougenzong& hub = bullet_hub(object());
    hit_shifang(p);
    if (!qunti_mubiao.empty() && &other != beigongji_danwei.get()) return false;
    // Each hop takes off a fifth of the full damage, not of what is left: zidan_shanghai 100,
    // shanghai_bili_ 0.5 and 2 hops give 1.5 * 100 * 0.6 = 90.
    const float damage =
        (1 + shanghai_bili_) * zidan_shanghai * (1 - 0.2f * static_cast<float>(shanghai_shuaijian));
    const Vec3 to_other = other.bounds().center - centre();
    Object* attacker = gongji_danwei.get();
    // An attacker already being destroyed counts as none: beida gets null and jineng_chufa is
    // skipped.
    if (attacker && attacker->destroying()) attacker = nullptr;
    unit.beida(damage, attacker, to_other, kHitShot, false);
    const Vec3 from_bullet = other.bounds().center - object().position();
    for (const BuffRef& r : buffshuju)
        if (r && !r->empty())
            hub.buff_shuxing_fuzhi(&unit.object(), nullptr, r, from_bullet, shiluan > 0 ? 1 : 2);
    if (attacker) {
        if (guaishuxing* a = attacker->get_component<guaishuxing>()) {
            Vec3 d = to_other;
            if (const Object* pull = tuili_jiaodu.get())
                d = pull->position() + offset - object().position();
            a->jineng_chufa(unit, 0, d);
        }
    }
    return true;
}

platform::Routine zidan_shuxing::release_hit(platform::Handle<platform::Collider2D> other,
                                             float wait) {
    co_await platform::WaitSeconds{wait};
    platform::Collider2D* gone = other.get();
    auto& list = beigongji_mubiao;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == gone) {
            list.erase(it);
            break;
        }
    }
}

void zidan_shuxing::qiangbi_fantan_zhixing(Vec3 chudian) {
    // Option 1 switches rebounding on; of options 2 to 5 the first one present adds its effect, so
    // 2 wins over 3.
    if (!has_option(qiangbi_fantan_, 1)) return;
    const Vec3 c = centre();
    // Within 0.5 of startPos on all three axes the bullet has hardly moved, so it does not turn
    // again. startPos moves to each rebound point, which stops one wall from flipping the bullet
    // on successive contacts.
    if (std::abs(c.x - startPos.x) <= 0.5f && std::abs(c.y - startPos.y) <= 0.5f &&
        std::abs(c.z - startPos.z) <= 0.5f)
        return;
    // Mirrors the flight direction about the contact normal. Forward (0.6, 0, 0.8) with n (1, 0,
    // 0) has dot 0.6 and gives (-0.6, 0, 0.8); the new aim lies 10 units along it. The sign of n
    // cancels out.
    const Vec3 n = (chudian - c).normalized();
    const Vec3 f = object().forward();
    const Vec3 r = f - n * (2 * platform::dot(f, n));
    gongji_weizhi_v3_fuzhi(c + r * 10);
    startPos = c;
    if (has_option(qiangbi_fantan_, 2)) {
        fenshen_zhixing();
    } else if (has_option(qiangbi_fantan_, 3)) {
        fangda += 0.5f;
        fangda_zhixing();
    } else if (has_option(qiangbi_fantan_, 4)) {
        shanxian += 1;
        shanxian_zhixing();
    } else if (has_option(qiangbi_fantan_, 5)) {
        jiasu = 0.5f;
    }
    restart_acceleration();
}

void zidan_shuxing::fantan(float shanghai_bili) {
    if (fantan_bool) return;
    fantan_bool = true;
    Object& o = object();
    if (o.layer() != jingtougenzong::lay_int_guai_wuqi) return;
    shanghai_bili_ = shanghai_bili;
    o.set_layer(jingtougenzong::lay_int_play_wuqi);
    fantan_texiao();
    // Computed from speed_yuanshi, not from the current speed: a shanghai_bili of 0.5 gives 1.5
    // times it.
    speed = speed_yuanshi * (shanghai_bili + 1);
    const Vec3 c = centre();
    const Vec3 away{c.x - gongji_weizhi_v3.x, 0, c.z - gongji_weizhi_v3.z};
    if (away.length() > 1e-5f) o.look_along(away, Vec3::up());
    Object* attacker = gongji_danwei.get();
    // A living attacker becomes the new target. Emptying qunti_mubiao also lifts the aim check in
    // hit_unit, so another unit met on the way can be hit.
    if (attacker && !attacker->destroying()) {
        SetTarget(attacker, zhuizong_time);
        qunti_mubiao.clear();
    }
    // Moves the start mark back by half of siwang_shijian: at time 100 with a value of 4 it
    // becomes 98.
    siwang_shijian0 = world().clock().now() - siwang_shijian / 2;
}

void zidan_shuxing::fantan_texiao() {
    jingtougenzong& hub = bullet_hub(object());
    Object& o = object();
    Object& tpl = hub.template_at(hub.yibanyuzhiti, "yibanyuzhiti", kReboundMarker);
    Object& marker = world().instantiate(tpl, o);
    // The marker is a child and inherits the bullet's scale, so dividing by it cancels that out:
    // extent 0.6 at scale 2 gives 0.3 locally and 0.6 in the world. A zero scale gives 0 instead
    // of dividing.
    const float s = o.local_scale().x;
    const float extent = col ? col->bounds().extents.z : 0;
    const float k = s != 0 ? extent / s : 0;
    marker.set_local_scale({k, k, k});
    marker.set_position({o.position().x, 0.1f, o.position().z});
}

void zidan_shuxing::hit_shifang(Vec3 weizhi) {
    jingtougenzong& hub = bullet_hub(object());
    if (const Object* tpl = hitPrefab.get()) {
        Object& e = world().instantiate(*tpl, weizhi, tpl->rotation());
        const Vec3 look = weizhi - centre();
        if (look.length() > 1e-5f) e.look_along(look, Vec3::up());
        const platform::ParticleSystem* ps = platform::main_particle_system(e);
        world().destroy(e, ps ? ps->duration() : 0);
        data::yuzhiti_fangda(e, daxiao_zidan_hit);
    }
    if (zidan_leixing && !zidan_leixing->empty())
        hub.zidankaishihit_shengyin_kongjian(object().position(),
                                             platform::truncate_to_int32(zidan_leixing->attr(57)),
                                             zidan_leixing->attr(58));
}

void zidan_shuxing::siwang(Vec3 weizhi) {
    jingtougenzong& hub = bullet_hub(object());
    if (!kechixu) hit_shifang(weizhi);
    // The object lives on for t while its scale changes, so the collider goes off first to end
    // contacts.
    if (platform::Collider2D* c = col.get()) c->set_enabled(false);
    speed = 0;
    Object& o = object();
    const float t = hub.lizi_xunhuan_zhenquxiao(&o, false);
    platform::tween_scale(world().system<platform::TweenSystem>().tweens(), o, 0.2f, t)
        .ease(platform::Ease::InOutFlash);
    world().destroy(o, t);
    set_enabled(false);
}

void zidan_shuxing::siwang_hit(Vec3 weizhi) {
    if (!bumie) siwang(weizhi);
}

} // namespace combat
