#pragma once
// The input a bot gave through the input layer, kept step by step so that a window can replay
// it: the record writes the window's input script (app/window/InputScript.h), one step a line.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

/// A bot's given input, in frame order.
class InputRecord {
public:
    /// Key `name` ("Right", "Up", ...) pressed (`down`) or released on `frame`.
    void key(std::int64_t frame, bool down, const char* name);
    /// The pointer moved to the screen point `at` on `frame` and clicked there on the next frame.
    void click(std::int64_t frame, Vec2 at);
    /// The steps as a window input script after the comment line `title`, for a window of
    /// `window_per_screen` window pixels per screen pixel and the screen's `height` (window
    /// points count from the top-left corner, screen points from the bottom-left).
    std::string window_script(const std::string& title, float window_per_screen,
                              float height) const;

private:
    struct Step {
        std::int64_t frame;
        std::string what;
        Vec2 at;
    };
    std::vector<Step> steps_;
};

} // namespace platform
