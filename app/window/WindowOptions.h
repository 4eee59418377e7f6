#pragma once
// The window's own command-line options. They are taken out of the argument list before the
// program's common options are read, so the headless run never sees them:
//   --screenshot FILE   write the frame after --frames N frames as a PNG, then exit
//   --script FILE       feed the input events of FILE (see InputScript.h) on their frames
//   --size WxH          the window's starting size in pixels (default 960x540)

#include <string>
#include <vector>

namespace app::window {

/// What the window options ask for.
struct WindowOptions {
    std::string screenshot; // "" : no screenshot
    std::string script;     // "" : no input script
    int width = 960;
    int height = 540;
    bool frames_given = false; // --frames was on the command line (the window then stops there)
    bool scene_given = false;  // --scene was on the command line
    /// True when an option that only a window can carry out was given.
    bool asks_for_window() const { return !screenshot.empty() || !script.empty(); }
};

/// The window options' lines for --help.
std::string window_usage();

/// Removes the window options from `args` into `out`, and notes whether --frames and --scene
/// are present (they stay in `args`). Returns false with `error` set for a bad value.
bool take_window_options(std::vector<std::string>& args, WindowOptions& out, std::string& error);

} // namespace app::window
