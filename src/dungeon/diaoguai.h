#pragma once
// A fall zone below the edges of a dungeon level: a unit that drops into its trigger leaves the
// level. A pet is removed without a death; a monster dies (with no killer, so it counts as a
// kill of the room) and the camera plays its hurt flash; the player is left alone.

#include <vector>

#include "platform/core/Component.h"

namespace dungeon {

/// The fall zone.
class diaoguai : public platform::Component {
    PLATFORM_COMPONENT(diaoguai)
public:
    /// Created empty, not read.
    std::vector<platform::Handle<platform::Object>> diaoguai_game;

    void reflect(platform::Visitor& v) override;
    void on_trigger_stay(const platform::Contact& c) override;
};

} // namespace dungeon
