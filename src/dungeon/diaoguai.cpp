/*
 * Removes pets and kills monsters that touch the fall trigger, leaving units of other sides
 * untouched.
 */
#include "dungeon/diaoguai.h"

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/WorldPieceSupport.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace dungeon {

void diaoguai::reflect(platform::Visitor& v) {
    platform::visit(v, "diaoguai_game", diaoguai_game);
}

void diaoguai::on_trigger_stay(const platform::Contact& c) {
    platform::Object* other = c.other_object.get();
    if (other == nullptr) return;
    auto* unit = other->get_component<combat::guaishuxing>();
    // The stay event repeats while a body remains in the trigger, so a unit already dead is
    // skipped; otherwise it would die and flash the camera again.
    if (unit == nullptr || unit->siwang_bool) return;
    if (unit->guai_npc_shuxing == combat::kSidePet) {
        world().destroy(*other);
    } else if (unit->guai_npc_shuxing == combat::kSideMonster) {
        unit->guai_siwang(nullptr, false, platform::Vec3{});
        live_hub("diaoguai").jingtou_diaoxue();
    }
}

} // namespace dungeon
