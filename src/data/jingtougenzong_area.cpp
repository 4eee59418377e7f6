// The hub's area hits: area damage and its effect, the area buff and the staggered hits.

#include <algorithm>
#include <vector>

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Physics3D.h"

namespace data {

using platform::Handle;
using platform::Object;
using platform::Vec3;

namespace {

// Vectors shorter than 1e-5 become the zero vector, which avoids dividing by a length near zero
// when a unit stands on the hit point. Otherwise (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
Vec3 direction_or_zero(Vec3 v) {
    const float l = v.length();
    return l < 1e-5f ? Vec3{} : v * (1.0f / l);
}

/// The units of the colliders, each once, in the colliders' order; the list of objects already
/// taken starts with `first` (the hub's own object, which is never a unit to hit).
std::vector<Handle<combat::guaishuxing>> units_once(const std::vector<platform::Collider3D*>& found,
                                                    const Object& first) {
    std::vector<const Object*> taken{&first};
    std::vector<Handle<combat::guaishuxing>> units;
    for (platform::Collider3D* c : found) {
        // The unit is looked up through the parents, so several colliders on one body lead to the
        // same unit and the search in the taken list drops the repeats.
        combat::guaishuxing* u = c->object().get_component_in_parent<combat::guaishuxing>();
        if (!u || std::find(taken.begin(), taken.end(), &u->object()) != taken.end()) continue;
        taken.push_back(&u->object());
        units.push_back(u);
    }
    return units;
}

} // namespace

void jingtougenzong::fanwei_shanghai(float fanwei, float shanghai, Vec3 weizhi,
                                     std::int32_t lay_leixing, std::int32_t yuzhiti) {
    // Written as negated comparisons so that NaN is turned away together with zero and negative
    // values, before any sound, effect or hit.
    if (!(fanwei > 0) || !(shanghai > 0)) return;
    zidanfanwei_shengyin_kongjian(weizhi);
    const auto mask = static_cast<unsigned>(lay_leixing != 0 ? lay_guai : lay_play);
    // The colliders are gathered before the effect is instantiated, so the new effect object
    // cannot appear among them.
    const std::vector<platform::Collider3D*> found =
        world().system<platform::Physics3D>().overlap_sphere(weizhi, fanwei, mask);
    fanwei_buff_ins(fanwei, weizhi, yuzhiti);
    for (const auto& h : units_once(found, object())) {
        combat::guaishuxing* u = h.get();
        if (!u) continue; // gone during an earlier hit of this area
        const Vec3 d = direction_or_zero(u->object().position() - weizhi);
        u->beida(shanghai, nullptr, d, combat::kHitShot, false);
    }
}

// The template's scale is multiplied by num, which fanwei_shanghai fills with the damage radius: a
// template scaled 1 and a radius of 3 give an effect scaled 3.
Object* jingtougenzong::fanwei_buff_ins(float num, Vec3 weizhi, std::int32_t yuzhiti) {
    Object& tpl = template_at(yibanyuzhiti, "yibanyuzhiti", yuzhiti);
    Object& o = world().instantiate(tpl, weizhi, tpl.rotation());
    o.set_local_scale(o.local_scale() * num);
    platform::ParticleSystem* ps = platform::main_particle_system(o);
    // A system that is already playing is left alone.
    if (ps && !ps->is_playing()) ps->play();
    // Without a particle system the effect still lives for half a second.
    world().destroy(o, (ps ? ps->duration() : 0) + 0.5f);
    return &o;
}

// The mask choice is the reverse of the one in fanwei_shanghai: a nonzero lay_leixing selects
// lay_play here and lay_guai there. The radius is fixed at 6, and one buff record, created up
// front, is passed on for each unit found.
void jingtougenzong::fanwei_buff(std::int32_t shuju, Vec3 weizhi, std::int32_t lay_leixing) {
    const combat::BuffRef record = buff_fuzhi_num(shuju, {});
    const auto mask = static_cast<unsigned>(lay_leixing != 0 ? lay_play : lay_guai);
    const std::vector<platform::Collider3D*> found =
        world().system<platform::Physics3D>().overlap_sphere(weizhi, 6, mask);
    for (const auto& h : units_once(found, object())) {
        combat::guaishuxing* u = h.get();
        if (!u) continue;
        Object& o = u->object();
        buff_shuxing_fuzhi(&o, &o, record, o.position() - weizhi, 0);
        daoju_texiao(o.position(), kPickupEffect, nullptr);
    }
}

void jingtougenzong::yanchi_shanghai(combat::guaishuxing& gshuxing, std::int32_t j,
                                     float dangqian_shanghai) {
    // Hit number j waits j tenths of a second: 0 lands after no delay, 3 after 0.3 seconds.
    start_routine(staggered_hit(&gshuxing, 0.1f * static_cast<float>(j), dangqian_shanghai));
}

// The unit is kept as a handle because it can vanish during the wait. In that case, or when its
// object is already being destroyed, the routine ends with neither damage nor effect.
platform::Routine jingtougenzong::staggered_hit(Handle<combat::guaishuxing> unit, float wait,
                                                float damage) {
    co_await platform::WaitSeconds{wait};
    combat::guaishuxing* u = unit.get();
    if (!u || u->object().destroying()) co_return;
    const platform::Collider2D* c = u->col.get();
    const Vec3 at = c ? c->bounds().center : u->object().position();
    // The collider's centre is handed over as the hit's direction, as the unit's hit expects.
    u->beida(damage, nullptr, at, combat::kHitContact, false);
    Object& tpl = template_at(yibanyuzhiti, "yibanyuzhiti", kStaggeredHitEffect);
    Object& e = world().instantiate(tpl, at, tpl.rotation());
    e.look_along(object().forward(), Vec3::up());
    world().destroy(e, 1.1f);
}

} // namespace data
