/*
 * Runs a dungeon room from opening through sealing and waves to clearing. start registers and
 * opens it, and the delayed set_up fills the spawn grid that landings and monster routes draw
 * from. A player's entry then leads through chuguai to fengbi_quyu, which draws the task and
 * starts the first wave; chuguai_guai is called again for each later wave, and wancheng ends the
 * fight. The room type works as state: it must be 1 for sealing to start a fight, and 0 makes
 * entries pass unnoticed. The run controller's dangqian_shengcheng tells which room is current.
 */
#include "dungeon/shengcheng_guai.h"

#include <cstdint>

#include "combat/guaishuxing.h"
#include "data/Extensions.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "data/shangdian_jiaoben.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/dimian_shuxing.h"
#include "dungeon/weiqiang_shuxing.h"
#include "dungeon/xunlu.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Physics3D.h"

namespace dungeon {

namespace {

data::jingtougenzong& live_hub() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("shengcheng_guai: no live dungeon hub");
    return *hub;
}

changjing_kaishi& run_controller() {
    data::jingtougenzong& hub = live_hub();
    if (!hub.changjing) throw platform::SlotError("shengcheng_guai: the hub has no run controller");
    return *hub.changjing;
}

// Makes every collider of a blocker a trigger (passable) or solid.
void set_passable(platform::Object& blocker, bool passable) {
    // A trigger collider reports overlaps but stops nothing. Only components on the blocker object
    // itself are changed, not those on its children.
    for (auto* c : blocker.get_components<platform::Collider2D>()) c->is_trigger = passable;
    for (auto* c : blocker.get_components<platform::Collider3D>()) c->is_trigger = passable;
}

platform::ParticleSystem* particles_of(platform::Object& o) {
    return o.get_component_in_children<platform::ParticleSystem>();
}

// The live screen controller, or null (its steps are then skipped).
data::jiemian_kongzhi* live_screens() {
    data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get();
    return screens != nullptr && screens->is_live() ? screens : nullptr;
}

// The generated layout object above `o`, or null.
platform::Object* layout_above(platform::Object& o) {
    // The search begins at the parent, so a layout on `o` itself does not count, and the nearest
    // one above wins.
    for (platform::Object* p = o.parent(); p != nullptr; p = p->parent())
        if (p->get_component<platform::DungeonLayout>() != nullptr) return p;
    return nullptr;
}

} // namespace

// `bounds` is not visited: it is working data that quyu_chushihua clears and refills.
void shengcheng_guai::reflect(platform::Visitor& v) {
    platform::visit(v, "fangmen", fangmen);
    platform::visit(v, "ditu", ditu);
    platform::visit(v, "chuguais", chuguais);
    platform::visit(v, "fangjian_int", fangjian_int);
    platform::visit(v, "chuguai_int", chuguai_int);
    platform::visit(v, "chuguai_zongshu", chuguai_zongshu);
    platform::visit(v, "chuguai_menkou_haoma", chuguai_menkou_haoma);
    platform::visit(v, "fangjian_leixing", fangjian_leixing);
    platform::visit(v, "fangjian_tubian_leixing", fangjian_tubian_leixing);
    platform::visit(v, "chuguai_zongshus", chuguai_zongshus);
    platform::visit(v, "shengcheng_quyu", shengcheng_quyu);
    platform::visit(v, "quyu1", quyu1);
    platform::visit(v, "guaizong", guaizong);
    platform::visit(v, "dimianshuxing", dimianshuxing);
    platform::visit(v, "dun", dun);
    platform::visit(v, "bounds_box", bounds_box);
    platform::visit(v, "chushihua", chushihua);
    platform::visit(v, "dangqian", dangqian);
    platform::visit(v, "wancheng_bool", wancheng_bool);
    platform::visit(v, "buzhuo_guai", buzhuo_guai);
    platform::visit(v, "chongfeng_int", chongfeng_int);
    platform::visit(v, "xiaomie3_time", xiaomie3_time);
    platform::visit(v, "shanghai_zonghe", shanghai_zonghe);
    platform::visit(v, "kaishi_chuguai_time", kaishi_chuguai_time);
    platform::visit(v, "renwu_wancheng", renwu_wancheng);
    platform::visit(v, "dangqian_renwu", dangqian_renwu);
    platform::visit(v, "guai_weizhi_fangchongfu", guai_weizhi_fangchongfu);
    platform::visit(v, "chuguai_cishu", chuguai_cishu);
    platform::visit(v, "chuguai_zhong", chuguai_zhong);
    platform::visit(v, "tubian_anjiankuangmo_int", tubian_anjiankuangmo_int);
}

void shengcheng_guai::xunlu_(const platform::Collider3D& coll) {
    platform::Object* dungeon_object = dun.get();
    if (dungeon_object == nullptr)
        throw platform::SlotError("shengcheng_guai '" + object().name() + "': no dungeon (dun)");
    const platform::Vec3 centre = coll.bounds().center;
    for (platform::Object* tile : dungeon_object->children()) {
        auto* box = tile->get_component<platform::BoxCollider>();
        if (box == nullptr)
            throw platform::SlotError("shengcheng_guai.dun '" + tile->name() +
                                      "': room tile without a box collider");
        // The test covers height as well as x and z. The first matching child ends the search, so
        // where tiles overlap at a border the order of the children decides.
        if (!box->bounds().contains(centre)) continue;
        xunlu* manager = xunlu::jing.get();
        if (manager == nullptr) throw platform::SlotError("xunlu.jing: no path-graph manager");
        manager->daor_xunlubiao(*box, *this);
        return;
    }
}

} // namespace dungeon

namespace dungeon {

// Gives null for an index out of range and for an empty entry alike. Doors and blockers are read
// through this, so a room may lack some of its sides; slot is for the objects a room cannot do
// without.
platform::Object* shengcheng_guai::optional_slot(int index) const {
    if (index < 0 || index >= static_cast<int>(fangmen.size())) return nullptr;
    return fangmen[static_cast<std::size_t>(index)].get();
}

platform::Object& shengcheng_guai::slot(int index) const {
    platform::Object* o = optional_slot(index);
    if (o == nullptr)
        throw platform::SlotError("shengcheng_guai '" + object().name() +
                                  "': fangmen has no object " + std::to_string(index));
    return *o;
}

// The order matters: the bounds box must be known before zhuangtai_chushihua, which reads its
// centre to place the player, and the room must be registered before anything refers to it as
// current.
void shengcheng_guai::start() {
    changjing_kaishi& run = run_controller();
    if (platform::Object* layout = layout_above(object())) dun = layout;
    platform::Object& bounds_object = slot(4);
    bounds_box = bounds_object.get_component<platform::BoxCollider>();
    if (!bounds_box)
        throw platform::SlotError("shengcheng_guai '" + object().name() +
                                  "': fangmen 4 has no box collider");
    // The size before the push is the index this room is about to get: with two rooms registered,
    // the third gets 2.
    fangjian_int = static_cast<std::int32_t>(run.shengcheng_guai.size());
    run.shengcheng_guai.push_back(this);
    // The first room registered is current for the time being; a start room takes the place over
    // in zhuangtai_chushihua.
    if (fangjian_int == 0) run.dangqian_shengcheng = this;
    // Also stops the blockers' particles, which fengbi_quyu(false) leaves running.
    weidaguai();
    zhuangtai_chushihua();
    set_up_floors_and_walls();
    start_routine(set_up());
    // The marker is created at this object's position, not below it, so hiding the anchor does not
    // hide the marker. wancheng shows the anchor again.
    if (fangjian_tubian_leixing == 2) slot(12).set_active(false);
}

void shengcheng_guai::zhuangtai_chushihua() {
    if (fangjian_leixing == 1 || fangjian_leixing == 2) {
        fengbi_quyu(false);
        return;
    }
    if (fangjian_leixing != 0) return;
    fengbi_quyu(false);
    changjing_kaishi& run = run_controller();
    run.dangqian_shengcheng = this;
    const platform::Vec3 centre = bounds_box->bounds().center;
    // Height is set to 0 whatever the box's own: a centre of (30, 2, -10) puts the player at (30,
    // 0, -10). An existing player is moved; one is created only if the hub has none.
    const platform::Vec3 at{centre.x, 0, centre.z};
    data::jingtougenzong& hub = live_hub();
    if (hub.player)
        hub.player->object().set_position(at);
    else
        run.chuangjian_juese(at);
}

void shengcheng_guai::set_up_floors_and_walls() {
    dimianshuxing.clear();
    for (dimian_shuxing* floor : slot(10).get_components_in_children<dimian_shuxing>()) {
        dimianshuxing.push_back(floor);
        // The link to the room is set before chushihua() so that it is already there when the
        // floor or wall initialises.
        floor->dangqian_shengchengguai = this;
        floor->chushihua();
    }
    for (weiqiang_shuxing* wall : slot(11).get_components_in_children<weiqiang_shuxing>()) {
        wall->dangqian_shengchengguai = this;
        wall->chushihua();
    }
}

platform::Routine shengcheng_guai::set_up() {
    co_await platform::WaitSeconds{kSetUpDelay};
    std::vector<platform::Handle<platform::BoxCollider>> boxes;
    for (auto* b : slot(9).get_components_in_children<platform::BoxCollider>()) boxes.push_back(b);
    quyu1 = boxes;
    quyu_chushihua(quyu1);
    // Set only after the grid is built, because spawns pick their points from it. An entry during
    // the first 0.5 s finds this false and is ignored.
    chushihua = true;
    // Each call replaces the marker before it, so the last condition that holds wins: a mutation
    // room of grade 1 goes through 78 and 74 and ends with 75.
    if (fangjian_leixing > 0) show_marker(kCombatMarker);
    if (fangjian_tubian_leixing > 0) show_marker(kGradedMarker);
    if (fangjian_leixing == 2) show_marker(kMutationMarker);
}

void shengcheng_guai::show_marker(int template_index) {
    data::jingtougenzong& hub = live_hub();
    platform::Object& t = hub.template_at(hub.yibanyuzhiti, "yibanyuzhiti", template_index);
    const platform::Vec3 at = slot(12).position();
    // The handle tests false once the old marker is gone, so nothing is destroyed twice.
    if (dangqian) world().destroy(*dangqian);
    dangqian = &world().instantiate(t, at, platform::Quat::identity());
}

void shengcheng_guai::quyu_chushihua(
    const std::vector<platform::Handle<platform::BoxCollider>>& boxx) {
    shengcheng_quyu.clear();
    bounds.clear();
    auto& physics = world().system<platform::Physics3D>();
    const auto mask = static_cast<unsigned>(data::jingtougenzong::lay_weiqiang_zhuangshi);
    // Obstacles are gathered over all boxes before a point is tested, so one found near the first
    // box also blocks points of the second. The probe hangs low to reach things at floor level: a
    // centre at y 2 with half-height 2 is probed around -1, from -3 to 1.
    for (const auto& b : boxx) {
        if (!b) continue;
        const platform::Bounds w = b->bounds();
        const platform::Vec3 probe{w.center.x, w.center.y - 1.5f * w.extents.y, w.center.z};
        for (platform::Collider3D* hit :
             physics.overlap_box(probe, w.extents, b->object().rotation(), mask))
            bounds.push_back(hit->bounds());
    }
    for (const auto& b : boxx) {
        if (!b) continue;
        const platform::Bounds w = b->bounds();
        const platform::Vec3 m = w.min();
        // Extents are half sizes, so 2 * (extents - 1) is the width less 2. A box 10 wide gives
        // offsets 2 to 7; one 4 wide or less gives none.
        for (int u = 2; u < 2 * (w.extents.x - 1); ++u)
            for (int v = 2; v < 2 * (w.extents.z - 1); ++v) {
                const platform::Vec3 p{m.x + static_cast<float>(u), 0, m.z + static_cast<float>(v)};
                bool blocked = false;
                // Points lie at y 0, so an obstacle counts only if its bounds reach that height.
                for (const platform::Bounds& o : bounds) blocked = blocked || o.contains(p);
                if (!blocked) shengcheng_quyu.push_back(p);
            }
    }
}

void shengcheng_guai::on_trigger_enter(const platform::Contact& c) {
    const platform::Object* other = c.other_object.get();
    if (!chushihua || fangjian_leixing <= 0 || other == nullptr || !other->compare_tag("Player"))
        return;
    changjing_kaishi& run = run_controller();
    // A further contact with the current room must not seal it again, which would restart its
    // waves and draw a new task.
    if (run.dangqian_shengcheng.get() == this) return;
    run.dangqian_shengcheng = this;
    // This has to be read before the type becomes 1 below, after which a mutation room can no
    // longer be told from a combat room.
    if (fangjian_leixing == 2)
        if (data::jiemian_kongzhi* screens = live_screens()) screens->chongzhi_shuaxin_jiage();
    // The mutation offer of a mutation room comes with the mutations.
    live_hub().ui_shengyin_kongzhi(kEntrySound);
    // fengbi_quyu starts the task and the waves for type 1 alone, so this must precede chuguai().
    fangjian_leixing = 1;
    chuguai();
    // The marker is hidden, not destroyed; show_marker replaces it when the room is cleared.
    if (dangqian) dangqian->set_active(false);
}

void shengcheng_guai::chuguai() {
    fengbi_quyu(true);
    for (int k = 5; k <= 8; ++k)
        if (platform::Object* blocker = optional_slot(k)) set_passable(*blocker, false);
    jingtou_quyu_fanwei(true);
}

void shengcheng_guai::fengbi_quyu(bool guanbi_bool) {
    for (int k = 5; k <= 8; ++k) {
        platform::Object* blocker = optional_slot(k);
        if (blocker == nullptr) continue;
        set_passable(*blocker, !guanbi_bool);
        if (guanbi_bool)
            if (platform::ParticleSystem* ps = particles_of(*blocker)) ps->play();
    }
    kaimen_guanmen(!guanbi_bool);
    // Opening a room ends here, and so does closing one of another type; what follows belongs to a
    // fight.
    if (!guanbi_bool || fangjian_leixing != 1) return;
    // chuguai_guai takes one off at once, so 2 waves are left after the first has started.
    chuguai_cishu = kWaves;
    // The draw comes before the task line below, which shows dangqian_renwu.
    renwu_chouqu();
    data::jiemian_kongzhi* screens = live_screens();
    if (screens != nullptr) screens->renwu_wenben(dangqian_renwu);
    chuguai_guai();
    if (screens != nullptr && fangjian_tubian_leixing == 2 && run_controller().xiaoguanka == 3)
        screens->shop_boss();
}

void shengcheng_guai::renwu_chouqu() {
    dangqian_renwu = platform::Random::shared().range(0, 9);
    if (dangqian_renwu == 1 || dangqian_renwu == 4 || dangqian_renwu == 7) renwu_wancheng = true;
    if (dangqian_renwu == 3 && run_controller().ints_tubian.size() >= 2) renwu_wancheng = true;
    // wancheng measures the 90 s of task 5 from this moment, so the first landing delay counts
    // towards it.
    kaishi_chuguai_time = world().clock().now();
}

void shengcheng_guai::weidaguai() {
    for (int k = 5; k <= 8; ++k) {
        platform::Object* blocker = optional_slot(k);
        if (blocker == nullptr) continue;
        set_passable(*blocker, true);
        if (platform::ParticleSystem* ps = particles_of(*blocker)) ps->stop();
    }
}

void shengcheng_guai::kaimen_guanmen(bool kai_bool) {
    // Types outside 0 to 2 leave the doors as they are.
    if (fangjian_leixing < 0 || fangjian_leixing > 2) return;
    for (int k = 0; k <= 3; ++k) {
        platform::Object* door = optional_slot(k);
        if (door == nullptr) continue;
        auto* animator = door->get_component_in_children<platform::Animator>();
        if (animator == nullptr)
            throw platform::SlotError("shengcheng_guai '" + object().name() + "': door '" +
                                      door->name() + "' has no animator");
        animator->play(kai_bool ? "kaimen" : "guanmen");
    }
}

void shengcheng_guai::jingtou_quyu_fanwei(bool bool_) {
    data::jingtougenzong& hub = live_hub();
    if (!hub.jingtou_quyu)
        throw platform::SlotError("shengcheng_guai: the hub has no camera confiner");
    // Without a volume the camera is no longer confined. The shared limit box itself stays where
    // it was.
    if (!bool_) {
        hub.jingtou_quyu->volume = nullptr;
        return;
    }
    xunlu* paths = xunlu::jing.get();
    if (paths == nullptr || !paths->box || !paths->box_game)
        throw platform::SlotError("shengcheng_guai: no camera-limit box (xunlu.box)");
    if (!bounds_box) throw platform::SlotError("shengcheng_guai: no bounds box");
    // One limit box serves all rooms and is moved to whichever is sealed. It is a trigger so that
    // it blocks nothing. The local centre is copied unchanged, so the fit relies on object 4
    // sharing the room object's position.
    platform::Object& limit = *paths->box_game;
    limit.set_rotation(bounds_box->object().rotation());
    platform::BoxCollider& box = *paths->box;
    box.is_trigger = true;
    limit.set_position(object().position());
    box.center = bounds_box->center;
    // The margin is taken from the full size, so each side moves in by half of it: 60 becomes 50,
    // 5 less at either end.
    box.size = {bounds_box->size.x - kCameraMargin, bounds_box->size.y,
                bounds_box->size.z - kCameraMargin};
    hub.jingtou_quyu->volume = &box;
}

void shengcheng_guai::chuguai_guai() {
    guai_weizhi_fangchongfu.clear();
    wancheng_bool = 1;
    // Counts 3 down to 2, 1 and 0 over a sealing, so 0 below means the third and last wave.
    chuguai_cishu -= 1;
    changjing_kaishi& run = run_controller();
    data::jingtougenzong& hub = live_hub();
    const std::vector<std::int32_t> pool =
        data::Extensions::List_next(run.guai_haoma, fangjian_tubian_leixing + 3);
    // The boss comes in addition to the wave's monsters, with id chapter + 146, so 148 in chapter
    // 2. It passes false, leaving the spawning flag to the marked monster.
    if (chuguai_cishu == 0 && run.xiaoguanka == 3)
        start_routine(guai_yuzhiti_yanchi(data::Extensions::Random(shengcheng_quyu),
                                          hub.xunzhao_guai(run.daguanka + kBossBase), false));
    // Grades 0, 1 and 2 give 9, 18 and 27. With mutation 27 they give 13.5, 27 and 40.5, and since
    // the loop runs while i is below n, a half rounds up to 14 and 41 spawns.
    const double n = (run.tubian_active(27) ? 1.5 : 1.0) * (9.0 * fangjian_tubian_leixing + 9.0);
    for (int i = 0; i < n; ++i) {
        platform::Object* t = hub.xunzhao_guai(data::Extensions::Random(pool));
        // The smallest wave has nine spawns, so index 8 exists in every grade. A mark on a higher
        // index would never be reached at grade 0, and chuguai_zhong would stay true.
        start_routine(
            guai_yuzhiti_yanchi(data::Extensions::Random(shengcheng_quyu), t, i == kMarkedSpawn));
    }
}

// The arguments are taken by value because the routine outlives the call: it resumes 2.5 s later,
// when references to the caller's temporaries would dangle.
platform::Routine shengcheng_guai::guai_yuzhiti_yanchi(platform::Vec3 weizhi,
                                                       platform::Handle<platform::Object> guai,
                                                       bool zuihou) {
    data::jingtougenzong& hub = live_hub();
    platform::Object& warning =
        world().instantiate(hub.template_at(hub.yibanyuzhiti, "yibanyuzhiti", kWarningTemplate),
                            weizhi, platform::Quat::identity());
    platform::Handle<platform::Object> shown = &warning;
    // While the warning shows, guaizong can be empty although monsters are on their way; this flag
    // tells that apart from a beaten wave.
    chuguai_zhong = true;
    co_await platform::WaitSeconds{kLandingDelay};
    // The handle is tested because the warning may have been destroyed during the wait. Otherwise
    // it stays 2 s more, 4.5 s in all.
    if (shown) world().destroy(*shown, kWarningAfterLanding);
    if (!guai) throw platform::SlotError("shengcheng_guai: a spawn's template is gone");
    guai_yuzhiti(weizhi, *guai);
    if (zuihou) chuguai_zhong = false;
}

platform::Object& shengcheng_guai::guai_yuzhiti(platform::Vec3 weizhi, platform::Object& guai) {
    platform::Object& made = world().instantiate(guai, weizhi, platform::Quat::identity());
    auto* unit = made.get_component_in_children<combat::guaishuxing>();
    if (unit == nullptr)
        throw platform::SlotError("shengcheng_guai: monster template '" + guai.name() +
                                  "' has no unit");
    // Mutation 4's barrier comes with the mutations.
    unit->path_lubiao_huode({weizhi, data::Extensions::Random(shengcheng_quyu)});
    // The list holds the created root object, while the unit may sit on one of its children.
    guaizong.push_back(&made);
    return made;
}

void shengcheng_guai::wancheng() {
    const float now = world().clock().now();
    // Judged before the screens are called, so that they meet the final result. Exactly 90 s still
    // counts as met.
    if (dangqian_renwu == 5 && now - kaishi_chuguai_time <= kQuickClearTime) renwu_wancheng = true;
    weidaguai();
    jingtou_quyu_fanwei(false);
    kaimen_guanmen(true);
    if (data::jiemian_kongzhi* screens = live_screens()) {
        // Grades 1 and 2 get the reward draw; grade 0 gets the task result instead.
        if (fangjian_tubian_leixing == 1 || fangjian_tubian_leixing == 2)
            screens->rouge_shengcheng();
        else
            screens->renwu_jiemian();
        screens->chongzhi_shuaxin_jiage();
    }
    int marker = kClearedMarker;
    if (fangjian_tubian_leixing == 2) {
        slot(12).set_active(true);
        marker = kClearedGrade2Marker;
    }
    show_marker(marker);
    wancheng_bool = 2;
    // With type 0, on_trigger_enter ignores the player, so a cleared room is not sealed again by
    // walking in.
    fangjian_leixing = 0;
    data::jingtougenzong& hub = live_hub();
    hub.ui_shengyin_kongzhi(kClearedSound);
    auto* store = hub.object().get_component<data::shangdian_jiaoben>();
    if (store == nullptr)
        throw platform::SlotError("shengcheng_guai: no store stub on the hub's object");
    // Filed before the reset below, which makes a later fight in this room count from 0.
    store->ripaiming(shanghai_zonghe);
    shanghai_zonghe = 0;
}

// Opening with type 1 starts no wave, as fengbi_quyu returns early. It does arm the room: once it
// is ready and not the current one, the player's next entry seals it, even if it had been cleared.
void shengcheng_guai::yaoshi_kaimen() {
    fangjian_leixing = 1;
    fengbi_quyu(false);
}

void shengcheng_guai::chuguai_kaishi_() {
    chuguai_zongshu = 0;
}

} // namespace dungeon
