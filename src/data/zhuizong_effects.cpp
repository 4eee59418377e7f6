// The survivor hub's area damage, effect copies, floating numbers and camera shake.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/ObjectScaler.h"
#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/fx/FloatingNumber.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "survivor/diren_shuxing.h"

namespace data {

namespace {

constexpr float kEffectLife = 1;     // seconds an area effect stays
constexpr float kStill = 0.00001f;   // a direction this short counts as none
constexpr int kRing = 16;            // general template of the ring effect
constexpr float kRestartWait = 0.1f; // seconds between stop and start of a restart

// Scales to length 1, so (3, 4) becomes (0.6, 0.8); a near-zero vector gives (0, 0) and avoids a
// division by zero.
platform::Vec2 unit_of(platform::Vec2 v) {
    float len = std::hypot(v.x, v.y);
    return len <= kStill ? platform::Vec2{} : platform::Vec2{v.x / len, v.y / len};
}

} // namespace

void zhuizong::fanwei_shanghai(float fanwei, platform::Vec3 weizhi, std::int32_t lay_leixing,
                               float shanghai, const platform::Object* yuzhiti,
                               const std::shared_ptr<survivor::mofa_shuju>& mofashuju) {
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(fanwei > 0)) return;
    platform::Vec2 at{weizhi.x, weizhi.y};
    // Handles are kept instead of raw pointers because damage or a buff in the loop below may
    // destroy objects whose colliders are still waiting; those then read as null and are skipped.
    std::vector<platform::Handle<platform::Collider2D>> touched;
    for (platform::Collider2D* c : world().system<platform::Physics2D>().overlap_circle(
             at, fanwei, static_cast<unsigned>(lay_leixing)))
        touched.emplace_back(c);
    // The effect appears even when the circle touched nothing, and comes after the query, so its
    // own colliders cannot be among those found.
    fanwei_buff_ins(fanwei, weizhi, yuzhiti);
    std::vector<platform::Handle<survivor::diren_shuxing>> hit;
    for (const auto& handle : touched) {
        platform::Collider2D* c = handle.get();
        if (c == nullptr) continue;
        platform::Handle<survivor::diren_shuxing> unit =
            c->object().get_component<survivor::diren_shuxing>();
        // A unit with two colliders on its object appears twice in the query but takes damage
        // once.
        if (!unit || std::find(hit.begin(), hit.end(), unit) != hit.end()) continue;
        hit.push_back(unit);
        platform::Vec2 centre = unit->zhongxin();
        // The direction points from the blast centre to the unit's centre, and is zero when the
        // two coincide.
        unit->beida(shanghai, nullptr, unit_of({centre.x - at.x, centre.y - at.y}));
        // The unit is tested again because beida may have destroyed it. All units hit share this
        // one record, since the overload used here does not copy it.
        if (unit && mofashuju && mofashuju->zidan_num != 0)
            buff_shuxing_fuzhi(unit->object(), mofashuju);
    }
}

void zhuizong::fanwei_buff_ins(float num, platform::Vec3 weizhi, const platform::Object* yuzhiti) {
    if (yuzhiti == nullptr) return;
    platform::Object& effect = world().instantiate(*yuzhiti, weizhi, platform::Quat::identity());
    // Multiplies the template's own scale: a template at 1.5 with num 2 ends at 3.
    effect.set_local_scale(effect.local_scale() * num);
    world().destroy(effect, kEffectLife);
}

platform::Object& zhuizong::quanquan_yuzhiti(platform::Vec3 weizhi, float fanwei) {
    platform::Object& ring =
        world().instantiate(slot_at(yibanyuzhiti, kRing, "zhuizong", "yibanyuzhiti"), weizhi,
                            platform::Quat::identity());
    // The size is set before play so that the first particles already use it. A ring without a
    // particle system is still returned, and no lifetime is set here, unlike in fanwei_buff_ins.
    if (platform::ParticleSystem* ps = platform::main_particle_system(ring)) {
        ps->main().start_size = fanwei;
        ps->play();
    }
    return ring;
}

void zhuizong::lizi_xunhuan_quxiao(platform::Object* mubiao, bool loop) {
    if (mubiao == nullptr) return;
    platform::ParticleSystem* ps = platform::main_particle_system(*mubiao);
    if (ps == nullptr) return;
    if (loop) {
        // An effect that is already playing and looping is left alone, so repeated calls do not
        // disturb it.
        if (!ps->is_playing() || !ps->main().loop) ps->play();
    } else if (ps->is_playing()) {
        ps->stop();
    }
}

platform::Routine zhuizong::lizi_chongzhi(platform::Handle<platform::ParticleSystem> ps) {
    if (platform::ParticleSystem* p = ps.get()) p->stop();
    co_await platform::WaitSeconds{kRestartWait};
    // The handle is read again after the wait, as the particle system may have been destroyed
    // meanwhile.
    if (platform::ParticleSystem* p = ps.get()) p->play();
}

platform::Object& zhuizong::yuzhiti_fangda(platform::Object& obj, float daxiao) {
    // The namespace qualifier is needed: the bare name would find this member and recurse without
    // end.
    return data::yuzhiti_fangda(obj, daxiao);
}

void zhuizong::piaoxue(platform::Object* tran, platform::Vec2 at, float shanghai,
                       const platform::Object* xuetiao, const std::string& weiyima,
                       std::int32_t leixing, platform::Vec2 fangxiang) {
    float magnitude = std::abs(shanghai);
    // The sign is dropped, so -7 shows as 7, while 0.99 and NaN show nothing.
    if (!(magnitude >= 1)) return;
    // A given template wins over the list, so leixing need not be a valid slot then, though it
    // still enters the group key below.
    const platform::Object& number =
        xuetiao != nullptr ? *xuetiao : slot_at(yibanyuzhiti, leixing, "zhuizong", "yibanyuzhiti");
    platform::Vec2 d = unit_of(fangxiang);
    platform::FloatingNumberSpawn spawn;
    spawn.at = {at.x, at.y, 0};
    spawn.value = magnitude;
    spawn.follow = tran;
    // The kind is part of the key: "ab" with kind 3 gives "ab3", apart from "ab" with another
    // kind.
    spawn.group_key = weiyima + std::to_string(leixing);
    if (platform::Camera* cam = zhucam.get()) spawn.camera = &cam->object();
    spawn.face_camera = true;
    spawn.set_drift = true;
    // The drift range follows the unit direction: (1, 0) gives x 2 to 3 and y 0, (0, 1) gives y
    // 2.5 to 4. A zero direction gives no drift.
    spawn.drift_x = {2 * d.x, 3 * d.x};
    spawn.drift_y = {2.5f * d.y, 4 * d.y};
    platform::spawn_floating_number(world(), number, spawn);
}

void zhuizong::jingtou_zhendong(platform::Vec3 weizhi, float bili) {
    platform::ImpulseSource* source = zhendong_source.get();
    if (source == nullptr) return; // the start-up found no follow camera and said so
    float len = std::sqrt(weizhi.x * weizhi.x + weizhi.y * weizhi.y + weizhi.z * weizhi.z);
    platform::Vec3 d = len <= kStill ? platform::Vec3{} : weizhi * (1 / len);
    // The planar direction goes to the x and z components and y is fixed: weizhi (3, 4, 0) with
    // bili 2 gives (1.2, -0.2, 1.6). A zero direction still leaves the -0.2, which bili does not
    // scale.
    source->default_velocity = {d.x * bili, -0.2f, d.y * bili};
    source->generate_impulse();
}

} // namespace data
