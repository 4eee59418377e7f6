/*
 * Turns a trigger contact into one hit: start caches the hit box's collider and the trap body
 * above it, and on_trigger_enter filters the contact, looks up the damage, hits the unit and
 * records it in the body's list. That list is the state shared with the trap body, which empties
 * it when its attack ends.
 */
#include "dungeon/xianjing_gongji.h"

#include "combat/buff_shuju.h"
#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/xianjing_shuxing.h"
#include "platform/core/Object.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

namespace {

// Directions no longer than this count as none.
constexpr float kShortestDirection = 1e-5f;

} // namespace

void xianjing_gongji::reflect(platform::Visitor& v) {
    platform::visit(v, "xianjing", xianjing);
    platform::visit(v, "jineng_leixing", jineng_leixing);
    platform::visit(v, "col", col);
}

void xianjing_gongji::start() {
    col = object().get_component<platform::Collider3D>();
    xianjing = object().get_component_in_parent<xianjing_shuxing>();
}

void xianjing_gongji::on_trigger_enter(const platform::Contact& c) {
    xianjing_shuxing* body = xianjing.get();
    platform::Object* other = c.other_object.get();
    if (body == nullptr || other == nullptr || !other->compare_tag("Player")) return;
    auto* unit = other->get_component<combat::guaishuxing>();
    if (unit == nullptr) return;
    // The list outlives the contact, so a unit that leaves and re-enters during the same attack is
    // not hit again.
    for (const auto& hit : body->list)
        if (hit.get() == other) return;
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("xianjing_gongji: no live dungeon hub");
    const platform::Collider3D* own = col.get();
    const auto* entering = dynamic_cast<const platform::Collider3D*>(c.other_collider.get());
    if (own == nullptr || entering == nullptr)
        throw platform::SlotError("xianjing_gongji '" + object().name() + "': no 3D collider");
    const float damage = hub->buff_fuzhi_num(jineng_leixing, {})->attr(6);
    platform::Vec3 direction = entering->bounds().center - own->bounds().center;
    const float length = direction.length();
    // Normalised by hand: an offset of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), while
    // nearly coinciding centres give a zero vector instead of a division by almost nothing.
    direction = length > kShortestDirection ? direction / length : platform::Vec3{};
    unit->beida(damage, nullptr, direction, 6, false);
    body->list.emplace_back(other);
}

} // namespace dungeon
