/*
 * Passes the player's collider to the doorway's room on entry, once that room has its chushihua
 * flag set.
 */
#include "dungeon/kaimen_shuxing.h"

#include "dungeon/shengcheng_guai.h"
#include "platform/core/Object.h"
#include "platform/physics3d/Collider3D.h"

namespace dungeon {

void kaimen_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "shengcheng", shengcheng);
}

void kaimen_shuxing::on_trigger_enter(const platform::Contact& c) {
    shengcheng_guai* room = shengcheng.get();
    if (room == nullptr || !room->chushihua) return;
    const platform::Object* other = c.other_object.get();
    if (other == nullptr || !other->compare_tag("Player")) return;
    // The room's xunlu_ takes a 3D collider, so a contact with another kind is ignored.
    if (const auto* coll = dynamic_cast<const platform::Collider3D*>(c.other_collider.get()))
        room->xunlu_(*coll);
}

} // namespace dungeon
