#pragma once
// The contact weapon: the trigger with which a unit (in practice a monster) strikes the player
// by touch. On entering the player it deals the owner's elemental damage, then ignores the same
// collider for one attack interval of the owner.

#include "platform/core/Component.h"

namespace platform {
class Collider2D;
}

namespace survivor {

class diren_shuxing;

/// The contact weapon component.
class diren_wuqi : public platform::Component {
    PLATFORM_COMPONENT(diren_wuqi)
public:
    /// The owning unit (set by the owner's start).
    platform::Handle<diren_shuxing> ziji;

    void reflect(platform::Visitor& v) override;
    void on_trigger_enter_2d(const platform::Contact& c) override;

    /// A collider entering the weapon's trigger.
    void chufa(platform::Collider2D& c);
};

} // namespace survivor
