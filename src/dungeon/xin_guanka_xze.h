#pragma once
// A cell of the dungeon level list: three stars, a lock and an open frame, and a sprite for
// each of its states (cleared, open, locked). The level list fills one copy per level; the
// cell's button picks its level (locked cells included) and shows the level panel.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace dungeon {

/// A level cell.
class xin_guanka_xze : public platform::Component {
    PLATFORM_COMPONENT(xin_guanka_xze)
public:
    /// States of a cell.
    enum State { kLocked = 0, kOpen = 1, kCleared = 2 };

    /// Text widgets (not written).
    std::vector<platform::Handle<platform::Label>> text;
    /// 0 to 2 the three stars, 3 the lock, 4 the open frame (scene).
    std::vector<platform::Handle<platform::Object>> game;
    /// 0 cleared, 1 open, 2 locked (scene).
    std::vector<platform::AssetRef> sprites;
    /// The cell's level.
    std::int32_t guanka_int = 0;
    /// The cell's own image, taken when the cell is filled.
    platform::Handle<platform::Image> ima;

    void reflect(platform::Visitor& v) override;

    /// Shows the cell in `state` (0 locked, 1 open, 2 cleared; any stars make it cleared)
    /// with `stars` stars; any other state changes nothing.
    void xin_guanka_chushihua(int state, int stars);
    /// The cell's button: the settings' current level := this cell's level, then the level
    /// panel shows.
    void guanka_xze();

private:
    platform::Object& part(int index) const;
    void show_sprite(int index);
};

} // namespace dungeon
