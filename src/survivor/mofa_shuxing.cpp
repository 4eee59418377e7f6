/*
 * Steers a spell object, deals its hits and ends it. start reads the owner-scaled numbers through
 * chushihua and peibiao, and donghuajieshu enables the component once the start clip is over. From
 * then on update turns and moves the spell, while trigger contacts run through chufa, strike and
 * gongji_bili. They share the hit list beigongji_mubiao: it blocks repeated hits, and its length
 * sets the damage factor and selects the area hits, so a target is added only after its damage is
 * dealt. siwang is the common end of the spell.
 */
#include "survivor/mofa_shuxing.h"

#include <algorithm>
#include <cmath>

#include "data/Extensions.h"
#include "data/ObjectScaler.h"
#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"

namespace survivor {

namespace {

constexpr float kSnap = 0.2f;   // a random-target spell snaps onto a target this close
constexpr float kArrive = 0.1f; // modes 2 to 4 end this close to their aim
constexpr float kTurn = 0.3f;   // tracking blend per frame
constexpr float kBounceGap = 0.5f;
constexpr float kBounceRay = 15;
constexpr float kHitEffectLife = 1;
constexpr float kStartEffectLife = 0.5f;
constexpr float kAltarGrowth = 1.2f; // an altar enlarges a passing spell this much
constexpr float kEndClipSpeed = 2;   // the end clip plays at twice its speed
constexpr float kEndAreaRadius = 2;  // radius of an end area
constexpr int kSharedArea = 4;       // area template of first-hit, sixth-hit and end areas
constexpr int kFollowUp = 13, kTemplate = 59, kKind = 35;
constexpr float kBeamKind = 5;
constexpr float kStill = 0.00001f;

data::zhuizong& hub() {
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    return *h;
}

// Points closer than kStill give a zero vector, which avoids dividing by a length near zero.
platform::Vec2 unit_vector(platform::Vec2 from, platform::Vec2 to) {
    platform::Vec2 d{to.x - from.x, to.y - from.y};
    float len = std::hypot(d.x, d.y);
    return len <= kStill ? platform::Vec2{} : platform::Vec2{d.x / len, d.y / len};
}

int rounded(float v) {
    return static_cast<int>(std::nearbyint(v)); // halves to even
}

// Tests each axis on its own, so the area is a square: with d = 0.2 an offset of (0.15, 0.15) is
// close although its length is about 0.21.
bool close(platform::Vec2 a, platform::Vec2 b, float d) {
    return std::abs(a.x - b.x) < d && std::abs(a.y - b.y) < d;
}

// Whether `c` is in the hit list (an empty handle matches an empty entry). The target is
// resolved once: the list is searched for every touching pair in every step.
bool listed(const std::vector<platform::Handle<platform::Collider2D>>& list,
            const platform::Handle<platform::Collider2D>& c) {
    const platform::Collider2D* target = c.get();
    if (target == nullptr)
        return std::any_of(list.begin(), list.end(),
                           [](const platform::Handle<platform::Collider2D>& h) { return !h; });
    // A handle reads as the live target exactly when it holds the target's slot and current
    // generation, which compares without a table look-up per entry.
    const platform::HandleBase want(target);
    return std::any_of(list.begin(), list.end(), [&](const platform::HandleBase& h) {
        return h.slot() == want.slot() && h.generation() == want.generation();
    });
}

// The angle is measured from the x axis, so the object's right() points at `to`; update moves the
// spell along that direction.
platform::Quat facing(platform::Vec2 from, platform::Vec2 to) {
    float deg = std::atan2(to.y - from.y, to.x - from.x) * 180 / 3.14159265358979f;
    return platform::Quat::angle_axis(deg, {0, 0, 1});
}

} // namespace

void mofa_shuxing::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "hit_game", hit_game);
    visit(v, "kaishi_game", kaishi_game);
    visit(v, "kaishi_yuzhiti", kaishi_yuzhiti);
    visit(v, "zhong_yuzhiti", zhong_yuzhiti);
    visit(v, "jiguang_yuzhiti", jiguang_yuzhiti);
    visit(v, "kaishi", kaishi);
    visit(v, "zhong", zhong);
    visit(v, "jieshu", jieshu);
    visit(v, "daxiao_zidan", daxiao_zidan);
    visit(v, "bumie", bumie);
    visit(v, "xiaojian", xiaojian);
}

// Uses the middle of the collider's bounds, and the object's position when there is no live
// collider.
platform::Vec2 mofa_shuxing::zhongxin() const {
    if (const platform::Collider2D* c = col.get()) {
        platform::Vec3 b = c->bounds().center;
        return {b.x, b.y};
    }
    platform::Vec3 p = object().position();
    return {p.x, p.y};
}

// Without an owner or a record the fields keep the values they have.
void mofa_shuxing::peibiao() {
    const diren_shuxing* o = ziji.get();
    if (o == nullptr || !zidan_leixing) return;
    const mofa_shuju& r = *zidan_leixing;
    // The owner's factor divides here: a cell of 1 and a factor of 2 let the same target be hit
    // again after 0.5 s.
    cd = r.at(4) / o->cd_baifenbi;
    // The owner's factor applies to the area, not the length: a cell of 2 with a factor of 2.25
    // gives sqrt(4 * 2.25) = 3.
    fanwei = std::sqrt(r.at(5) * r.at(5) * o->gongjifanwei_baifenbi);
    speed = r.at(6) * o->feishesudu_baifenbi;
    siwang_shijian = r.at(7) * o->chixushijian_baifenbi;
    kechixu = r.at(10) > 0;
    zhuizong_time = r.at(11);
    dingwei = rounded(r.at(12));
    zidan_fantan = r.at(19) > 0;
    yuansu_shanghai_bili = r.at(25);
    zhaohuanwu_shanghai_bili = r.at(26);
    wuli_shanghai_bili = r.at(27);
    yuansu_shanghai = r.at(3);
    zhaohuanwu_shanghai = r.at(23);
    wuli_shanghai = r.at(24);
    // The pierce and bounce counters start below zero and count up to the owner's allowance, so
    // the record's number and the owner's bonus add up.
    guanchuan = -rounded(r.at(21));
    fantan_shuliang = -rounded(r.at(22));
    zidan_wuxian_fantan = r.at(20) > 0;
}

void mofa_shuxing::chushihua() {
    // Fetched first, because zhongxin needs col for the start position below.
    col = object().get_component<platform::Collider2D>();
    bofangqi = object().get_component<platform::ClipPlayer>();
    if (platform::Collider2D* t = beigongji_danwei.get()) {
        gongji_weizhi_v3 = t->bounds().center;
        RotateToMouse_like(gongji_weizhi_v3);
    }
    // The body is kinematic and free of gravity since update sets the position itself. A body that
    // is already there keeps its settings.
    if (object().get_component<platform::Rigidbody2D>() == nullptr) {
        auto& body = object().add_component<platform::Rigidbody2D>();
        body.settings.body_type = platform::BodyKind::Kinematic;
        body.settings.gravity_scale = 0;
        body.settings.fixed_rotation = true;
    }
    if (platform::Collider2D* c = col.get()) c->is_trigger = true;
    platform::Vec2 c = zhongxin();
    startPos = {c.x, c.y, object().position().z};
    // Both groups begin hidden; start shows the first with the start clip and donghuajieshu shows
    // the second.
    for (auto* list : {&kaishi_yuzhiti, &zhong_yuzhiti})
        for (const auto& o : *list)
            if (platform::Object* obj = o.get()) obj->set_active(false);
    peibiao();
}

void mofa_shuxing::start() {
    // Stamped before the start clip plays, so the clip's length counts towards the spell's
    // lifetime.
    siwang_shijian0 = world().clock().now();
    chushihua();
    platform::ClipPlayer* player = bofangqi.get();
    if (player != nullptr && !kaishi.clip.empty()) {
        player->play(kaishi);
        // Keeps update from moving the spell during the start clip; donghuajieshu enables it
        // again.
        set_enabled(false);
        for (const auto& o : kaishi_yuzhiti)
            if (platform::Object* obj = o.get()) obj->set_active(true);
        struct After {
            static platform::Routine run(mofa_shuxing* self, float seconds) {
                co_await platform::WaitSeconds{seconds};
                self->donghuajieshu();
            }
        };
        // A clip of 1 s at speed 2 waits 0.5 s. The lower bound on the speed prevents a division
        // by zero.
        start_routine(After::run(this, kaishi.length() / std::max(kaishi.speed, 0.0001f)));
    } else {
        donghuajieshu();
    }
    // Must follow chushihua, which sets fanwei. scale_by multiplies the current scale, so a second
    // call would enlarge the object again.
    float k = fanwei * daxiao_zidan;
    scale_by(object(), k);
    if (platform::Object* effect = kaishi_game.get()) {
        platform::Object& copy =
            world().instantiate(*effect, object().position(), object().rotation());
        scale_by(copy, k);
        world().destroy(copy, kStartEffectLife);
        return;
    }
    // Mode 2 hits nothing on its way: chufa returns at once for it, and the effect comes on
    // arrival through siwang_hit.
    if (dingwei == 2)
        if (platform::Collider2D* c = col.get()) c->set_enabled(false);
}

void mofa_shuxing::scale_by(platform::Object& o, float k) const {
    o.set_local_scale(o.local_scale() * k);
}

void mofa_shuxing::donghuajieshu() {
    if (platform::ClipPlayer* player = bofangqi.get(); player != nullptr && !zhong.clip.empty())
        player->play(zhong);
    set_enabled(true);
    for (const auto& o : zhong_yuzhiti)
        if (platform::Object* obj = o.get()) obj->set_active(true);
}

void mofa_shuxing::zanting() {
    set_enabled(false);
}

void mofa_shuxing::sortingorder_() {
    // The cast cuts the fraction, so y = 3.7 gives -3; objects lower down get the higher order.
    auto order = -static_cast<std::int32_t>(object().position().y);
    for (auto* s : object().get_components_in_children<platform::SpriteRenderer>(false))
        s->sorting_order = order;
}

void mofa_shuxing::RotateToMouse_like(platform::Vec3 p) {
    platform::Vec3 o = object().position();
    object().set_rotation(facing({o.x, o.y}, {p.x, p.y}));
}

void mofa_shuxing::gongji_weizhi_v3_fuzhi(platform::Vec3 p) {
    gongji_weizhi_v3 = p;
    RotateToMouse_like(p);
}

// A dead handle changes nothing. Passing the current target again leaves the aim alone but
// restarts the tracking time.
void mofa_shuxing::SetTarget(const platform::Handle<platform::Collider2D>& c) {
    platform::Collider2D* t = c.get();
    if (t == nullptr) return;
    if (t != beigongji_danwei.get()) {
        beigongji_danwei = c;
        gongji_weizhi_v3 = t->bounds().center;
        RotateToMouse_like(gongji_weizhi_v3);
    }
    zhuizong_time0 = world().clock().now();
    chazhi = 0;
}

float mofa_shuxing::shanghai_bili(int n) const {
    const diren_shuxing* o = ziji.get();
    if (o == nullptr) return 1;
    float fn = static_cast<float>(n);
    return o->zengshang * fn + 1 + o->shuaibian * (0.2f - 0.03f * fn);
}

bool mofa_shuxing::tracking() const {
    return world().clock().now() - zhuizong_time0 < zhuizong_time;
}

void mofa_shuxing::retarget_from_owner() {
    const diren_shuxing* o = ziji.get();
    if (o == nullptr || o->xunzhaomubiao.empty()) return;
    SetTarget(data::Extensions::List_next(o->xunzhaomubiao, beigongji_mubiao));
}

void mofa_shuxing::update() {
    float now = world().clock().now();
    if (now - siwang_shijian0 > siwang_shijian) {
        siwang_hit();
        // siwang sets collided. A bumie spell is not ended by siwang_hit, so it carries on with
        // this frame.
        if (collided) return;
    }
    if (zidan_leixing && zidan_leixing->at(kKind) == kBeamKind) follow_beam();
    // While its tracking time lasts, a mode 4 spell is placed by its owner each frame and skips
    // the turning below.
    if (tracking() && dingwei == 4) {
        if (diren_shuxing* o = ziji.get(); o != nullptr && zidan_leixing) {
            platform::Vec2 q = o->baifang_weizhi(*zidan_leixing, *this, false);
            object().set_position({q.x, q.y, object().position().z});
        }
    } else if (tracking()) {
        // A live target refreshes the aim every frame. Once it is gone, mode 0 takes another from
        // the owner's list and mode 1 a random one, or a placed point if the list is empty; other
        // modes keep the last aim.
        if (platform::Collider2D* t = beigongji_danwei.get()) {
            gongji_weizhi_v3 = t->bounds().center;
            if (dingwei == 1 &&
                close(zhongxin(), {gongji_weizhi_v3.x, gongji_weizhi_v3.y}, kSnap)) {
                object().set_position(gongji_weizhi_v3);
                return;
            }
        } else if (diren_shuxing* o = ziji.get()) {
            if (dingwei == 0) {
                retarget_from_owner();
            } else if (dingwei == 1 && o->xunzhaomubiao.empty() && zidan_leixing) {
                platform::Vec2 q = o->baifang_weizhi(*zidan_leixing, *this, true);
                gongji_weizhi_v3 = {q.x, q.y, 0};
                if (close(zhongxin(), q, kSnap)) {
                    object().set_position({q.x, q.y, object().position().z});
                    return;
                }
            } else if (dingwei == 1) {
                SetTarget(data::Extensions::Random(o->xunzhaomubiao));
            }
        }
        platform::Vec3 p = object().position();
        // Turns only part of the way each frame, so the spell curves towards its aim instead of
        // jumping to it.
        object().set_rotation(
            platform::nlerp(object().rotation(),
                            facing({p.x, p.y}, {gongji_weizhi_v3.x, gongji_weizhi_v3.y}), kTurn));
    }
    // Comes before the arrival test, so a spell that stands still does not end for being at its
    // aim.
    if (speed == 0) return;
    // A bumie spell survives siwang_hit, and the return then leaves it standing at its aim.
    if (dingwei >= 2 && dingwei <= 4 &&
        close(zhongxin(), {gongji_weizhi_v3.x, gongji_weizhi_v3.y}, kArrive)) {
        siwang_hit();
        return;
    }
    // Scaled by the frame time, so speed is in units per second.
    object().set_position(object().position() +
                          object().right() * (speed * world().clock().delta()));
    sortingorder_();
}

void mofa_shuxing::on_trigger_stay_2d(const platform::Contact& c) {
    if (auto* collider = dynamic_cast<platform::Collider2D*>(c.other_collider.get()))
        chufa(*collider);
}

void mofa_shuxing::chufa(platform::Collider2D& c) {
    // collided turns away contacts reported after siwang has run.
    if (dingwei == 2 || collided) return;
    if (listed(beigongji_mubiao, &c)) return;
    diren_shuxing* u = c.object().get_component<diren_shuxing>();
    if (u != nullptr && u->siwang_bool) return;
    // A unit is listed under its own col where it has one, so touching a second collider of the
    // same unit does not count as a new hit.
    platform::Handle<platform::Collider2D> hit = u != nullptr && u->col ? u->col : &c;
    if (listed(beigongji_mubiao, hit)) return;
    diren_shuxing* o = ziji.get();
    if (u != nullptr) {
        // While tracking, a mode 0 spell passes through units other than its target, without
        // effect or entry in the list.
        if (dingwei == 0 && tracking() && hit.get() != beigongji_danwei.get()) return;
        gshuxing = u;
        if (dingwei != 5) hit_shifang();
        strike(*u, c);
    } else if (zidan_fantan) {
        // A collider without a unit turns a bouncing spell around; it is neither listed nor
        // counted as a pierce.
        qiangbi_fantan({});
        return;
    }
    // Must stay after strike, which takes the list's length as the number of earlier hits; the
    // first hit has to see 0.
    beigongji_mubiao.push_back(hit);
    start_routine(beigongji_qingchu(hit));
    // A kechixu spell uses up neither bounces nor pierces, so hits do not end it.
    if (kechixu) return;
    if (dingwei == 0 && o != nullptr &&
        (o->fantan_shuliang > fantan_shuliang || zidan_wuxian_fantan)) {
        // With no candidates the bounce is not spent, and the return below keeps the hit from
        // counting as a pierce.
        if (!o->xunzhaomubiao.empty()) {
            ++fantan_shuliang;
            SetTarget(data::Extensions::List_next(o->xunzhaomubiao, beigongji_mubiao));
        }
        return;
    }
    // With a record value of 2 and no owner bonus the counter runs -1, 0, 1, and the third hit
    // ends the spell.
    ++guanchuan;
    std::int32_t extra = o != nullptr ? o->guanchuan : 0;
    if (extra < guanchuan || zidan_wuxian_fantan) {
        speed = 0;
        siwang();
    }
}

// The spell's own ratio is kept beside the sum because callers skip a type whose own ratio is not
// above 0, so an owner's bonus alone opens no type. Ratios 0.5 + 0.25 and bases 10 + 6 give 0.75 *
// 16 = 12 before the hit factor.
std::vector<mofa_shuxing::DamageType> mofa_shuxing::damage_types(const diren_shuxing& o) const {
    return {{yuansu_shanghai_bili, yuansu_shanghai_bili + o.yuansu_shanghai_bili,
             yuansu_shanghai + o.yuansu_shanghai},
            {zhaohuanwu_shanghai_bili, zhaohuanwu_shanghai_bili + o.zhaohuanwu_shanghai_bili,
             zhaohuanwu_shanghai + o.zhaohuanwu_shanghai},
            {wuli_shanghai_bili, wuli_shanghai_bili + o.wuli_shanghai_bili,
             wuli_shanghai + o.wuli_shanghai}};
}

void mofa_shuxing::strike(diren_shuxing& u, platform::Collider2D& c) {
    diren_shuxing* o = ziji.get();
    if (o == nullptr) return; // an ownerless spell has no damage of its own to deal
    // Held as handles because the damage of one type may remove the unit before the next type or
    // the buff is applied.
    platform::Handle<diren_shuxing> unit = &u;
    platform::Handle<platform::Collider2D> collider = &c;
    float g = shanghai_bili(static_cast<int>(beigongji_mubiao.size()));
    for (const DamageType& t : damage_types(*o)) {
        if (!(t.ratio > 0) || !collider) continue;
        gongji_bili(t.ratio_sum * t.base * g, *collider.get());
    }
    // A first hit dealt as an area has already handed the record to fanwei_shanghai, so no buff is
    // applied directly.
    bool area_first = beigongji_mubiao.empty() && o->diyigedanwei_fanwei > 0;
    if (area_first || !unit || !zidan_leixing) return;
    platform::Vec2 from = zhongxin(), to = unit->zhongxin();
    hub().buff_shuxing_fuzhi(unit->object(), o, zidan_leixing,
                             {unit_vector(from, to).x, unit_vector(from, to).y, 0});
}

void mofa_shuxing::gongji_bili(float amount, platform::Collider2D& c) {
    diren_shuxing* o = ziji.get();
    std::size_t n = beigongji_mubiao.size();
    platform::Vec2 centre = zhongxin();
    // The first hit becomes an area around the spell; the touched unit gets no separate blow from
    // here.
    if (o != nullptr && n == 0 && o->diyigedanwei_fanwei > 0) {
        data::zhuizong& h = hub();
        h.fanwei_shanghai(
            o->diyigedanwei_fanwei, {centre.x, centre.y, 0}, data::zhuizong::lay_guai, amount,
            &data::slot_at(h.fanwei_yuzhiti, kSharedArea, "zhuizong", "fanwei_yuzhiti"),
            zidan_leixing);
        return;
    }
    // List lengths 5, 11 and so on mark each sixth hit, counting only entries that have not
    // expired. gongjicishu_fanwei is both radius and factor: at 2 the area has radius 2 and double
    // the amount.
    if (o != nullptr && n % 6 == 5 && o->gongjicishu_fanwei > 0) {
        data::zhuizong& h = hub();
        h.fanwei_shanghai(
            o->gongjicishu_fanwei, {centre.x, centre.y, 0}, data::zhuizong::lay_guai,
            amount * o->gongjicishu_fanwei,
            &data::slot_at(h.fanwei_yuzhiti, kSharedArea, "zhuizong", "fanwei_yuzhiti"),
            zidan_leixing);
        return;
    }
    diren_shuxing* u = c.object().get_component<diren_shuxing>();
    if (u == nullptr) return;
    platform::Vec3 b = c.bounds().center;
    u->beida(amount, o, unit_vector(centre, {b.x, b.y}));
}

// Lays the beam anew between the owner's two points. The caller must have checked zidan_leixing,
// and the point list must hold at least two entries.
void mofa_shuxing::follow_beam() {
    diren_shuxing* o = ziji.get();
    if (o == nullptr) return;
    std::vector<platform::Vec3> points = o->mofa_chusheng_weizhi(*zidan_leixing);
    platform::Vec3 from = points[0], to = points[1];
    float length = std::hypot(to.x - from.x, to.y - from.y);
    if (auto* capsule = object().get_component<platform::CapsuleCollider2D>())
        capsule->size = {length, 1};
    if (auto* line = object().get_component_in_children<platform::LineRenderer>()) {
        if (line->position_count() < 2) line->positions.resize(2);
        line->set_position(0, {from.x, from.y, 0});
        line->set_position(1, {to.x, to.y, 0});
    }
    object().set_position(from);
    object().set_rotation(facing({from.x, from.y}, {to.x, to.y}));
    for (std::size_t i = 0; i < 2 && i < jiguang_yuzhiti.size(); ++i)
        if (platform::Object* marker = jiguang_yuzhiti[i].get())
            marker->set_position(i == 0 ? from : to);
}

platform::Routine mofa_shuxing::beigongji_qingchu(platform::Handle<platform::Collider2D> c) {
    co_await platform::WaitSeconds{cd};
    // Looked up after the wait since other entries may have come and gone. Removing it lets the
    // target be hit again and lowers the count behind the damage factor.
    auto it = std::find(beigongji_mubiao.begin(), beigongji_mubiao.end(), c);
    if (it != beigongji_mubiao.end()) beigongji_mubiao.erase(it);
}

// Tries three effects in order and stops at the first one set: the hit object, the follow-up
// spell, then the end clip.
void mofa_shuxing::hit_shifang() {
    if (platform::Object* effect = hit_game.get()) {
        platform::Object& copy =
            world().instantiate(*effect, object().position(), object().rotation());
        scale_by(copy, fanwei * daxiao_zidan);
        world().destroy(copy, kHitEffectLife);
        return;
    }
    if (zidan_leixing && zidan_leixing->at(kFollowUp) > 0) {
        data::zhuizong& h = hub();
        diren_shuxing* o = ziji.get();
        auto next =
            h.mofa_fuzhi_num(static_cast<std::int32_t>(zidan_leixing->at(kFollowUp)), {}, o);
        platform::Object& area =
            data::slot_at(h.fanwei_yuzhiti, static_cast<int>(std::trunc(next->at(kTemplate))),
                          "zhuizong", "fanwei_yuzhiti");
        platform::Vec2 c = zhongxin();
        h.mofa_zhizao(area, {c.x, c.y, 0}, object().layer(), o, beigongji_danwei.get(),
                      {c.x, c.y, 0}, next);
        return;
    }
    // The end clip plays on a copy, so a spell that pierces or bounces can fly on.
    if (!jieshu.clip.empty()) {
        platform::Object* parent = object().parent();
        platform::Object& copy = parent != nullptr ? world().instantiate(object(), *parent)
                                                   : world().instantiate(object());
        copy.set_position(object().position());
        copy.set_rotation(object().rotation());
        // Without its spell component the copy neither moves nor deals hits.
        if (auto* spell = copy.get_component<mofa_shuxing>()) copy.remove_component(*spell);
        platform::ClipPlayer* player = copy.get_component<platform::ClipPlayer>();
        if (player == nullptr) {
            world().destroy(copy);
            return;
        }
        platform::Handle<platform::ClipState> state = player->play(jieshu);
        if (platform::ClipState* st = state.get()) st->speed = kEndClipSpeed;
        // A clip of 1 s at speed 1 is removed after 0.5 s.
        world().destroy(copy, jieshu.length() / (jieshu.speed * kEndClipSpeed));
    }
}

void mofa_shuxing::siwang_hit() {
    // bumie blocks this path only; the pierce limit in chufa calls siwang directly.
    if (bumie) return;
    hit_shifang();
    siwang();
}

void mofa_shuxing::siwang() {
    const diren_shuxing* o = ziji.get();
    if (o != nullptr && o->mozhidanwei_fanwei > 0 && zidan_leixing) {
        data::zhuizong& h = hub();
        platform::Object& area =
            data::slot_at(h.fanwei_yuzhiti, kSharedArea, "zhuizong", "fanwei_yuzhiti");
        platform::Vec2 c = zhongxin();
        float g = shanghai_bili(static_cast<int>(beigongji_mubiao.size()));
        // Each damage type sends its own area: an owner factor of 0.5, base 10, ratio sum 0.8 and
        // hit factor 1 deal 4.
        for (const DamageType& t : damage_types(*o)) {
            if (!(t.ratio > 0)) continue;
            h.fanwei_shanghai(kEndAreaRadius, {c.x, c.y, 0}, data::zhuizong::lay_guai,
                              o->mozhidanwei_fanwei * t.base * t.ratio_sum * g, &area,
                              zidan_leixing);
        }
    }
    speed = 0;
    collided = true;
    set_enabled(false);
    world().destroy(object());
}

void mofa_shuxing::qiangbi_fantan(platform::Vec3 point) {
    (void)point;
    platform::Vec2 c = zhongxin();
    // startPos holds the last bounce point, at first the spawn point. Contacts repeat while the
    // spell touches the wall, and without this distance each would turn it again.
    if (close(c, {startPos.x, startPos.y}, kBounceGap)) return;
    startPos = {c.x, c.y, startPos.z};
    float deg = object().rotation().euler_angles().z * 3.14159265358979f / 180;
    platform::Vec2 d{std::cos(deg), std::sin(deg)};
    platform::Vec2 n;
    // If the ray finds nothing, the normal stays zero and the reflection below returns the old
    // heading.
    if (auto hit = world().system<platform::Physics2D>().raycast(
            c, d, kBounceRay, static_cast<unsigned>(data::zhuizong::lay_fantan)))
        n = hit->normal;
    // Mirrors the heading at the wall: d = (1, 0) and n = (-1, 0) give dn = -1 and r = (-1, 0).
    float dn = d.x * n.x + d.y * n.y;
    platform::Vec2 r{d.x - 2 * dn * n.x, d.y - 2 * dn * n.y};
    // The aim moves too, because update turns the spell towards it while tracking.
    gongji_weizhi_v3 = {c.x + 10 * r.x, c.y + 10 * r.y, 0};
    RotateToMouse_like(gongji_weizhi_v3);
}

// Has no guard of its own; the altar sets fangda_bool before calling, which limits it to once per
// spell.
void mofa_shuxing::fangda_yuzhiti() {
    data::yuzhiti_fangda(object(), kAltarGrowth);
}

} // namespace survivor
