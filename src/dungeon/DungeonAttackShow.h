#pragma once
// The driver of the dungeon attacks scene (content/scenes/dungeon_attacks.json), a showcase of
// the combat effects beside the test room's driver: from `first_frame` on, every `interval`
// seconds the next volley of its list is launched through the hub's attack dispatch (a monster
// at the player or the player at a monster), and every `area_interval` seconds an area hit
// lands at the player's feet and one at the live monster nearest to it. Bullets, hits, damage
// numbers, area rings, the player's camera shake and the units' hurt flashes follow from the
// combat code; the driver only starts attacks.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace combat {
class guaishuxing;
}

namespace dungeon {

/// The attack showcase.
class DungeonAttackShow : public platform::Component {
    PLATFORM_COMPONENT(DungeonAttackShow)
public:
    /// The player.
    platform::Handle<combat::guaishuxing> player;
    /// The monsters that shoot and are shot at, in turn.
    std::vector<platform::Handle<combat::guaishuxing>> shooters;
    /// Volleys as groups of four: side (0 a monster shoots the player, 1 the player shoots a
    /// monster), template index in `zidan_yuzhiti`, type row, buff row (0: none).
    std::vector<std::int32_t> volleys;
    /// Damage of a shot.
    float damage = 8;
    /// Frame of the first volley; seconds between volleys.
    std::int32_t first_frame = 30;
    float interval = 0.5f;
    /// Seconds between area hits (0: none), their radius and damage.
    float area_interval = 1.5f;
    float area_radius = 2.5f;
    float area_damage = 12;

    void reflect(platform::Visitor& v) override;
    void update() override;

private:
    void launch(std::int32_t k);
    void area_hits();
    std::int32_t volley_ = 0;
    float next_volley_ = -1;
    float next_area_ = -1;
};

} // namespace dungeon
