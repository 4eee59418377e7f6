#pragma once
// The hit box of a spike trap: a player unit entering it takes the damage of the trap's skill
// row, pushed away from the hit box's centre, once per attack of the trap body.

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {
class Collider3D;
}

namespace dungeon {

class xianjing_shuxing;

/// The spike trap hit box.
class xianjing_gongji : public platform::Component {
    PLATFORM_COMPONENT(xianjing_gongji)
public:
    /// The trap body among its parents, taken when it starts.
    platform::Handle<dungeon::xianjing_shuxing> xianjing;
    /// Skill row whose attribute 6 is the damage.
    std::int32_t jineng_leixing = 283;
    /// Its own collider, taken when it starts.
    platform::Handle<platform::Collider3D> col;

    void reflect(platform::Visitor& v) override;
    void start() override;
    /// A player unit not yet hit in this attack takes the damage (hit code 6).
    void on_trigger_enter(const platform::Contact& c) override;
};

} // namespace dungeon
