/*
 * Collects keys and clicks as steps and writes them as script lines in the order they were
 * recorded, without sorting.
 */
#include "platform/input/InputRecord.h"

#include <cmath>

namespace platform {

void InputRecord::key(std::int64_t frame, bool down, const char* name) {
    // The key's name becomes part of the step text, giving lines such as "12 key down Right"; the
    // point stays unused.
    steps_.push_back({frame, std::string(down ? "key down " : "key up ") + name, {}});
}

void InputRecord::click(std::int64_t frame, Vec2 at) {
    steps_.push_back({frame, "move", at});
    steps_.push_back({frame + 1, "click", at});
}

std::string InputRecord::window_script(const std::string& title, float window_per_screen,
                                       float height) const {
    std::string out = "# " + title + "\n";
    for (const Step& s : steps_) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + std::string.
        out += std::to_string(s.frame);
        out += ' ';
        out += s.what;
        if (s.what == "move" || s.what == "click") {
            out += ' ';
            out += std::to_string(std::lround(s.at.x * window_per_screen));
            out += ' ';
            // The flip comes before the scaling: y 100 on a screen 600 high at scale 2 gives (600
            // - 100) × 2 = 1000.
            out += std::to_string(std::lround((height - s.at.y) * window_per_screen));
        }
        out += '\n';
    }
    return out;
}

} // namespace platform
