// The dungeon unit's update each frame and the operations it is built from: falls and height,
// stand delay, path speed, the movement state, the target search and the chase with the give-up
// rule and the attack choice, waypoints, pets, split and chained hits, the spinning shot and the
// free spot after a roll.
//
// Decisions:
// - The 2D body lies in the ground plane, so the fall limit reads the object's world height and
//   has no vertical body velocity to stop; the unit dies once it is below -22.
// - The player's cooldown bars, the capture progress, the skill-object and particle hooks, the
//   ragdoll end and the roll hitbox are steps of systems not built yet and are left out.
// - Chained hits run on the hub (its staggered hit), which checks that each unit still exists.

#include <algorithm>
#include <cmath>
#include <exception>

#include "combat/LaunchRequest.h"
#include "combat/UnitSupport.h"
#include "combat/guaishuxing.h"
#include "combat/juli_game.h"
#include "data/Geometry.h"
#include "data/PhysicsRayQuery.h"
#include "data/input_shuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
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

/// Level mutation that stops every give-up.
constexpr std::int32_t kNoGiveUpMutation = 15;
/// Level mutation of the pulse around monsters.
constexpr std::int32_t kPulseMutation = 21;
/// Heights: beyond this absolute height the fall limit acts, below -kDeathHeight + 1 it kills.
constexpr float kFallLimit = 22;
constexpr float kDeathHeight = -21;
constexpr float kHeightCap = 3;

// Without a run controller no mutation counts as active, so callers need no check of their own.
bool mutation_on(std::int32_t id) {
    jingtougenzong& h = unit_hub();
    if (!h.changjing) return false;
    const auto& active = h.changjing->ints_tubian;
    return std::find(active.begin(), active.end(), id) != active.end();
}

dungeon::shengcheng_guai* room_or_null() {
    jingtougenzong& h = unit_hub();
    return h.changjing ? h.changjing->dangqian_shengcheng.get() : nullptr;
}

// For callers that cannot go on without a room; room_or_null serves those that have a fallback.
dungeon::shengcheng_guai& room_or_error() {
    dungeon::shengcheng_guai* r = room_or_null();
    if (!r) throw std::runtime_error("guaishuxing: the run controller has no current room");
    return *r;
}

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

} // namespace

// Searches upward from the collider's object, so a hit on a child part resolves to the unit that
// owns it. Null in gives null out.
guaishuxing* guaishuxing::unit_of_collider(const platform::Component* c) {
    if (!c) return nullptr;
    return c->object().get_component_in_parent<guaishuxing>();
}

// Only monsters look for the player layer; players and pets both get the monster layer.
std::int32_t guaishuxing::other_side_mask() const {
    return guai_npc_shuxing == kSideMonster ? jingtougenzong::lay_play : jingtougenzong::lay_guai;
}

bool guaishuxing::clear_to(Vec3 p) const {
    data::PhysicsRayQuery rays(world());
    return data::shexian_zhuangqiang(rays, body_centre(), p);
}

// Runs in a fixed order in which each early return cuts off the rest: monster pulses, death, fall,
// ragdoll, stand delay, speed, movement state, then either the chase or the search and the
// waypoints. The speed has to be set before yidong_zhuangtai, which multiplies by it.
void guaishuxing::update() {
    Object& o = object();
    const float now = world().clock().now();
    jingtougenzong& h = unit_hub();
    if (guai_npc_shuxing == kSideMonster) {
        if (meiyoukaigua_bool && now - meiyoukaigua_time0 > meiyoukaigua_time) {
            meiyoukaigua_time0 = now;
            meiyoukaigua();
        }
        if (now - heisibing_time0 > heisibing_time) {
            // The wait is read afresh from buff row 137 each time the timer fires. The timer
            // restarts even when the mutation is off, so the mutation test runs once per period
            // and not every frame.
            heisibing_time = h.buff_fuzhi_num(137, {})->attr(82);
            heisibing_time0 = now;
            if (mutation_on(kPulseMutation)) {
                const Vec3 c = body_centre();
                const auto mask = static_cast<unsigned>(jingtougenzong::diwo_layer(wuqi_lay, 0));
                auto found = world().system<platform::Physics3D>().overlap_sphere(c, 2, mask);
                h.fanwei_buff_ins(2, c, 61);
                // Colliders that belong to no unit are skipped. Each hit deals a quarter of this
                // unit's damage: 10 for a value of 40.
                for (auto* col3 : found)
                    if (guaishuxing* u = unit_of_collider(col3))
                        u->beida(0.25f * dangqian_shanghai, nullptr, Vec3{}, kHitShared, false);
            }
        }
    }
    if (gongji_fanwei_quanquan) gongji_fanwei_quanquan->set_position(o.position());
    // Stands after the ring update, so the ring still follows a dead unit, while movement, search
    // and attacks end here.
    if (siwang_bool) {
        if (aipath) aipath->settings().can_move = false;
        return;
    }
    const float height = o.position().y;
    // Both tests together mean below -22: at -21.5 the first one fails, at -22.5 both hold, and at
    // 23 only the first does, so the unit lives and is pulled down to the cap below.
    if (std::fabs(height) > kFallLimit && height < kDeathHeight) {
        guai_siwang(nullptr, false, Vec3{});
        return;
    }
    if (height > kHeightCap) {
        Vec3 p = o.position();
        o.set_position({p.x, kHeightCap, p.z});
    }
    const float interval = gongsu_shuaxin();
    const bool locked = gongji_kaishi();
    if (bofangqi) {
        if (locked)
            bofangqi->layer(1).speed = yidong_shuaxin();
        else
            bofangqi->layer(0).speed = 1 / interval;
    }
    if (tuituita_bool) {
        // The ragdoll only keeps its body out of walls; its end comes with the skill hooks.
        if (rig) jingtougenzong::fangzhi_chuanqiang(*rig);
        return;
    }
    gongji_lizi();
    // During the stand delay both sources of motion are stopped, the body's velocity and the path
    // agent. The agent is released by the next statement after the delay.
    if (now - zhanli_yanchi0 <= zhanli_yanchi) {
        if (rig) rig->set_velocity({0, 0});
        if (aipath) aipath->settings().can_move = false;
        return;
    }
    // Under the attack lock can_move is left as the clip receivers set it; re-enabling it here
    // would override their stop.
    if (aipath && !locked) aipath->settings().can_move = true;
    // Speed factor by state: 1 normally, 2 in a roll or 1.5 if also locked, and under the lock
    // alone 0.75 for the player and 0 for others. With a base of 4, a bonus of 1 and
    // yidong_shuaxin at 1, a locked player moves at 3.75.
    float d = 1;
    if (fangun_bool)
        d = locked ? 1.5f : 2;
    else if (locked)
        d = guai_npc_shuxing == kSidePlayer ? 0.75f : 0;
    xunlu_sudu = (yidong_sudu + yidong_zengjiashu) * (yidong_shuaxin() * d + xuanzhuan_gongji1);
    if (aipath) aipath->settings().max_speed = xunlu_sudu;
    yidong_zhuangtai();
    // A unit with a target only chases; the search, the waypoints and following the player belong
    // to units without one.
    if (mubiao_tra) {
        chase();
        return;
    }
    if (mubiao_quan) mubiao_quan->set_active(false);
    platform::PathAgent& agent = need(aipath, o, "path agent");
    agent.settings().max_speed = xunlu_sudu;
    if (!gongji_kaishi()) agent.settings().rotate = true;
    xunzhao_diren_mubiao();
    if (mubiao_tra) return; // the search took a target; the chase starts next frame
    path_lubiao_xiayige();
    if (guai_npc_shuxing == kSidePet && h.player) {
        follow_player();
        return;
    }
    if (path_lubiao_v3.empty()) return;
    // The index is clamped because the list and path_lubiao_int are set separately: with five
    // points, 7 becomes 4 and -1 becomes 0.
    const auto i = static_cast<std::size_t>(std::clamp<std::int32_t>(
        path_lubiao_int, 0, static_cast<std::int32_t>(path_lubiao_v3.size()) - 1));
    agent.set_destination(path_lubiao_v3[i]);
}

void guaishuxing::follow_player() {
    Object& p = unit_hub().player->object();
    Object& o = object();
    // A pet farther away than twice its ranged reach is put straight onto the player, beyond 20
    // for a reach of 10. The agent is teleported as well, so it plans from the new place and not
    // the old one. The caller has checked that the player exists.
    if ((p.position() - o.position()).length() > 2 * gongji_yuancheng_fanwei_max) {
        o.set_position(p.position());
        if (aipath) aipath->teleport(p.position());
    }
    need(aipath, o, "path agent").set_destination(p.position());
}

// Recomputes yuanshi_jiasudu each time, from input for the player and from the agent for others.
// launch_request copies it into shots, so it must match the current movement.
void guaishuxing::yidong_zhuangtai() {
    yuanshi_jiasudu = Vec3{};
    Object& o = object();
    const bool locked = gongji_kaishi();
    if (guai_npc_shuxing == kSidePlayer) {
        Vec3 dir;
        if (data::input_shuxing* in = data::input_shuxing::jing.get()) {
            const Vec3 raw{in->fangxiang.x, 0, in->fangxiang.y};
            const float l = raw.length();
            // Normalising keeps diagonals from being faster: input (1, 1) becomes about (0.71,
            // 0.71). Without an input object or with no input the direction stays zero and the
            // player stops.
            if (l > 1e-5f) dir = raw * (1 / l);
        }
        // The ground plane: the body takes the direction's x and z.
        platform::Vec2 v{dir.x * xunlu_sudu, dir.z * xunlu_sudu};
        // A roll replaces the input direction with fangun_weizhi, but only while ziyou_shu is zero
        // or below; above that the player still steers.
        if (fangun_bool && ziyou_shu <= 0)
            v = {fangun_weizhi.x * xunlu_sudu, fangun_weizhi.z * xunlu_sudu};
        platform::Rigidbody2D& body = need(rig, o, "2D body");
        body.set_velocity(v);
        yuanshi_jiasudu = Vec3{v.x, 0, v.y};
        // Free units face their movement, locked ones their target. The target point is taken at
        // the unit's own height so that it does not tilt, and very short vectors are skipped
        // because they give no direction.
        if (!locked) {
            if (yuanshi_jiasudu.length() > 1e-5f) o.look_at(o.position() + yuanshi_jiasudu);
        } else if (mubiao_tra) {
            const Vec3 c = mubiao_tra->bounds().center;
            const Vec3 at{c.x, o.position().y, c.z};
            if ((at - o.position()).length() > 1e-5f) o.look_at(at);
        }
        if (!bofangqi) return;
        const float vx = std::fabs(yuanshi_jiasudu.x), vz = std::fabs(yuanshi_jiasudu.z);
        // Kind 8 is for standing, with both axes under 0.2. Otherwise the squared speed decides:
        // 2.5 gives 6.25 and kind 17, 3 gives 9 and kind 13.
        std::int32_t kind = 8;
        if (vx >= 0.2f || vz >= 0.2f)
            kind =
                yuanshi_jiasudu.x * yuanshi_jiasudu.x + yuanshi_jiasudu.z * yuanshi_jiasudu.z <= 8
                    ? 17
                    : 13;
        yidong_donghua(donghua_cli(kind), *bofangqi, 1);
        return;
    }
    if (aipath) yuanshi_jiasudu = aipath->velocity();
    if (!locked) {
        if (bofangqi) {
            const float sq =
                yuanshi_jiasudu.x * yuanshi_jiasudu.x + yuanshi_jiasudu.z * yuanshi_jiasudu.z;
            // Units driven by the agent switch at a squared speed of 1 and have no separate
            // standing kind, so 17 also covers speed zero.
            yidong_donghua(donghua_cli(sq <= 1 ? 17 : 13), *bofangqi, 0);
        }
    } else if (mubiao_tra && yuancheng_kaishi_) {
        const Vec3 c = mubiao_tra->bounds().center;
        if ((flat(c) - flat(o.position())).length() > 1e-5f) o.look_at({c.x, o.position().y, c.z});
    }
    if (aipath && !aipath->settings().can_move && rig) {
        const float k = chongfeng_jiasudu * xunlu_sudu;
        rig->set_velocity({k * pounce.x, k * pounce.z});
    }
}

void guaishuxing::xunzhao_diren_mubiao() {
    const float now = world().clock().now();
    // Limits the sphere query to one per half second for each unit, since update calls this every
    // frame while there is no target.
    if (!(now - xunzhao_guai0 > 0.5f)) return;
    const float e = cap_fangxiang();
    Object& o = object();
    // The sphere's centre lies behind the unit and the radius makes up for it. With extent 1,
    // melee reach 2 and ranged reach 10, the centre is 3 back and the radius 14, which reaches 11
    // ahead: the extent plus the ranged reach.
    const Vec3 centre = o.position() - o.forward() * (e + gongji_jinzhan_fanwei_max);
    const float radius = gongji_yuancheng_fanwei_max + 2 * e + gongji_jinzhan_fanwei_max;
    const auto mask = static_cast<unsigned>(
        guai_npc_shuxing == kSideMonster ? jingtougenzong::lay_play : jingtougenzong::lay_guai);
    auto found = world().system<platform::Physics3D>().overlap_sphere(centre, radius, mask);
    xunzhao_guai0 = now;
    if (!found.empty()) xunzhao_diren(found);
}

// Filters the colliders down to distinct living units, orders them by distance and takes the
// nearest one in clear sight. An exception while filtering is logged and ends this search without
// a target.
void guaishuxing::xunzhao_diren(const std::vector<platform::Collider3D*>& phy) {
    std::vector<juli_game> entries;
    std::vector<guaishuxing*> taken;
    std::vector<guaishuxing*> units;
    try {
        const float e = cap_fangxiang();
        Object& o = object();
        const Vec3 origin = o.position() - o.forward() * (e + gongji_jinzhan_fanwei_max);
        const float reach = gongji_yuancheng_fanwei_max + 2 * e + gongji_jinzhan_fanwei_max;
        for (platform::Collider3D* c : phy) {
            guaishuxing* u = unit_of_collider(c);
            if (!u) continue;
            // Units other than the player see only a sector that opens from the same point behind
            // them, so close targets beside them still fall inside; the player accepts targets all
            // around.
            if (guai_npc_shuxing != kSidePlayer &&
                !data::shanxing_fanweijiance(u->object().position(), origin, o.forward(), reach,
                                             80))
                continue;
            if (!u->col || !col || u->dangqian_shengmingzhi <= 0) continue;
            // A unit with several colliders appears several times in the query and must be entered
            // only once.
            if (std::find(taken.begin(), taken.end(), u) != taken.end()) continue;
            taken.push_back(u);
            juli_game entry;
            entry.juli = (u->body_centre() - body_centre()).length();
            entry.mubiao = &u->object();
            entry.col = u->col;
            entries.push_back(entry);
            units.push_back(u);
        }
    } catch (const std::exception& ex) {
        platform::log_error(std::string("guaishuxing '") + object().name() +
                            "': target search failed: " + ex.what());
        return;
    }
    // A stable exchange sort by distance: equal distances keep the query's order.
    std::vector<std::size_t> order(entries.size());
    // Sorts indices and not the entries, because entries and units are parallel lists that must
    // stay in step.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].juli < entries[b].juli;
    });
    for (std::size_t i : order) {
        // The wall test runs nearest first and stops at the first success: with units at 3, 5 and
        // 8 and a wall before the first, the one at 5 is taken and 8 is never tested.
        if (!entries[i].col || !clear_to(entries[i].col->bounds().center)) continue;
        zhandou(units[i], true);
        // Starts the chase clock now; an old value could count as timed out in the first chase.
        zhuizong_time0 = world().clock().now();
        return;
    }
}

// True takes the given unit only if there is no target yet, so an existing target is kept; false
// drops the target. For monsters it then recounts how many of the room's units hold the player as
// target, which matters only in task 8.
void guaishuxing::zhandou(guaishuxing* gshuxing, bool zhandou_bool) {
    if (!zhandou_bool)
        mubiao_tra_quxiao();
    else if (!mubiao_tra && gshuxing)
        mubiao_tra_fuzhi(*gshuxing);
    if (guai_npc_shuxing != kSideMonster) return;
    // Throws for a monster without a current room, and by then the target has already been
    // changed.
    dungeon::shengcheng_guai& room = room_or_error();
    if (room.dangqian_renwu != 8) return;
    jingtougenzong& h = unit_hub();
    const auto* p = dynamic_cast<const guaishuxing*>(h.player.get());
    int count = 0;
    for (const auto& m : room.guaizong) {
        if (!m) continue;
        if (auto* u = m->get_component<guaishuxing>();
            u && p && u->mubiao_tra && u->mubiao_tra == p->col)
            ++count;
    }
    // Needs at least eight monsters on the player at the same moment; the count starts from zero
    // on each call.
    if (count > 7) room.renwu_wancheng = true;
}

void guaishuxing::mubiao_tra_fuzhi(guaishuxing& gshuxing) {
    mubiao_tra = gshuxing.col;
    const float now = world().clock().now();
    jineng_zhouqi0 = jineng_jiange0 = now;
    // The meteor's choice of skill (yunshishu_chushihua) comes with the channelled attacks.
    yunshishu_time0 -= platform::Random::shared().range(0.0f, 0.8f * yunshishu_time);
    if (shanxing_fanweigongji_jiance) shanxing_fanweigongji_jiance->set_active(false);
}

void guaishuxing::mubiao_tra_quxiao() {
    mubiao_tra = nullptr;
    jineng_zhouqi0 = jineng_jiange0 = world().clock().now();
}

// Gives up the chase: drops the target first, then sends the agent back to the current waypoint.
// The index may advance only afterwards, and update sends the agent to the new point on a later
// frame.
void guaishuxing::aipath_chongzhi_weizhi() {
    mubiao_tra_quxiao();
    jineng_zhouqi0 = world().clock().now();
    platform::PathAgent& agent = need(aipath, object(), "path agent");
    agent.settings().max_speed = xunlu_sudu;
    if (!path_lubiao_v3.empty()) {
        const auto i = static_cast<std::size_t>(std::clamp<std::int32_t>(
            path_lubiao_int, 0, static_cast<std::int32_t>(path_lubiao_v3.size()) - 1));
        agent.set_destination(path_lubiao_v3[i]);
    }
    path_lubiao_xiayige();
}

void guaishuxing::path_lubiao_xiayige() {
    if (path_lubiao_v3.empty()) return;
    const auto n = static_cast<std::int32_t>(path_lubiao_v3.size());
    const auto i = static_cast<std::size_t>(std::clamp<std::int32_t>(path_lubiao_int, 0, n - 1));
    // Near the current waypoint the next one is drawn at random from the whole list, so the same
    // point can come up again and the unit then stays there until another draw.
    if (data::fanwei_jiance_bool(body_centre(), path_lubiao_v3[i], 3, 4, 3))
        path_lubiao_int = platform::Random::shared().range(0, n);
}

// True means that the chase must end: the target has no health left, or a unit that is no monster
// is holding something on the player layer. A collider without a unit gives false and is left to
// the caller.
bool guaishuxing::mubiao_xueshao() const {
    guaishuxing* t = unit_of_collider(mubiao_tra.get());
    if (!t) return false;
    if (t->dangqian_shengmingzhi <= 0) return true;
    return guai_npc_shuxing != kSideMonster && t->object().layer() == jingtougenzong::lay_int_play;
}

void guaishuxing::chase() {
    Object& o = object();
    const float now = world().clock().now();
    guaishuxing* t = unit_of_collider(mubiao_tra.get());
    const Vec3 tc = mubiao_tra->bounds().center;
    yuwanjia_juli = (tc - body_centre()).length();
    // The clock restarts whenever the target is within ranged reach, so the timeout measures only
    // the time spent out of reach.
    if (yuwanjia_juli <= gongji_yuancheng_fanwei_max) zhuizong_time0 = now;
    if (!mutation_on(kNoGiveUpMutation)) {
        const bool far = yuwanjia_juli > gongji_yuancheng_fanwei_max + gongji_yuancheng_fanwei_min;
        const bool timed_out = now - zhuizong_time0 > zhuizong_time;
        // With a ranged maximum of 10 and minimum of 3, far begins beyond 13. The player drops
        // such a target at once, while others must also have been out of reach for longer than
        // zhuizong_time.
        if (mubiao_xueshao() || ((timed_out || guai_npc_shuxing == kSidePlayer) && far)) {
            aipath_chongzhi_weizhi();
            // The target has just been cleared, so nothing below may run with it.
            return;
        }
    }
    if (!t) return;
    jineng_chufa(*t, 2, tc - body_centre());
    const bool locked = gongji_kaishi();
    // While locked the destination is left alone, which lets a point set by an attack, such as the
    // spin's, stand.
    if (!locked) need(aipath, o, "path agent").set_destination(tc);
    if (guai_npc_shuxing == kSidePlayer) {
        show_target_ring(*t);
        jingtougenzong& h = unit_hub();
        // Automatic attacks of the player need the saved setting to be on; without a settings
        // object they stay off.
        if (now - gongji_sudu_jiance0 > gongsu_shuaxin() && !locked && h.shezhi_cundang &&
            h.shezhi_cundang->shezhi_zidong) {
            gongji_sudu_jiance0 = now;
            if (guai_yuancheng_jinzhan_leixing != 0)
                yuancheng_gongji();
            else
                jinzhan_gongji();
        }
        return;
    }
    choose_attack(*t);
}

void guaishuxing::show_target_ring(guaishuxing& t) {
    jingtougenzong& h = unit_hub();
    // The ring is created at the first use and then reused; update hides it when there is no
    // target.
    if (!mubiao_quan) {
        Object& tpl = h.template_at(h.yibanyuzhiti, "yibanyuzhiti", 82);
        mubiao_quan = &world().instantiate(tpl, t.body_centre(), platform::Quat::identity());
    }
    const Vec3 c = t.body_centre();
    const Vec3 half = t.body_extents();
    mubiao_quan->set_active(true);
    // Sits 0.1 above the lower edge of the body: a centre at height 1 with a half height of 1 puts
    // it at 0.1. The half width alone sets the scale on all axes, so the ring stays round.
    mubiao_quan->set_position({c.x, c.y - (half.y - 0.1f), c.z});
    mubiao_quan->set_local_scale(Vec3{half.x, half.x, half.x});
}

// The order of the branches is the priority. Distances count from body edge to body edge through
// r: with r = 2, melee reach 2 and a ranged span of 4 to 10, a pounce fits from 6 to below 12, a
// projectile from 4 to below 12 and melee below 4.
void guaishuxing::choose_attack(guaishuxing& t) {
    const float now = world().clock().now();
    const float dist = yuwanjia_juli;
    const float r = cap_fangxiang() + t.cap_fangxiang();
    const bool ready = now - gongji_sudu_jiance0 > gongsu_shuaxin();
    const Vec3 tc = mubiao_tra->bounds().center;
    // Clear and free are tested only where a choice needs them.
    auto clear = [&] { return clear_to(tc); };
    auto free = [&] { return !gongji_kaishi(); };
    bool started = false;
    // Sight and lock are part of this condition, so a blocked pounce falls through to the next
    // choices. In the branches below, most of these tests sit inside, and a blocked attack there
    // ends the choice for this frame.
    if (ready && !donghua_attack_pounce.empty() && r + gongji_yuancheng_fanwei_min <= dist &&
        dist < r + gongji_yuancheng_fanwei_max && clear() && free()) {
        pounce_gongji();
        started = true;
    } else if (!donghua_cast.empty() && !yunshishu_leixing_buff.empty() &&
               now - yunshishu_time0 > yunshishu_time && dist < r + gongji_yuancheng_fanwei_max) {
        if (clear() && free()) {
            gongji_donghua(donghua_cli(9), need(bofangqi, object(), "clip player"), 2);
            started = true;
        }
    } else if (!donghua_projectile.empty() && r + gongji_jinzhan_fanwei_max <= dist &&
               dist < r + gongji_yuancheng_fanwei_max && ready) {
        if (clear() && free()) {
            yuancheng_gongji();
            started = true;
        }
    } else if (!donghua_attack.empty() && dist < r + gongji_jinzhan_fanwei_max) {
        if (ready && clear() && free()) {
            jinzhan_gongji();
            started = true;
        }
    } else if (donghua_attack.empty() && !donghua_projectile.empty() &&
               dist < r + gongji_jinzhan_fanwei_max && ready) {
        if (clear() && free()) {
            yuancheng_gongji();
            started = true;
        }
    }
    // The cooldown restarts only when something started, so an attack stopped by a wall or a lock
    // is tried again on the next frame.
    if (started) gongji_sudu_jiance0 = now;
}

void guaishuxing::fenlie_gongji(float fenlie_int) {
    // The argument is a share of the unit's damage, not a count: 0.5 of 40 deals 20. Zero and
    // negative shares do nothing.
    if (!(fenlie_int > 0)) return;
    Object& o = object();
    const Vec3 f = o.forward();
    const float fl = f.length();
    const Vec3 fn = fl > 1e-5f ? f * (1 / fl) : Vec3{};
    auto found = world().system<platform::Physics3D>().overlap_capsule(
        o.position() + f, o.position() + fn * 7, 3, static_cast<unsigned>(other_side_mask()));
    const Vec3 from = body_centre();
    jingtougenzong& h = unit_hub();
    // Handles are collected before any damage is dealt, because a hit may remove units, this one
    // or later ones in the list. That is also why the handle is tested again after beida, before
    // the effect is placed.
    std::vector<platform::Handle<guaishuxing>> hit;
    for (auto* c : found)
        if (guaishuxing* u = unit_of_collider(c)) hit.push_back(u);
    for (auto& u : hit) {
        if (!u) continue;
        u->beida(dangqian_shanghai * fenlie_int, nullptr, from, kHitSplit, false);
        if (!u) continue;
        Object& tpl = h.template_at(h.yibanyuzhiti, "yibanyuzhiti", 8);
        Object& fx = world().instantiate(tpl, u->body_centre(), o.rotation());
        world().destroy(fx, 1.1f);
    }
}

void guaishuxing::geshandaniu(std::int32_t geshandaniu_int) {
    if (geshandaniu_int <= 0) return;
    Object& o = object();
    const Vec3 p = o.position() + o.forward();
    // The 2D physics works in the ground plane, so world x and z become the circle's x and y.
    auto found = world().system<platform::Physics2D>().overlap_circle(
        {p.x, p.z}, 4, static_cast<unsigned>(other_side_mask()));
    jingtougenzong& h = unit_hub();
    std::int32_t i = 0;
    for (const juli_game& e : h.geshandaniu_game(found, body_centre())) {
        if (i >= geshandaniu_int) break;
        guaishuxing* u = e.mubiao ? e.mubiao->get_component_in_parent<guaishuxing>() : nullptr;
        if (!u) continue;
        // The damage rises by 0.4 of the unit's value with each target: 20, 40 and 60 for a value
        // of 50. Only entries that resolve to a unit advance i, so skipped ones use up neither a
        // place nor a step.
        h.yanchi_shanghai(*u, i, static_cast<float>(i + 1) * 0.4f * dangqian_shanghai);
        ++i;
    }
}

// Keeps the current position if the capsule touches nothing there. Otherwise it tries up to eight
// steps along fangun_weizhi, then up to four against it, and falls back to the current position if
// none fits or there is no room to check against.
Vec3 guaishuxing::digui_weizhi() const {
    const Object& o = object();
    const Vec3 pos = o.position();
    const float radius = need(capp, o, "3D capsule").radius;
    auto& physics = world().system<platform::Physics3D>();
    const auto mask = static_cast<unsigned>(jingtougenzong::lay_weiqiang_zhuangshi);
    // Hits of the vertical capsule at q: none, or whether one of them is a wall.
    auto touches = [&](Vec3 q, bool& wall) {
        auto found =
            physics.overlap_capsule(q + Vec3{0, 2, 0}, q - Vec3{0, 2, 0}, radius, mask, false);
        wall = false;
        for (auto* c : found)
            if (c->object().layer() == jingtougenzong::lay_int_weiqiang) wall = true;
        return !found.empty();
    };
    bool wall = false;
    if (!touches(pos, wall)) return pos;
    dungeon::shengcheng_guai* room = room_or_null();
    if (!room || room->quyu1.empty()) return pos;
    // Being free of obstacles is not enough: the spot must also lie in one of the room's boxes, or
    // the unit could end up outside the playable area.
    auto in_spawn_box = [&](Vec3 q) {
        for (const auto& b : room->quyu1)
            if (b && b->bounds().contains(q)) return true;
        return false;
    };
    for (int n = 1; n <= 8; ++n) {
        const Vec3 q = pos + fangun_weizhi * static_cast<float>(n);
        const bool hit = touches(q, wall);
        if (!hit && in_spawn_box(q)) return q;
        // A wall ends the whole search: met at step 3 it returns step 2, untested for other
        // obstacles, and the steps in the other direction are not tried. Obstacles that are not
        // walls are simply stepped past.
        if (wall) return pos + fangun_weizhi * static_cast<float>(n - 1);
    }
    for (int i = 1; i <= 4; ++i) {
        const Vec3 q = pos - fangun_weizhi * static_cast<float>(i);
        const bool hit = touches(q, wall);
        if (!hit && in_spawn_box(q)) return q;
        if (wall) return pos - fangun_weizhi * static_cast<float>(i - 1);
    }
    return pos;
}

// Launches a shot with no damage of its own that turns once with the unit for six seconds and then
// flies off. The request is built by hand, so it carries neither attacker nor target nor the
// unit's velocity.
void guaishuxing::meiyoukaigua() {
    jingtougenzong& h = unit_hub();
    Object& o = object();
    BuffList buffs{h.buff_fuzhi_num(138, {})};
    BuffRef type = h.buff_fuzhi_num(138, {});
    const Vec3 at = o.position() + o.up() + o.forward() * (cap_fangxiang() * 1.5f);
    LaunchRequest r;
    r.yuzhiti = &h.template_at(h.zidan_yuzhiti, "zidan_yuzhiti", 11);
    r.chusheng_weizhi = at;
    r.zidanshanghai = 0;
    r.layer = jingtougenzong::lay_int_guai_wuqi;
    r.beigongji_danwei_v3 = at;
    r.buffshuju = buffs;
    r.zidan_leixing = type;
    auto spawned = h.lizi_jiguang_zidan_shanghai(r);
    if (spawned.empty() || !spawned[0]) return;
    Object& shot = *spawned[0];
    // As a child of the unit the shot moves along with it while it turns.
    shot.set_parent(&o, true);
    auto& tweens = world().system<platform::TweenSystem>().tweens();
    // The tween ends seconds later, when the shot may be gone, so the callback holds a handle that
    // spin_shot_away can test.
    platform::Handle<Object> held = &shot;
    platform::tween_rotate_by(tweens, shot, Vec3{0, 360, 0}, 6, true).on_complete([held] {
        spin_shot_away(held);
    });
}

void guaishuxing::spin_shot_away(platform::Handle<Object> shot) {
    if (!shot) return;
    // The end point is taken from the object: its position plus its forward x 10.
    auto& tweens = shot->world().system<platform::TweenSystem>().tweens();
    // The end point is computed once at the start, so later turns do not bend the path; 10 units
    // in 4 seconds average 2.5 per second.
    platform::tween_move(tweens, *shot, shot->position() + shot->forward() * 10, 4);
}

} // namespace combat
