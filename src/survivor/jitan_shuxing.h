#pragma once
// The altar trigger: every spell that passes through it is enlarged by 1.2, once per spell
// however many altars it passes.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Collider2D;
}

namespace survivor {

/// The altar trigger component.
class jitan_shuxing : public platform::Component {
    PLATFORM_COMPONENT(jitan_shuxing)
public:
    /// The colliders handled within the last second.
    std::vector<platform::Handle<platform::Collider2D>> beigongji_mubiao;

    void on_trigger_stay_2d(const platform::Contact& c) override;

    /// A collider staying in the altar's trigger.
    void chufa(platform::Collider2D& c);
    /// Lists `c` for 1 s of game time.
    platform::Routine beigongji_mubiao_yanchi(platform::Handle<platform::Collider2D> c);
};

} // namespace survivor
