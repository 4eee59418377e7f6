// Attack dispatch and warnings of the dungeon hub: the warned and direct launch, bullets with
// their shot count, spread and targets, one bullet with its delayed release, the warning
// decal, the launch sound and the small aiming and layer operations.
//
// Decisions:
// - The dungeon's 2D plane is the ground (world x and z): the group-target circle is centred
//   on the target point's x and z, and aim points lie on the ground at the origin's height.
// - Attributes of the type record named "whole number" are converted (to_int32, halves to
//   even), the arrow count as a 16-bit conversion, the sound clip cut toward zero; a value out
//   of range is a ConversionError.
// - The particles' and the laser's side setting (their pengzhuang_gaibian) comes with their own
//   behaviour and is not called here yet.
// - A bullet template whose root carries no bullet component spawns nothing: the error names
//   the template.
// - The circle decal's fill also drives the indicator's own fill progress, which is what the
//   window draws.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "combat/guaishuxing.h"
#include "combat/jiguang_shuxing.h"
#include "combat/lizi_shuxing.h"
#include "combat/xianduan_tianchong.h"
#include "combat/zidan_shuxing.h"
#include "data/Geometry.h"
#include "data/PhysicsRayQuery.h"
#include "data/jianzao_shuxing.h"
#include "data/jingtougenzong.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/fx/AreaIndicators.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace data {

using platform::Handle;
using platform::Object;
using platform::Vec3;
using ObjectList = std::vector<Handle<Object>>;

namespace {

// Guards the launch functions, which read their numbers from this record. A missing record throws
// before anything is spawned.
const combat::buff_shuju& type_of(const combat::BuffRef& t) {
    if (!t) throw std::invalid_argument("attack launched without a type record");
    return *t;
}

// An expired handle resolves to null, so a null argument would match one. The caller therefore
// checks that the object exists before asking.
bool holds(const ObjectList& list, const Object* o) {
    for (const auto& h : list)
        if (h.get() == o) return true;
    return false;
}

} // namespace

// Shows the warning first and leaves the launch to warned_launch, which waits for the same time.
// When attribute 69 is not positive there is no warning and no follow object, but the launch still
// goes through the routine.
void jingtougenzong::lizi_jiguang_zidan_shanghai(const combat::LaunchRequest& request,
                                                 std::int32_t tishi_leixing) {
    const combat::buff_shuju& type = type_of(request.zidan_leixing);
    const float a = type.attr(68);
    const float t = type.attr(69);
    const std::int16_t b = platform::to_int16(type.attr(70));
    Handle<Object> follow;
    if (t > 0) {
        // The radius is attribute 68 plus 1, the same factor lizi_shanghai_ uses to scale its
        // particles, so the warned size and the effect grow together. Attribute 70 plus 1 gives
        // the arrow count, so a value of 0 still draws one line.
        Object* decal = gongji_tishi(tishi_leixing, request.chusheng_weizhi,
                                     request.beigongji_danwei_v3, a + 1, t, 360, b + 1);
        if (Object* g = request.gensui.get()) {
            if (decal) {
                decal->set_position(g->position());
                decal->set_parent(g, true);
            }
            // Set even when no decal was made, because the spawned attack has to follow the object
            // regardless of the warning.
            follow = g;
        }
    }
    start_routine(warned_launch(request, t, follow));
}

// The request is taken by value because the routine outlives the call that started it. Handles
// inside it are resolved after the wait, so a target or attacker lost in the meantime is seen as
// missing at launch.
platform::Routine jingtougenzong::warned_launch(combat::LaunchRequest request, float wait,
                                                Handle<Object> follow) {
    co_await platform::WaitSeconds{wait};
    ObjectList spawned = lizi_jiguang_zidan_shanghai(request);
    if (Object* g = follow.get()) {
        for (const auto& h : spawned) {
            // A spawned object may already be gone, so each handle is checked before it is moved
            // onto the followed object and attached to it.
            if (Object* o = h.get()) {
                o->set_position(g->position());
                o->set_parent(g, true);
            }
        }
    }
}

// Picks the launch path from the component the template carries, testing bullet, then particles,
// then laser; the first match wins. A missing template, or one with none of the three, spawns
// nothing, yet the launch sound still plays and the returned list is empty.
ObjectList jingtougenzong::lizi_jiguang_zidan_shanghai(const combat::LaunchRequest& request) {
    const combat::buff_shuju& type = type_of(request.zidan_leixing);
    ObjectList spawned;
    if (Object* tpl = request.yuzhiti.get()) {
        if (tpl->get_component_in_children<combat::zidan_shuxing>()) {
            // A copy, because zidan_shanghai adds further targets to the list it is given while
            // the request is const.
            ObjectList group = request.qunti_mubiao;
            platform::Collider2D* target = nullptr;
            if (Object* u = request.beigongji_danwei.get())
                target = u->get_component<platform::Collider2D>();
            spawned = zidan_shanghai(*tpl, request.chusheng_weizhi, request.zidanshanghai,
                                     request.layer, request.gongji_danwei.get(), group, target,
                                     request.beigongji_danwei_v3, request.buffshuju,
                                     request.zidan_leixing, request.yuanshi_jiasudu);
        } else if (tpl->get_component_in_children<combat::lizi_shuxing>()) {
            spawned =
                lizi_shanghai_(*tpl, request.chusheng_weizhi, request.zidanshanghai, request.layer,
                               request.gongji_danwei.get(), request.qunti_mubiao,
                               request.beigongji_danwei.get(), request.beigongji_danwei_v3,
                               request.buffshuju, request.gensui.get(), request.zidan_leixing);
        } else if (tpl->get_component_in_children<combat::jiguang_shuxing>()) {
            // A laser hits every interval: it deals a quarter of the attack's damage per hit.
            spawned =
                jiguang_shanghai_(*tpl, request.chusheng_weizhi, request.zidanshanghai * 0.25f,
                                  request.layer, request.gongji_danwei.get(), request.qunti_mubiao,
                                  request.beigongji_danwei.get(), request.beigongji_danwei_v3,
                                  request.buffshuju, request.gensui.get(), request.zidan_leixing);
        }
    }
    zidankaishi_shengyin_kongjian(request.chusheng_weizhi,
                                  platform::truncate_to_int32(type.attr(59)), type.attr(60));
    return spawned;
}

// Fires one main shot at the given target plus attribute 35 extra shots at spread angles. The
// group list is an in-out argument: it is filled with units near the aim point up to the count in
// attribute 37, and the main shot receives it. Shots that could not be created are left out of the
// result.
ObjectList
jingtougenzong::zidan_shanghai(Object& yuzhiti, Vec3 chusheng_weizhi, float shanghai,
                               std::int32_t layer, Object* gongji_danwei, ObjectList& qunti_mubiao,
                               platform::Collider2D* beigongji_danwei, Vec3 beigongji_danwei_v3,
                               const combat::BuffList& buffshuju,
                               const combat::BuffRef& zidan_leixing, Vec3 yuanshi_jiasudu) {
    const combat::buff_shuju& type = type_of(zidan_leixing);
    // With attribute 35 at 2 this gives 3 shots; at 0 there is just the main shot. A value of -1
    // gives a count of 0, and the loop below then fires nothing.
    const std::int32_t n = platform::to_int32(type.attr(35)) + 1;
    const std::int32_t g = platform::to_int32(type.attr(37));
    std::vector<combat::juli_game> around;
    // The search around the aim point is skipped when neither extra shots nor group targets need
    // it, leaving the candidate list empty.
    if (n > 1 || g >= 1) {
        auto& physics = world().system<platform::Physics2D>();
        // diwo_layer turns the bullet's layer number into the mask of the layers to search, so the
        // result is used as a mask and not as a layer number.
        const unsigned mask = static_cast<unsigned>(diwo_layer(layer, 0));
        around = geshandaniu_game(
            physics.overlap_circle({beigongji_danwei_v3.x, beigongji_danwei_v3.z}, 8, mask),
            beigongji_danwei_v3);
        for (const combat::juli_game& e : around) {
            // Targets the caller already supplied count toward the limit: with a limit of 3 and 2
            // given, one more is added. The candidates are sorted, so the nearest are taken first.
            if (static_cast<std::int32_t>(qunti_mubiao.size()) >= g) break;
            // geshandaniu_game removes repeated colliders but not repeated objects, so the object
            // is checked here to keep a unit with two colliders from being listed twice.
            if (e.mubiao && !holds(qunti_mubiao, e.mubiao.get())) qunti_mubiao.push_back(e.mubiao);
        }
    }
    // The attacker's split attack and chained hits, once per launch, before any shot.
    if (gongji_danwei && !gongji_danwei->destroying())
        if (auto* attacker = gongji_danwei->get_component<combat::guaishuxing>()) {
            attacker->fenlie_gongji(type.attr(36));
            attacker->geshandaniu(platform::to_int32(type.attr(38)));
        }
    ObjectList shots;
    // Holds one angle for each shot, with 0 first, so shot 0 flies along the original aim.
    const std::vector<float> angles = sanshe_canshu(n);
    for (std::int32_t i = 0; i < n; ++i) {
        Vec3 aim = quxian_jiaodu_sheji_new(chusheng_weizhi, angles[static_cast<std::size_t>(i)],
                                           beigongji_danwei_v3, 50);
        // The angle helper works on the ground plane and returns height 0. Restoring the origin's
        // height keeps the shot level; without it a bullet fired from above the ground would turn
        // downward.
        aim.y = chusheng_weizhi.y;
        ObjectList group;
        platform::Collider2D* target = beigongji_danwei;
        if (i == 0) {
            group = qunti_mubiao;
        } else {
            // Extra shot i takes the i-th nearest collider and skips entry 0, the one closest to
            // the aim point. When there are fewer candidates than shots, the rest fly with no
            // target and follow their aim point.
            const auto k = static_cast<std::size_t>(i);
            target = k < around.size() ? around[k].col.get() : nullptr;
        }
        if (Object* o = zidan_shanghai_dan(yuzhiti, chusheng_weizhi, shanghai, layer, gongji_danwei,
                                           std::move(group), target, aim, buffshuju, zidan_leixing,
                                           yuanshi_jiasudu))
            shots.push_back(o);
    }
    return shots;
}

// The damage argument is unused: particles take their damage from attribute 6, rounded to a whole
// number. The target and the group list are unused too, so the effect is simply turned toward the
// aim point.
ObjectList jingtougenzong::lizi_shanghai_(Object& yuzhiti, Vec3 chusheng_weizhi, float,
                                          std::int32_t, Object* gongji_danwei, const ObjectList&,
                                          Object*, Vec3 beigongji_danwei_v3,
                                          const combat::BuffList& buffshuju, Object*,
                                          const combat::BuffRef& zidan_leixing) {
    const combat::buff_shuju& type = type_of(zidan_leixing);
    Object& o = world().instantiate(yuzhiti, chusheng_weizhi, yuzhiti.rotation());
    o.look_at(beigongji_danwei_v3);
    // With attribute 68 at 2 the template's scale is tripled, which matches the warning radius of
    // 3.
    o.set_local_scale(o.local_scale() * (1 + type.attr(68)));
    for (combat::lizi_shuxing* p : o.get_components_in_children<combat::lizi_shuxing>()) {
        p->gongjidanwei = gongji_danwei;
        // Parts with another value in this field receive the attacker but keep their own buffs,
        // type record, damage and interval.
        if (p->kaishi_jieshu_leixing == 0) {
            p->zidanshuxing = buffshuju;
            p->zidan_leixing = zidan_leixing;
            p->zidan_shanghai = static_cast<float>(platform::to_int32(type.attr(6)));
            p->zidan_jiange = type.attr(50);
        }
        // The particles' side (pengzhuang_gaibian) is set by their own behaviour once it exists.
    }
    // The lifetime follows the main particle system plus 3 seconds, or is 3 seconds when there is
    // none.
    const platform::ParticleSystem* main = platform::main_particle_system(o);
    world().destroy(o, (main ? main->duration() : 0) + 3);
    return {&o};
}

// Expects a template with a jiguang_shuxing on it or its children, which the dispatcher has
// tested; the component is used here without a further check. The object is destroyed after the
// number of seconds in attribute 3.
ObjectList jingtougenzong::jiguang_shanghai_(Object& yuzhiti, Vec3 chusheng_weizhi, float shanghai,
                                             std::int32_t, Object* gongji_danwei, const ObjectList&,
                                             Object*, Vec3 beigongji_danwei_v3,
                                             const combat::BuffList& buffshuju, Object* gensui,
                                             const combat::BuffRef& zidan_leixing) {
    const combat::buff_shuju& type = type_of(zidan_leixing);
    Object& o = world().instantiate(yuzhiti, chusheng_weizhi, yuzhiti.rotation());
    // The height difference is dropped so that the beam stays horizontal even when the aim point
    // is higher or lower than the origin.
    o.look_along(
        {beigongji_danwei_v3.x - chusheng_weizhi.x, 0, beigongji_danwei_v3.z - chusheng_weizhi.z});
    // The beam needs an object to aim at. It is a child placed 10 units ahead in local space, so
    // it turns with the laser. Without a kong_game template an empty object takes its place.
    Object& aim =
        kong_game ? world().instantiate(*kong_game, o) : world().create_object("kong", &o);
    aim.set_local_rotation(platform::Quat::identity());
    aim.set_local_position({0, 0, 10});
    auto* laser = o.get_component_in_children<combat::jiguang_shuxing>();
    laser->kong = &aim;
    laser->buffshuju = buffshuju;
    laser->gongji_danwei = gongji_danwei;
    laser->gensui = gensui;
    laser->zidan_leixing = zidan_leixing;
    laser->zidan_shanghai = shanghai;
    // The laser's side (pengzhuang_gaibian) is set by its own behaviour once it exists.
    world().destroy(o, type.attr(3));
    return {&o};
}

// Creates one bullet, fills in its component and then starts it, either at once or through
// delayed_release. Returns null when the template is unsuitable, and the caller then leaves that
// shot out.
Object*
jingtougenzong::zidan_shanghai_dan(Object& yuzhiti, Vec3 chusheng_weizhi, float shanghai,
                                   std::int32_t layer, Object* gongji_danwei,
                                   ObjectList qunti_mubiao, platform::Collider2D* beigongji_danwei,
                                   Vec3 beigongji_danwei_v3, const combat::BuffList& buffshuju,
                                   const combat::BuffRef& zidan_leixing, Vec3 yuanshi_jiasudu) {
    const combat::buff_shuju& type = type_of(zidan_leixing);
    // The dispatcher accepts a bullet component anywhere among the children, but the code below
    // takes it from the root, so this narrower test must come before the instantiation.
    if (!yuzhiti.get_component<combat::zidan_shuxing>()) {
        platform::log_error("bullet template \"" + yuzhiti.name() +
                            "\" has no bullet component on its root: nothing launched");
        return nullptr;
    }
    Object& o = world().instantiate(yuzhiti, chusheng_weizhi, yuzhiti.rotation());
    o.look_at(beigongji_danwei_v3);
    // The new bullet is created without a parent, so the template's world scale is copied to keep
    // the size it has under its own parents.
    o.set_local_scale(yuzhiti.lossy_scale());
    auto* z = o.get_component<combat::zidan_shuxing>();
    // The fields and the layer are filled in before chushihua runs, so the initialisation can rely
    // on them. A new field that it reads belongs in this block.
    z->yuanshi_jiasudu = yuanshi_jiasudu;
    z->buffshuju = buffshuju;
    z->zidan_leixing = zidan_leixing;
    z->gongji_weizhi_v3 = beigongji_danwei_v3;
    z->gongji_danwei = gongji_danwei;
    z->zidan_shanghai = shanghai;
    z->beigongji_danwei = beigongji_danwei;
    z->qunti_mubiao = std::move(qunti_mubiao);
    o.set_layer(layer);
    const float delay = type.attr(41);
    // Zero and negative delays initialise the bullet immediately, without a routine.
    if (delay > 0)
        start_routine(delayed_release(&o, delay));
    else
        z->chushihua();
    return &o;
}

platform::Routine jingtougenzong::delayed_release(Handle<Object> bullet, float wait) {
    // The bullet is initialised, then held without its component and 3D collider; once the
    // wait is over a bullet that still exists is enabled and initialised again.
    auto set_live = [&](bool on) {
        // The handle is resolved again on each call because the bullet may be destroyed between
        // switching off and switching on.
        Object* o = bullet.get();
        if (!o) return;
        auto* z = o->get_component<combat::zidan_shuxing>();
        if (z) z->set_enabled(on);
        // The component is enabled first and initialised second, and initialisation is skipped
        // when switching off. A delayed bullet therefore goes through chushihua twice.
        if (z && on) z->chushihua();
        if (auto* c = o->get_component<platform::Collider3D>()) c->set_enabled(on);
    };
    if (Object* o = bullet.get())
        if (auto* z = o->get_component<combat::zidan_shuxing>()) z->chushihua();
    set_live(false);
    co_await platform::WaitSeconds{wait};
    set_live(true); // nothing when the bullet was destroyed meanwhile
}

namespace {

// The warning template `jianzhuyuzhiti[index]` at ground height 0.1 under `weizhi`, carrying
// an indicator of type T (an error naming the template when it has none).
template <typename T>
std::pair<Object*, T*> spawn_decal(jingtougenzong& hub, std::int32_t index, Vec3 weizhi,
                                   const char* what) {
    Object& tpl = hub.template_at(hub.jianzhuyuzhiti, "jianzhuyuzhiti", index);
    Object& decal = hub.world().instantiate(tpl, {weizhi.x, 0.1f, weizhi.z}, tpl.rotation());
    auto* ind = decal.get_component_in_children<T>();
    if (!ind) {
        // The decal already exists at this point, so it is removed before the error is thrown;
        // otherwise a warning with no timed destruction would stay in the world.
        hub.world().destroy(decal);
        throw platform::SlotError("jianzhuyuzhiti[" + std::to_string(index) + "] \"" + tpl.name() +
                                  "\" carries no " + what);
    }
    return {&decal, ind};
}

// Turns the decal toward the aim point at its own height.
void face_aim(Object& decal, Vec3 gongji_dian) {
    // Using the decal's own height makes the look direction horizontal, so it turns without
    // tilting off the ground.
    decal.look_at({gongji_dian.x, decal.position().y, gongji_dian.z});
}

} // namespace

// Chooses the decal by number and schedules its removal. An unknown number gives no decal and a
// null result, which callers must allow for. The circle ignores the aim point and angle, while the
// scatter lines ignore the radius.
Object* jingtougenzong::gongji_tishi(std::int32_t num, Vec3 weizhi, Vec3 gongji_dian, float banjing,
                                     float shijian, float jiaodu, std::int32_t jiantoushu) {
    Object* decal = nullptr;
    if (num == combat::kWarningCircle)
        decal = circle_warning(weizhi, banjing, shijian);
    else if (num == 2)
        decal = arc_warning(weizhi, gongji_dian, banjing, shijian, jiaodu);
    else if (num == 3)
        decal = scatter_warning(weizhi, gongji_dian, shijian, jiaodu, jiantoushu);
    // The extra 0.1 seconds keep the decal alive just past the end of its fill, which takes the
    // warning time itself.
    if (decal) world().destroy(*decal, shijian + 0.1f);
    return decal;
}

// Runs two fills from 0 to 1 over the same time: one on the material of the circle part, if it has
// a renderer, and one on the indicator.
Object* jingtougenzong::circle_warning(Vec3 weizhi, float banjing, float shijian) {
    auto [decal, circle] =
        spawn_decal<platform::CircleIndicator>(*this, 1, weizhi, "circle indicator");
    circle->set_fill_progress(0);
    platform::Tweener& tweens = world().system<platform::TweenSystem>().tweens();
    if (Object* part = circle->circle.get()) {
        // The scale is a diameter: a radius of 3 gives a scale of 6.
        part->set_local_scale(Vec3{1, 1, 1} * (2 * banjing));
        if (auto* r = part->get_component<platform::Renderer>()) {
            r->set_float("_FillProgress", 0);
            platform::tween_float(tweens, r->material(), "_FillProgress", 1, shijian);
        }
    }
    // The tween callbacks hold a handle and not the raw pointer, so a decal destroyed while the
    // tween runs is noticed: reading then gives 0 and writing does nothing.
    platform::Handle<platform::CircleIndicator> fill = circle;
    tweens.to(
        circle, [fill] { return fill ? fill->fill_progress() : 0.f; },
        [fill](float p) {
            if (fill) fill->set_fill_progress(p);
        },
        1, shijian);
    return decal;
}

// Sizes the decal by diameter, as the circle does, and animates the fill through shader values on
// each masked renderer. The mask shape is set once and stays fixed while the progress runs from 0.
Object* jingtougenzong::arc_warning(Vec3 weizhi, Vec3 gongji_dian, float banjing, float shijian,
                                    float jiaodu) {
    auto [decal, arc] = spawn_decal<platform::ArcIndicator>(*this, 2, weizhi, "arc indicator");
    face_aim(*decal, gongji_dian);
    arc->angle = jiaodu;
    arc->set_fill_progress(1);
    decal->set_local_scale(Vec3{1, 1, 1} * (2 * banjing));
    // The mask is the part of the full turn that is left out: an arc of 90 gives 1 - 90 / 360 =
    // 0.75.
    const float mask_arc = 1 - arc->arc / 360;
    // The angle is shifted by 90 degrees and expressed as a share of a turn: 360 gives 270 / 360 =
    // 0.75. fmod keeps the sign, so an angle under 90, such as 45, gives -45 and is clamped to 0.
    const float mask_angle = std::clamp(std::fmod(arc->angle - 90, 360.f), 0.f, 360.f) / 360;
    // The target is read back from the indicator, so the fill progress has to be set to 1 before
    // this line.
    const float to = std::clamp(arc->fill_progress(), 0.f, 1.f);
    platform::Tweener& tweens = world().system<platform::TweenSystem>().tweens();
    for (const auto& h : arc->masked_renderers) {
        Object* part = h.get();
        auto* r = part ? part->get_component<platform::Renderer>() : nullptr;
        // A gone part or one without a renderer is passed over and the others still animate.
        if (!r) continue;
        r->set_float("_Arc", mask_arc);
        r->set_float("_Angle", mask_angle);
        r->set_float("_Progress", 0);
        platform::tween_float(tweens, r->material(), "_Progress", to, shijian);
    }
    return decal;
}

// Builds a fan of fixed width and length and spreads its lines evenly over the angle. zhixing then
// receives each line with the warning time and the tweens.
Object* jingtougenzong::scatter_warning(Vec3 weizhi, Vec3 gongji_dian, float shijian, float jiaodu,
                                        std::int32_t jiantoushu) {
    auto [decal, fan] =
        spawn_decal<platform::ScatterLineIndicator>(*this, 3, weizhi, "scatter line indicator");
    face_aim(*decal, gongji_dian);
    fan->set_width(0.5f);
    fan->set_length(3);
    fan->arc = jiaodu;
    fan->add_lines(jiantoushu);
    fan->set_fill_progress(1);
    // Collected after add_lines, so that the newly added lines are included in the count and in
    // the spacing.
    const std::vector<platform::LineIndicator*> lines =
        decal->get_components_in_children<platform::LineIndicator>();
    const std::size_t n = lines.size();
    platform::Tweener& tweens = world().system<platform::TweenSystem>().tweens();
    for (std::size_t i = 0; i < n; ++i) {
        platform::LineIndicator& line = *lines[i];
        // The first and last lines lie on the edges of the fan: 3 lines over 90 degrees get -45, 0
        // and 45. A single line points straight ahead, which also avoids dividing by n - 1 = 0.
        line.angle =
            n >= 2 ? fan->arc / static_cast<float>(n - 1) * static_cast<float>(i) - fan->arc / 2
                   : 0.f;
        line.set_length(fan->length());
        line.set_width(fan->width());
        line.set_fill_progress(fan->fill_progress());
        combat::zhixing(line, shijian, tweens);
    }
    return decal;
}

// The clip's own volume factor is multiplied by the current effects volume, so muting the effects
// silences launches as well.
void jingtougenzong::zidankaishi_shengyin_kongjian(Vec3 weizhi, std::int32_t yinyue_num,
                                                   float yinyue_daxiao) {
    play_positional(weizhi, yinyue_num, effects_volume() * yinyue_daxiao);
}

// Builds a launch request from row num of the skill table and sends it through the warned path
// with a circle. No attacker, target unit or followed object is filled in, so the shot is guided
// by the aim point.
void jingtougenzong::jiaotu(std::int32_t num, Vec3 chusheng_weizhi, Vec3 gongji_weizhi,
                            std::int32_t _lay) {
    const Table& skills = tables.jineng_shanghaishuxing_peibiao_str;
    // This one number serves twice, as the id of the buff record and as the index of the bullet
    // template, so the two tables must stay aligned.
    const std::int16_t p = skills.int16_at(num, 83);
    const std::int16_t q = skills.int16_at(num, 84);
    combat::LaunchRequest r;
    r.buffshuju = {buff_fuzhi_num(p, {})};
    r.zidan_leixing = buff_shuju_xiangjia({buff_fuzhi_num(q, {})}, false);
    r.yuzhiti = &template_at(zidan_yuzhiti, "zidan_yuzhiti", p);
    r.chusheng_weizhi = chusheng_weizhi;
    r.beigongji_danwei_v3 = gongji_weizhi;
    r.layer = _lay;
    lizi_jiguang_zidan_shanghai(r, combat::kWarningCircle);
}

// The angles alternate around the centre in steps of 30 degrees: 5 shots give 0, -30, 30, -60, 60.
// A count of zero or less gives an empty list.
std::vector<float> jingtougenzong::sanshe_canshu(std::int32_t num) {
    std::vector<float> angles;
    for (std::int32_t i = 0; i < num; ++i)
        angles.push_back(static_cast<float>((i % 2 == 1 ? -1 : 1) * ((i + 1) / 2) * 30));
    return angles;
}

// Maps the ground plane onto two dimensions, with z as the second coordinate, and back. The height
// is lost and returned as 0, so callers that need one must set it themselves.
Vec3 jingtougenzong::quxian_jiaodu_sheji_new(Vec3 yuandian, float jiaodu, Vec3 gongji_weizhi,
                                             float juli) {
    platform::Vec2 p = data::quxian_jiaodu_sheji_new({yuandian.x, yuandian.z}, jiaodu,
                                                     {gongji_weizhi.x, gongji_weizhi.z}, juli);
    return {p.x, 0, p.y};
}

// Turns raw query results into a list sorted by distance from weizhi, nearest first. Null and
// repeated colliders are dropped, as are those whose centre fails the shexian_zhuangqiang check
// against weizhi.
std::vector<combat::juli_game>
jingtougenzong::geshandaniu_game(const std::vector<platform::Collider2D*>& phy, Vec3 weizhi) const {
    PhysicsRayQuery rays(world());
    std::vector<combat::juli_game> found;
    std::vector<const platform::Collider2D*> seen;
    // The walk goes from back to front, and the later sort is stable, so of two equally distant
    // colliders the one later in the query result comes first.
    for (auto it = phy.rbegin(); it != phy.rend(); ++it) {
        platform::Collider2D* c = *it;
        if (!c) continue;
        bool repeat = false;
        for (const auto* s : seen) repeat = repeat || s == c;
        if (repeat) continue;
        seen.push_back(c);
        const Vec3 centre = c->bounds().center;
        if (!shexian_zhuangqiang(rays, centre, weizhi)) continue;
        found.push_back({(centre - weizhi).length(), &c->object(), c});
    }
    // A stable sort: equal distances keep their order.
    std::stable_sort(
        found.begin(), found.end(),
        [](const combat::juli_game& a, const combat::juli_game& b) { return a.juli < b.juli; });
    return found;
}

// Takes a layer number and returns a layer mask. The second argument picks the number to compare
// with: lay_int_guai for 2, lay_int_guai_wuqi otherwise. A match gives lay_play; any other layer,
// including an unknown one, gives lay_guai.
std::int32_t jingtougenzong::diwo_layer(std::int32_t layer, std::int32_t diwo) {
    const std::int32_t against = diwo == 2 ? lay_int_guai : lay_int_guai_wuqi;
    return layer == against ? lay_play : lay_guai;
}

std::int32_t jingtougenzong::wuqi_lay(std::int32_t num) {
    return num == lay_int_play_wuqi || num != lay_int_guai_wuqi ? 1 : 0;
}

// Maps an axis number to its unit vector: 1 is y, 2 is z, and 0 or any other number falls back to
// x, so the result is never a zero vector.
Vec3 jingtougenzong::direction_cap(std::int32_t num) {
    switch (num) {
    case 1:
        return {0, 1, 0};
    case 2:
        return {0, 0, 1};
    default:
        return {1, 0, 0};
    }
}

} // namespace data
