#pragma once
// The driver of the dungeon layout view (content/scenes/dungeon_layout.json). When it starts it
// runs the dungeon start-up of the hub, prints the level's layout (its seed and, room by room,
// the tile, what it is placed as, where, and which rooms its doorways open into) and points the
// follow camera at the middle of the layout, far enough out to show all of it (or at one room). After the first
// frame's starts it dresses the rooms that have not dressed themselves (floors and walls, as a
// room does when it starts), so the view shows the pieces a level of `level` gets.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace dungeon {

/// The layout view's driver.
class DungeonLayoutView : public platform::Component {
    PLATFORM_COMPONENT(DungeonLayoutView)
public:
    /// The level whose trap counts the dressing uses.
    std::int32_t level = 8;
    /// Space left around the layout, in world units.
    float margin = 4;
    /// The room to frame alone (its index among the layout's rooms), or -1 for the whole layout.
    std::int32_t focus = -1;
    /// A label that shows the layout's summary and key (optional).
    platform::Handle<platform::Label> hud;

    void reflect(platform::Visitor& v) override;
    void start() override;
    void late_update() override;

    /// Everything printed so far.
    const std::string& printed() const { return printed_; }

private:
    void say(const std::string& line);
    void report();
    void frame_camera();
    void dress_rooms();

    std::string printed_;
    bool dressed_ = false;
    float half_height_ = 10;
};

} // namespace dungeon
