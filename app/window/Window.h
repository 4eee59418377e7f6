#pragma once
// The game window: runs a loaded world at 1/60 s a frame, exactly as the headless loop does,
// while it feeds the window's input to the engine, draws each frame (world, then interface)
// and plays the sounds. The engine sees a screen 1080 pixels high whose width follows the
// window's shape, whatever the window's real size: the window scales that screen to fit, so the
// interface grows and shrinks with the window and pointer positions stay in the engine's pixels.
// A resolution the game sets through the camera system resizes the window.

#include <cstdint>
#include <optional>
#include <string>

#include "window/WindowOptions.h"

namespace platform {
class World;
}

namespace app::window {

/// The scene the window shows when no --scene is given.
inline constexpr const char* kWindowScene = "window_demo";
/// The engine's screen height in the window.
inline constexpr int kScreenHeight = 1080;

/// True when a display is present: DISPLAY or WAYLAND_DISPLAY is set and SDL's video starts
/// with a driver that shows something. A display that is set but cannot be used is told on
/// standard error.
bool display_available();

/// How the window run ended.
struct WindowRun {
    bool opened = false;     // false: no window could be made (the caller runs headless)
    std::int64_t frames = 0; // frames stepped
    int status = 0;          // exit status: 0, or 1 when the script or screenshot failed
};

/// Runs `world` in a window until it is closed, the scene quits, or `max_frames` frames have
/// run (when given). With a screenshot asked for, writes the frame after `max_frames` (or 1)
/// frames and stops there.
WindowRun run_window(platform::World& world, const WindowOptions& options,
                     const std::string& content_dir, std::optional<std::int64_t> max_frames);

} // namespace app::window
