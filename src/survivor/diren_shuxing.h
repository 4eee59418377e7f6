#pragma once
// The survivor unit: the one component behind every actor of the survivor mode (players,
// monsters, follower weapons, ghosts and altar bodies). This part holds the fields that the hub
// and the level controller read and write; movement, target search, regeneration and the
// unit's routines come with the unit's behaviour.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace platform {
class Collider2D;
}

namespace survivor {

/// The survivor unit.
class diren_shuxing : public platform::Component {
    PLATFORM_COMPONENT(diren_shuxing)
public:
    /// Unit kind: 0 monster, 1 player, 2 follower weapon, 3 ghost, 4 to 6 altar bodies.
    std::int32_t guai_npc_shuxing = 0;
    /// Row of the unit table (0 loads nothing).
    std::int32_t guai_leixing = 0;
    /// Extra projectiles per cast.
    std::int32_t fasheshuliang = 0;
    /// Extra projectiles on every eleventh altar attack.
    std::int32_t duochong = 0;
    /// Altar attack counter.
    std::int32_t duochong_int = 0;
    /// Tier.
    std::int32_t guai_dengji = 1;
    /// Target collider (monsters chase it).
    platform::Handle<platform::Collider2D> mubiao_tra;
    /// Aim point of a run-across monster.
    platform::Vec3 gongjiweizhi;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "guai_npc_shuxing", guai_npc_shuxing);
        platform::visit(v, "guai_leixing", guai_leixing);
        platform::visit(v, "fasheshuliang", fasheshuliang);
        platform::visit(v, "duochong", duochong);
        platform::visit(v, "guai_dengji", guai_dengji);
    }
};

} // namespace survivor
