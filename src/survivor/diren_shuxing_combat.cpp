// The survivor unit's combat set-up: its pick-up children, its contact weapon, the level's
// buffs that it takes when it starts, and the altar aura step.
#include <cmath>

#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "survivor/diren_shuxing.h"
#include "survivor/diren_wuqi.h"
#include "survivor/guai_gongji_buff.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/jinbi_huoqu.h"
#include "survivor/jinbi_shouhuo.h"

namespace survivor {

namespace {

constexpr float kAuraHalf = 3; // the aura's radius per aura factor (half the ring size)

// Puts a pick-up child's collider at the unit's position with the unit collider's offset.
void place(platform::Object& child, const platform::Object& unit,
           const platform::Collider2D* unit_collider) {
    child.set_position(unit.position());
    if (auto* c = child.get_component<platform::Collider2D>(); c != nullptr && unit_collider)
        c->offset = unit_collider->offset;
}

} // namespace

// Needs `col` set beforehand: without it the children still move to the unit but keep their own
// collider offsets. A missing child is skipped.
void diren_shuxing::place_pickups() {
    if (jinbi_huoqu* magnet = object().get_component_in_children<jinbi_huoqu>()) {
        jinbihuoqu = magnet;
        magnet->diren = this;
        place(magnet->object(), object(), col.get());
    }
    if (jinbi_shouhuo* collector = object().get_component_in_children<jinbi_shouhuo>()) {
        jinbishouhuo = collector;
        place(collector->object(), object(), col.get());
    }
}

// Reads `wuqi_lay` and `capp` at the time of the call, so both must be set first; a later change
// to either reaches the weapon only through another call.
void diren_shuxing::arm_weapon() {
    diren_wuqi* w = wuqi.get();
    if (w == nullptr) return;
    w->ziji = this;
    w->object().set_layer(wuqi_lay);
    if (const platform::CapsuleCollider2D* own = capp.get())
        if (auto* c = w->object().get_component<platform::CapsuleCollider2D>())
            c->offset = own->offset;
}

// Kind 1 takes every talent record of the level, kind 0 its one monster record, and the other
// kinds nothing.
void diren_shuxing::take_level_buffs() {
    const guanka_kaishi* level = guanka_kaishi::jing.get();
    data::zhuizong* h = data::zhuizong::jing.get();
    if (level == nullptr || h == nullptr) return;
    if (guai_npc_shuxing == 1) {
        // Walks a copy, so the loop stays valid even if applying a talent changes the level's
        // list.
        std::vector<std::shared_ptr<mofa_shuju>> talents = level->mofashuju;
        for (const auto& r : talents) h->buff_shuxing_fuzhi(object(), r);
    } else if (guai_npc_shuxing == 0) {
        h->buff_shuxing_fuzhi(object(), level->guaishuju);
    }
}

// `kaiguan` remembers whether an entry is switched on, so its buff is applied once on entering the
// aura and taken back once on leaving, however often this step runs.
void diren_shuxing::fanwei_shuxing() {
    if (fanwei_shuju.empty()) return;
    data::zhuizong* h = data::zhuizong::jing.get();
    diren_shuxing* player = h != nullptr ? h->play.get() : nullptr;
    if (player == nullptr) return;
    platform::Vec2 p = player->zhongxin(), c = zhongxin();
    float d = std::hypot(p.x - c.x, p.y - c.y);
    // With duration factor 1.5 and speed factor 1.2 the aura factor is 1.7 and the reach 5.1; a
    // distance equal to the reach counts as inside.
    float reach = gongjifanwei_baifenbi_zengjia() * kAuraHalf;
    for (fanweishuju& entry : fanwei_shuju) {
        if (d > reach && entry.kaiguan) {
            // Cleared even when the player has no buff holder, so that a return into the aura
            // applies the entry again.
            entry.kaiguan = false;
            if (guai_gongji_buff* holder = player->gongji_buff.get())
                holder->buff_haiyuan(entry.shuju);
        } else if (d <= reach && !entry.kaiguan) {
            entry.kaiguan = true;
            h->buff_shuxing_fuzhi(player->object(), entry.shuju);
        }
    }
}

} // namespace survivor
