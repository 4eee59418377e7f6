#pragma once
// Turns the window's SDL events into the engine's input: key, mouse and touch events for the
// InputSystem (axes, keys, gestures, on-screen joysticks) and one pointer sample a frame for the
// InterfaceSystem (buttons, sliders, widget joysticks). Window pixels (top-left origin) become
// screen pixels (bottom-left origin, y up). The pointer is the mouse, or the first touch while
// one is down; SDL's mouse events made from touches are skipped so a touch counts once.
// A press and a release that arrive in the same frame reach the interface on two frames, so a
// quick click is never lost.

#include <SDL.h>

#include <deque>
#include <memory>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/PointerSource.h"

namespace app::window {

/// The engine key for an SDL key, or platform::Key::Count when the game does not read it.
platform::Key key_from_sdl(SDL_Keycode code);
/// The SDL key for an engine key (SDLK_UNKNOWN for Key::Count).
SDL_Keycode sdl_from_key(platform::Key key);

/// Pointer samples waiting for the interface, one taken per frame.
class PointerQueue {
public:
    void push(platform::PointerSample s) { queue_.push_back(s); }
    /// The next sample, or the last one again when none is waiting.
    platform::PointerSample next();
    bool empty() const { return queue_.empty(); }

private:
    std::deque<platform::PointerSample> queue_;
    platform::PointerSample last_{{-1, -1}, false, false};
};

/// The window's input for one world.
class WindowInput final : public platform::InputSource {
public:
    WindowInput();
    /// Translates one SDL event; `width` and `height` are the window's size in pixels and
    /// `scale` the engine's screen pixels per window pixel.
    void handle(const SDL_Event& e, int width, int height, float scale);
    /// Called after the frame's events: queues the pointer sample for this frame.
    void end_frame();
    /// Hands over the events gathered since the last poll (InputSource).
    void poll(std::vector<platform::InputEvent>& out) override;
    /// A pointer source for the InterfaceSystem that reads this input's pointer.
    std::unique_ptr<platform::PointerSource> pointer_source();

private:
    void pointer(platform::Vec2 p, bool down, bool changes_button);
    std::vector<platform::InputEvent> events_;
    std::shared_ptr<PointerQueue> pointer_;
    platform::PointerSample state_{{-1, -1}, false, false};
    bool queued_this_frame_ = false;
    SDL_FingerID primary_touch_ = -1;
    bool touch_held_ = false;
};

} // namespace app::window
