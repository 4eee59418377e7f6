#pragma once
// Shows one dungeon screen for a picture of it: after the screen controller's start it opens the
// battle screen and then the reward choice ("rewards") or the victory panel of level 3
// ("victory") through the controller's own operations. The preview scenes use it for the
// screenshots in docs/; the game never places it.

#include <string>

#include "platform/core/Component.h"

namespace dungeon {

/// A screen shown for a screenshot.
class DungeonScreenPreview : public platform::Component {
    PLATFORM_COMPONENT(DungeonScreenPreview)
public:
    /// "rewards" or "victory".
    std::string view = "rewards";

    void reflect(platform::Visitor& v) override { platform::visit(v, "view", view); }
    void start() override;
};

} // namespace dungeon
