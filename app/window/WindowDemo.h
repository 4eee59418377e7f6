#pragma once
// The window demo scene's own component: what its button and slider call, and a player that
// walks on the "Horizontal" and "Vertical" axes (arrow keys or W, A, S, D).

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace app::window {

/// Receives the demo interface's operations.
class WindowDemo : public platform::Component {
    PLATFORM_COMPONENT(WindowDemo)
public:
    std::int32_t clicks = 0;
    platform::AssetRef click_sound;
    platform::Handle<platform::Object> player;
    float speed = 3;            // units per second at full axis
    bool outline_player = true; // draw a debug square around the player each frame
    void reflect(platform::Visitor& v) override {
        visit(v, "clicks", clicks);
        visit(v, "click_sound", click_sound);
        visit(v, "player", player);
        visit(v, "speed", speed);
        visit(v, "outline_player", outline_player);
    }
    /// Moves the player by the smoothed axes in the x-y plane, and outlines it with debug lines
    /// (a cyan square 1.6 units wide) when outline_player is set.
    void update() override;
    /// Named operation "clicked": counts the click, prints "window demo: button clicked (N)"
    /// on standard output and plays the click sound at the object.
    void clicked();
    /// Named operation "music_volume" (a real 0..1): sets the mixer's "Music" parameter.
    void music_volume(float v);
};

} // namespace app::window
