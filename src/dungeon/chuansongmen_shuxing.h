#pragma once
// The exit portal of a dungeon level: while the player's capsule stays in its trigger at normal
// speed (time scale exactly 1: not paused, not at the faster battle speeds) the level is won,
// once: the screen controller shows the victory.

#include "platform/core/Component.h"

namespace dungeon {

/// The exit portal.
class chuansongmen_shuxing : public platform::Component {
    PLATFORM_COMPONENT(chuansongmen_shuxing)
public:
    /// The portal has fired.
    bool guanbi = false;

    void reflect(platform::Visitor& v) override;
    void on_trigger_stay(const platform::Contact& c) override;
};

} // namespace dungeon
