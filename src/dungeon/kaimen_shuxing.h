#pragma once
// A doorway trigger of a dungeon room: when the player's capsule enters it and its room is
// ready, the room makes the path graph of the room tile holding the player current.

#include "platform/core/Component.h"

namespace dungeon {

class shengcheng_guai;

/// The doorway trigger.
class kaimen_shuxing : public platform::Component {
    PLATFORM_COMPONENT(kaimen_shuxing)
public:
    /// The room this doorway belongs to (scene).
    platform::Handle<dungeon::shengcheng_guai> shengcheng;

    void reflect(platform::Visitor& v) override;
    void on_trigger_enter(const platform::Contact& c) override;
};

} // namespace dungeon
