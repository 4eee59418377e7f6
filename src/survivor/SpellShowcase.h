#pragma once
// The driver of the spell showcase scene (content/scenes/survivor_spells.json): the survivor
// hub and level 0 in one scene, with a ring of standing monsters around the player. Every
// `interval` seconds it casts the next spell of `spells` for the player through the hub's spell
// maker, from the origin and aim of the spell's own modes, so that each kind of spell (bolt,
// seeker, ricochet, orbit blades, beam, nova, screen strip) can be watched and screenshotted.
// Killed monsters are replaced, so the ring stays. It prints one line per cast to standard
// output, with the level's kill count. The player's health bar is hidden. Automatic casting of
// a full game takes this place; the scene stands in for it.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace survivor {

/// The spell showcase's driver.
class SpellShowcase : public platform::Component {
    PLATFORM_COMPONENT(SpellShowcase)
public:
    /// Spell ids cast in turn.
    std::vector<std::int32_t> spells{1, 2, 5, 6, 7, 8, 10};
    /// Seconds between casts.
    float interval = 0.6f;
    /// Monsters in the ring and its radius.
    std::int32_t ring = 10;
    float radius = 4.5f;

    void reflect(platform::Visitor& v) override;
    void update() override;

private:
    void fill_ring();
    std::vector<platform::Handle<platform::Object>> monsters_;
    float next_cast_ = 0.5f;
    std::size_t turn_ = 0;
};

} // namespace survivor
