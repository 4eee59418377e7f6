/*
 * Steps a selection through the scene's builders and generators on key presses and draws the
 * outlines of the chosen one. Both lists are gathered anew each step, so only an index is kept.
 */
#include "window/TileOutlines.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "tilegen/LorvaneBuilder.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/examples/TileSelectionOutline.h"

namespace app::window {

void TileOutlines::after_step(platform::World& world) {
    std::vector<Lorvane::LorvaneBuilder*> builders = world.find_all<Lorvane::LorvaneBuilder>();
    std::vector<Lorvane::LorvaneGenerator*> generators =
        world.find_all<Lorvane::LorvaneGenerator>();
    const std::size_t count = builders.size() + generators.size();
    if (count == 0) return;
    const platform::InputState& keys = world.system<platform::InputSystem>().state();
    if (keys.key_down(platform::Key::Tab)) ++selected_;
    if (keys.key_down(platform::Key::O)) shown_ = !shown_;
    // Wraps past the last tool and also pulls the index back when tools have gone.
    selected_ %= count;
    if (!shown_) return;
    // With 2 builders, index 2 is generators[0].
    if (selected_ < builders.size())
        Lorvane::DrawSelectedBuilder(*builders[selected_]);
    else
        Lorvane::DrawSelectedGenerator(*generators[selected_ - builders.size()]);
}

} // namespace app::window
