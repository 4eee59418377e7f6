/*
 * Turns contacts with a weapon's capsule into hits during its owner's swing. The owner keeps the
 * swing state and the list of units already hit, so its weapons share one hit per unit.
 */
#include "combat/guai_gongji_wuqi.h"

#include <algorithm>

#include "combat/UnitSupport.h"
#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "platform/core/Contact.h"
#include "platform/physics3d/Collider3D.h"

namespace combat {

using platform::Object;
using platform::Vec3;

void guai_gongji_wuqi::start() {
    cap = object().get_component<platform::CapsuleCollider>();
    if (cap) {
        cap->is_trigger = true;
        cap->set_enabled(false);
    }
}

void guai_gongji_wuqi::cap_kaiqi(bool on) {
    // Covers a call that comes before start; a start that runs later switches the capsule off
    // again.
    if (!cap) cap = object().get_component<platform::CapsuleCollider>();
    if (cap) cap->set_enabled(on);
}

void guai_gongji_wuqi::on_trigger_stay(const platform::Contact& c) {
    guaishuxing* owner = shuxing.get();
    if (!cap || !owner || owner->guai_npc_shuxing == kSidePlayer) return;
    if (owner->wuqilinshi.empty() || !owner->gongji_kaishi()) return;
    Object* other = c.other_object.get();
    if (!other) return;
    guaishuxing* u = other->get_component_in_parent<guaishuxing>();
    if (!u) return;
    auto& hit = owner->beigongji_mubiao;
    Object* target = &u->object();
    if (std::any_of(hit.begin(), hit.end(),
                    [&](const platform::Handle<Object>& h) { return h.get() == target; }))
        return;
    // The skill trigger runs for the first unit of a swing only. An offset of (3, 0, 4) gives the
    // direction (0.6, 0, 0.8); units on the same spot give zero instead of a division by zero.
    if (hit.empty()) {
        Vec3 d = target->position() - owner->object().position();
        const float l = d.length();
        owner->jineng_chufa(*u, 0, l > 1e-5f ? d * (1 / l) : Vec3{});
    }
    const Vec3 centre = cap->bounds().center;
    Vec3 point = centre;
    if (auto* oc = dynamic_cast<platform::Collider3D*>(c.other_collider.get()))
        point = oc->closest_point(centre);
    // The hit may destroy the unit, so a handle is taken first and tested before the records are
    // applied.
    platform::Handle<guaishuxing> unit = u;
    u->beida(owner->dangqian_shanghai, &owner->object(), point, kHitContact, false);
    if (unit) unit_hub().buff_shuxing_fuzhi(target, owner->jinzhan_yuzhiti_buff, Vec3{});
    hit.push_back(target);
    unit_hub().guaihit_shengyin_kongjian(object().position(), owner->guai_leixing);
}

} // namespace combat
