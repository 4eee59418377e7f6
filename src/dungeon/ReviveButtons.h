#pragma once
// Shows the revive buttons of the defeat panel only while revives are left: every frame, each
// listed button object is shown exactly when the dungeon settings' revive count is above 0. The
// revive operations themselves never test the count, so the panel withholds them instead.

#include <vector>

#include "platform/core/Component.h"

namespace dungeon {

/// Withholds the revive buttons once no revive is left.
class ReviveButtons : public platform::Component {
    PLATFORM_COMPONENT(ReviveButtons)
public:
    /// The revive buttons (scene).
    std::vector<platform::Handle<platform::Object>> buttons;

    void reflect(platform::Visitor& v) override { platform::visit(v, "buttons", buttons); }
    void update() override;
};

} // namespace dungeon
