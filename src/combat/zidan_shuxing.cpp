// The bullet's set-up and flight: the type copy, initialisation, start, the frame step with
// homing and movement, turning, the movement modes and the blink, growth and split steps.

#include "combat/zidan_shuxing.h"

#include <algorithm>
#include <stdexcept>

#include "combat/guaishuxing.h"
#include "data/CompoundText.h"
#include "data/ObjectScaler.h"
#include "data/jingtougenzong.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Physics3D.h"
#include "platform/random/Random.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace combat {

using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

namespace {

/// The side of the unit on `attacker`, or -1 when there is no live unit (neither player nor
/// pet).
std::int32_t attacker_side(const platform::Handle<Object>& attacker) {
    // An object already being destroyed counts as gone, and so does one without a guaishuxing
    // component.
    Object* a = attacker.get();
    if (!a || a->destroying()) return -1;
    const guaishuxing* u = a->get_component<guaishuxing>();
    return u ? u->guai_npc_shuxing : -1;
}

/// Launch sound clip and the second launch sound that follows it.
constexpr std::int32_t kSecondSoundLaunchClip = 52;
constexpr std::int32_t kSecondSoundClip = 53;

} // namespace

// The record members buffshuju and zidan_leixing are not visited; fenshen_zhixing assigns both to
// a copy by hand.
void zidan_shuxing::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "tuili_jiaodu", tuili_jiaodu);
    visit(v, "rotateAmount", rotateAmount);
    visit(v, "bounce", bounce);
    visit(v, "bounceForce", bounceForce);
    visit(v, "speed", speed);
    visit(v, "speed_yuanshi", speed_yuanshi);
    visit(v, "fireRate", fireRate);
    visit(v, "muzzlePrefab", muzzlePrefab);
    visit(v, "gongji_danwei", gongji_danwei);
    visit(v, "hitPrefab", hitPrefab);
    visit(v, "trails", trails);
    visit(v, "startPos", startPos);
    visit(v, "siwang_shijian0", siwang_shijian0);
    visit(v, "zhuizong_time0", zhuizong_time0);
    visit(v, "zhuizong_time", zhuizong_time);
    visit(v, "offset", offset);
    visit(v, "collided", collided);
    visit(v, "beigongji_danwei", beigongji_danwei);
    visit(v, "gongji_weizhi_v3", gongji_weizhi_v3);
    visit(v, "daxiao_zidan", daxiao_zidan);
    visit(v, "daxiao_zidan_hit", daxiao_zidan_hit);
    visit(v, "daxiao_zidan_kaishi", daxiao_zidan_kaishi);
    visit(v, "siwang_shijian", siwang_shijian);
    visit(v, "zidan_shanghai", zidan_shanghai);
    visit(v, "jiange", jiange);
    visit(v, "shiluan_time", shiluan_time);
    visit(v, "mubiao_yidong_shijian", mubiao_yidong_shijian);
    visit(v, "mubiao_yidong_shijian0", mubiao_yidong_shijian0);
    visit(v, "fangda", fangda);
    visit(v, "jiasudu", jiasudu);
    visit(v, "jiasu", jiasu);
    visit(v, "tujin", tujin);
    visit(v, "tujindu", tujindu);
    visit(v, "col", col);
    visit(v, "shiluan", shiluan);
    visit(v, "mubiao_yidong_fangshi", mubiao_yidong_fangshi);
    visit(v, "fenshen", fenshen);
    visit(v, "shanxian", shanxian);
    visit(v, "qiangbi_fantan_", qiangbi_fantan_);
    visit(v, "beigongji_mubiao", beigongji_mubiao);
    visit(v, "yuanshi_daxiao", yuanshi_daxiao);
    visit(v, "kechixu", kechixu);
    visit(v, "bumie", bumie);
    visit(v, "chushi_jiasudu_bool", chushi_jiasudu_bool);
    visit(v, "chazhi", chazhi);
    visit(v, "zengjia_daxiao_beishu", zengjia_daxiao_beishu);
    visit(v, "yuanshi_jiasudu", yuanshi_jiasudu);
    visit(v, "fantan_bool", fantan_bool);
    visit(v, "shanghai_bili_", shanghai_bili_);
    visit(v, "gshuxing", gshuxing);
    visit(v, "qunti_mubiao", qunti_mubiao);
    visit(v, "shanghai_shuaijian", shanghai_shuaijian);
}

Vec3 zidan_shuxing::centre() const {
    if (const platform::Collider2D* c = col.get()) return c->bounds().center;
    return object().position();
}

// Leaves `out` untouched when it returns false, so callers must test the result before using it.
bool zidan_shuxing::target_centre(Vec3& out) const {
    const platform::Collider2D* t = beigongji_danwei.get();
    if (!t) return false;
    out = t->bounds().center;
    return true;
}

void zidan_shuxing::restart_acceleration() {
    jiasudu = 0;
    platform::Handle<zidan_shuxing> self = this;
    world().system<platform::TweenSystem>().tweens().to(
        this, [self] { return self ? self->jiasudu : 0.f; },
        [self](float x) {
            if (self) self->jiasudu = x;
        },
        jiasu + 1, 1);
}

// Overwrites the live values, so anything that adjusts a copied field, such as the scatter speed
// factor or a split count, has to run after it.
void zidan_shuxing::zidan_shuxing_fuzhi() {
    if (!zidan_leixing)
        throw std::runtime_error("zidan_shuxing '" + object().name() + "': no type record");
    const buff_shuju& t = *zidan_leixing;
    speed = t.attr(2);
    siwang_shijian = t.attr(3);
    mubiao_yidong_fangshi = platform::to_int32(t.attr(7));
    mubiao_yidong_shijian = t.attr(8);
    zhuizong_time = t.attr(23);
    shiluan = platform::to_int32(t.attr(40));
    kechixu = t.attr(48) > 0;
    bumie = t.attr(49) > 0;
    chushi_jiasudu_bool = t.attr(52) > 0;
    jiange = t.attr(50);
    // Without any text slots the options become an empty list instead of slot 0 being read.
    qiangbi_fantan_ = t.jiti_str.empty() ? std::vector<std::int32_t>{}
                                         : data::gezi_split_quling(t.jiti_str[0], "&");
    fenshen = platform::to_int32(t.attr(63));
    fangda = t.attr(64);
    shanxian = platform::to_int32(t.attr(65));
    jiasu = t.attr(66);
    tujin = t.attr(67);
    zengjia_daxiao_beishu = 1 + t.attr(68);
    // Life and homing are both timed from this moment; start() later restarts the life clock
    // alone.
    const float now = world().clock().now();
    siwang_shijian0 = now;
    zhuizong_time0 = now;
}

// The order matters: the type copy supplies the values read below, and the collider must be known
// before aiming, because the aim height comes from its centre.
void zidan_shuxing::chushihua() {
    Object& o = object();
    mubiao_yidong_shijian0 = world().clock().now();
    zidan_shuxing_fuzhi();
    if (platform::truncate_to_int32(zidan_leixing->attr(59)) == kSecondSoundLaunchClip)
        start_routine(second_sound());
    col = o.get_component<platform::Collider2D>();
    Vec3 aim;
    if (target_centre(aim)) gongji_weizhi_v3_fuzhi(aim);
    // Scatter replaces the aim at the target with a random point around the bullet and varies
    // speed and delay by a factor of 0.5 to 1.6. The random height is dropped, as
    // gongji_weizhi_v3_fuzhi levels the point.
    if (shiluan > 0) {
        platform::Random& r = platform::Random::shared();
        const float a = static_cast<float>(r.range(-20, 20));
        const float b = static_cast<float>(r.range(0, 30));
        const float c = static_cast<float>(r.range(-20, 20));
        gongji_weizhi_v3_fuzhi(o.position() + Vec3{a, b, c});
        speed *= r.range(0.5f, 1.6f);
        shiluan_time *= r.range(0.5f, 1.6f);
    }
    // The check keeps a repeated call from adding a second body; one the template brought along
    // keeps its own settings.
    if (!o.get_component<platform::Rigidbody3D>()) {
        auto& body = o.add_component<platform::Rigidbody3D>();
        body.is_kinematic = true;
        body.use_gravity = false;
        body.freeze_rotation = true;
    }
    if (platform::Collider2D* c = col.get()) c->is_trigger = true;
    startPos = centre();
    if (const Object* muzzle = muzzlePrefab.get()) {
        Object& m = world().instantiate(*muzzle, o.position(), muzzle->rotation());
        m.look_along(o.forward() + offset);
        // The effect lives as long as the particle system on it or on its first child; with
        // neither, the delay is 0.
        platform::ParticleSystem* ps = m.get_component<platform::ParticleSystem>();
        if (!ps)
            ps = m.child_count() > 0 ? m.child(0).get_component<platform::ParticleSystem>()
                                     : nullptr;
        world().destroy(m, ps ? ps->duration() : 0);
        data::yuzhiti_fangda(m, daxiao_zidan_kaishi);
    }
    restart_acceleration();
    // Taken after the scatter factor, so the stored speed includes it.
    speed_yuanshi = speed;
    RotateToMouse(col.get(), o.position() + frame_travel(world().clock().delta()));
}

platform::Routine zidan_shuxing::second_sound() {
    co_await platform::WaitSeconds{0.5f};
    if (jingtougenzong::jing)
        jingtougenzong::jing->dulong_shengyin_kongjian(object().position(), kSecondSoundClip, 0.4f);
}

// Empties the re-hit guard, so units hit before the bullet was disabled no longer count as
// recently hit.
void zidan_shuxing::on_enabled() {
    beigongji_mubiao.clear();
}

void zidan_shuxing::start() {
    Object& o = object();
    siwang_shijian0 = world().clock().now();
    col = o.get_component<platform::Collider2D>();
    if (platform::Collider2D* c = col.get()) c->set_enabled(true);
    // Has to be read before the scaling below, because fangda_zhixing multiplies this size by the
    // same factors itself.
    yuanshi_daxiao = o.local_scale();
    const std::int32_t side = attacker_side(gongji_danwei);
    if (side == kSidePlayer && zidan_leixing && !zidan_leixing->empty() &&
        zidan_leixing->attr(40) == 1) {
        // The records are shared with the unit's lists: the change stays with them.
        for (const BuffRef& r : buffshuju)
            if (r && !r->empty()) r->set_attr(40, 1);
    }
    data::yuzhiti_fangda(o, zengjia_daxiao_beishu * daxiao_zidan);
    fangda_zhixing();
    if (side == kSidePet) fantan_texiao();
}

// With speed 10, jiasudu 1, tujindu 0.5 and a 0.02 s frame the step is 10 * 0.02 * 1.5 = 0.3. The
// launch velocity adds only its length, so an attacker moving at 2 makes it 0.36 whatever its
// direction.
Vec3 zidan_shuxing::frame_travel(float dt) const {
    float v = speed;
    if (!chushi_jiasudu_bool) v += yuanshi_jiasudu.length();
    return object().forward() * (v * dt * jiasudu * (tujindu + 1));
}

// The movement mode runs first, because it can change the aim, the homing window and the speed
// boost that the rest of this frame uses.
void zidan_shuxing::update() {
    mubiao_yidong();
    const float now = world().clock().now();
    const float dt = world().clock().delta();
    if (now - zhuizong_time0 < zhuizong_time) {
        Vec3 t;
        // When the target is gone the last aim point stays, and the bullet keeps turning toward it
        // until the window closes.
        if (target_centre(t)) {
            if (shiluan <= 0) {
                gongji_weizhi_v3 = t;
                // Scatter ends once shiluan_time has passed: the aim goes to the target, turning
                // restarts from 0 so the swing begins gently, and the cleared flag brings normal
                // homing from the next frame.
                chazhi += dt; // the turning step adds it once more: homing turns twice as fast
            } else if (now - zhuizong_time0 > shiluan_time) {
                gongji_weizhi_v3 = t;
                chazhi = 0;
                shiluan = 0;
            }
        }
        RotateToMouse(col.get(), gongji_weizhi_v3);
    }
    Object& o = object();
    // A blink pause sets speed to 0, which also holds back the launch velocity that frame_travel
    // would add.
    if (speed != 0) {
        Vec3 p = o.position() + frame_travel(dt);
        // Keeps the bullet from sinking below height 0.1.
        if (p.y < 0.1f) p.y = 0.1f;
        o.set_position(p);
    }
    if (now - siwang_shijian0 > siwang_shijian && !bumie) siwang(col ? centre() : o.position());
}

void zidan_shuxing::RotateToMouse(const platform::Collider2D* obj, Vec3 destination) {
    Object& o = object();
    const Vec3 from = obj ? obj->bounds().center : o.position();
    const Vec3 d{destination.x - from.x, 0, destination.z - from.z};
    // Too short an offset has no usable direction to normalise, so the heading stays as it is.
    if (d.length() > 1e-5f) {
        // The blend factor grows with time and with hops: chazhi 0.5 gives 0.5 * 0.2 = 0.1 before
        // a hop and 0.5 * 0.5 = 0.25 after three. The clamp stops it at a full turn.
        const float k =
            std::clamp(chazhi * (0.1f * static_cast<float>(shanghai_shuaijian) + 0.2f), 0.f, 1.f);
        const platform::Quat want = platform::Quat::look_rotation(d.normalized());
        o.set_local_rotation(platform::nlerp(o.local_rotation(), want, k));
    }
    chazhi += world().clock().delta();
}

void zidan_shuxing::RotateToMouse_like(const platform::Collider2D* obj, Vec3 destination) {
    Object& o = object();
    const Vec3 from = obj ? obj->bounds().center : o.position();
    const Vec3 d{destination.x - from.x, 0, destination.z - from.z};
    if (d.length() > 1e-5f) o.look_along(d, Vec3::up());
}

void zidan_shuxing::gongji_weizhi_v3_fuzhi(Vec3 weizhi) {
    // The incoming height is replaced by that of the bullet's own centre, which keeps the aim
    // point level with it.
    gongji_weizhi_v3 = {weizhi.x, centre().y, weizhi.z};
    RotateToMouse_like(col.get(), gongji_weizhi_v3);
}

// A null or dying `trg`, or one without a 2D collider, leaves the old target in place, and an
// unchanged target is not aimed at again. The homing window, turning progress and acceleration
// restart in every case.
void zidan_shuxing::SetTarget(Object* trg, float zhuizongshijian) {
    if (trg && !trg->destroying()) {
        platform::Collider2D* c = trg->get_component<platform::Collider2D>();
        if (c && c != beigongji_danwei.get()) {
            beigongji_danwei = c;
            gongji_weizhi_v3_fuzhi(c->bounds().center);
        }
    }
    chazhi = 0;
    zhuizong_time = zhuizongshijian;
    zhuizong_time0 = world().clock().now();
    restart_acceleration();
}

void zidan_shuxing::mubiao_yidong() {
    const float now = world().clock().now();
    // A time stamp in the future keeps this returning early; fenshen_zhixing uses that to switch
    // the periodic steps off for a copy.
    if (now - mubiao_yidong_shijian0 <= mubiao_yidong_shijian) return;
    mubiao_yidong_shijian0 = now;
    platform::Random& r = platform::Random::shared();
    // Each trigger draws a new boost, which lasts until the next one unless mode 4 replaces it.
    tujindu = r.range(0.f, tujin);
    Vec3 t;
    switch (mubiao_yidong_fangshi) {
    // With a target, the new aim is a small random offset from it; without one, the aim drifts
    // from its last point by a wider offset.
    case 1:
        if (target_centre(t)) {
            const float a = static_cast<float>(r.range(-5, 5));
            const float c = static_cast<float>(r.range(-5, 5));
            gongji_weizhi_v3_fuzhi(t + Vec3{a, 0, c});
        } else {
            const float a = static_cast<float>(r.range(-20, 20));
            const float c = static_cast<float>(r.range(-20, 20));
            gongji_weizhi_v3_fuzhi(gongji_weizhi_v3 + Vec3{a, 0, c});
        }
        break;
    case 2:
        // The window is one second longer than the interval, so homing is renewed before it runs
        // out: an interval of 2 gives a window of 3.
        zhuizong_time0 = now;
        zhuizong_time = mubiao_yidong_shijian + 1;
        break;
    case 3:
        object().rotate(Vec3::forward(), rotateAmount);
        break;
    case 4: {
        // Setting the stamp back by half an interval doubles the search rate: with an interval of
        // 2 at time 10 the stamp is 9, so the next search comes just after 11.
        mubiao_yidong_shijian0 = now - mubiao_yidong_shijian / 2;
        const float radius = (col ? col->bounds().extents.z : 0) + 3;
        const auto mask = static_cast<unsigned>(jingtougenzong::diwo_layer(object().layer(), 0));
        const std::vector<platform::Collider3D*> found =
            world().system<platform::Physics3D>().overlap_sphere(centre(), radius, mask);
        // With no unit in range the bullet creeps at a quarter speed (1 - 0.75); finding one below
        // raises the factor to 4 (1 + 3).
        tujindu = -0.75f;
        for (platform::Collider3D* c : found) {
            // The collider may sit on a child of the unit, so parents are searched too. The first
            // collider that belongs to a unit wins, not the nearest.
            guaishuxing* u = c->object().get_component_in_parent<guaishuxing>();
            if (!u) continue;
            SetTarget(&u->object(), zhuizong_time + 5);
            tujindu = 3;
            // SetTarget does not turn the bullet when the target is unchanged, so the turn is made
            // here for both cases.
            gongji_weizhi_v3_fuzhi({gongji_weizhi_v3.x, centre().y, gongji_weizhi_v3.z});
            break;
        }
        break;
    }
    default:
        break;
    }
    // These steps follow every trigger, including one whose mode matches no case.
    if (shanxian > 0) shanxian_zhixing();
    if (fangda > 0) fangda_zhixing();
    if (fenshen > 0) fenshen_zhixing();
}

void zidan_shuxing::shanxian_zhixing() {
    if (shanxian <= 0) return;
    Object& o = object();
    Vec3 t;
    if (target_centre(t)) {
        const float a = static_cast<float>(platform::Random::shared().range(-30, 30));
        const Vec3 p = jingtougenzong::quxian_jiaodu_sheji_new(o.position(), a, t, 4);
        // Only the ground coordinates of the computed point are used; the bullet keeps its height.
        o.set_position({p.x, o.position().y, p.z});
        gongji_weizhi_v3_fuzhi(t);
    } else {
        o.set_position(o.position() + o.forward() * 4);
    }
    start_routine(blink_pause());
}

// For 0.3 seconds the bullet stands still and its collider is off. The blink is used up and a
// second of life added only after the wait, and the saved speed then returns.
platform::Routine zidan_shuxing::blink_pause() {
    const float kept = speed;
    speed = 0;
    if (platform::Collider2D* c = col.get()) c->set_enabled(false);
    co_await platform::WaitSeconds{0.3f};
    shanxian -= 1;
    siwang_shijian += 1;
    if (platform::Collider2D* c = col.get()) c->set_enabled(true);
    speed = kept;
}

void zidan_shuxing::fangda_zhixing() {
    if (fangda <= 0) return;
    Object& o = object();
    // The base is the bullet's normal full size, not its current one, so repeated triggers aim for
    // the same scale: base 2 and fangda 0.5 give 3. The zero test guards the division, and growth
    // stops at three times the base.
    const float base = daxiao_zidan * yuanshi_daxiao.x * zengjia_daxiao_beishu;
    if (base == 0 || o.local_scale().x / base >= 3) return;
    platform::tween_scale(world().system<platform::TweenSystem>().tweens(), o, base * (fangda + 1),
                          mubiao_yidong_shijian);
}

void zidan_shuxing::fenshen_zhixing() {
    if (fenshen <= 0) return;
    // Counted down before copying. Starting from 3, this bullet keeps 2 and the copy is given 1
    // further down.
    fenshen -= 1;
    Object& o = object();
    Object& copy = world().instantiate(o, o.position(), o.rotation());
    auto* z = copy.get_component<zidan_shuxing>();
    // The type record must be in place before chushihua, which throws without one.
    z->zidan_leixing = zidan_leixing;
    z->buffshuju = buffshuju;
    z->chushihua();
    platform::Random& r = platform::Random::shared();
    // The copy's aim is swung 30 to 90 degrees to a side chosen by a coin flip.
    const float a = static_cast<float>(r.range(30, 90));
    const float s = r.range(0, 2) == 0 ? 1.f : -1.f;
    z->gongji_weizhi_v3_fuzhi(
        jingtougenzong::quxian_jiaodu_sheji_new(o.position(), s * a, gongji_weizhi_v3, 6));
    copy.set_local_scale(yuanshi_daxiao * (zengjia_daxiao_beishu * daxiao_zidan));
    // This and the stamp below must follow chushihua, which reloads fenshen from the type and sets
    // the stamp to now. The far-future stamp keeps the copy from running movement modes or the
    // blink, growth and split steps tied to them.
    z->fenshen = fenshen - 1;
    z->mubiao_yidong_shijian0 = world().clock().now() + 999999;
}

} // namespace combat
