#pragma once
// The pick-up magnet, a child of the player: pulls the ordinary crystals (types 0 to 5) that
// stay inside its trigger towards its owner at 2.5 times the owner's base speed.

#include <vector>

#include "platform/core/Component.h"

namespace survivor {

class diren_shuxing;

/// The magnet component.
class jinbi_huoqu : public platform::Component {
    PLATFORM_COMPONENT(jinbi_huoqu)
public:
    /// The owner (set by the unit's start).
    platform::Handle<diren_shuxing> diren;
    /// The crystals being pulled.
    std::vector<platform::Handle<platform::Object>> list;

    void on_trigger_stay_2d(const platform::Contact& c) override;
    /// Pulls the listed crystals.
    void update() override;
};

} // namespace survivor
