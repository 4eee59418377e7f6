#pragma once
// The window's selection of the tile-map tools, standing in for an editor's selection: the
// builders and generators of the scene can be selected one at a time, and the selected one's
// outlines (a builder's example areas in red, a generator's area in blue) are drawn over the
// world as debug lines. Tab selects the next builder or generator; O shows or hides the
// outlines. They are shown from the start, on the first builder (or, without one, the first
// generator) of the scene.

#include <cstddef>

namespace platform {
class World;
}

namespace app::window {

/// The selected tile-map tool and whether its outlines are shown.
class TileOutlines {
public:
    /// Reads this frame's Tab and O presses and draws the selected tool's outlines; call it
    /// after the world's step, before the frame is drawn.
    void after_step(platform::World& world);

    /// Index of the selected tool among the scene's builders, then its generators.
    std::size_t selected() const { return selected_; }
    /// True while the outlines are shown.
    bool shown() const { return shown_; }

private:
    std::size_t selected_ = 0;
    bool shown_ = true;
};

} // namespace app::window
