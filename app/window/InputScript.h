#pragma once
// A script of window input for tests and demos, one step a line:
//   FRAME click X Y          press the left button at window pixel (X, Y), release a frame later
//   FRAME press X Y | FRAME release X Y | FRAME move X Y
//   FRAME key down NAME | FRAME key up NAME     (NAME as platform::key_from_name: A..Z, 0..9, Up, Space...)
//   FRAME touch down ID X Y | FRAME touch move ID X Y | FRAME touch up ID X Y
//   FRAME resize W H         resize the window
//   FRAME quit               close the window
// FRAME counts frames from 0 (the first frame stepped); X and Y are window pixels from the
// top-left corner, as in a screenshot. Blank lines and lines starting with # are skipped.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app::window {

/// One scripted input step.
struct ScriptStep {
    enum class Kind {
        Press,
        Release,
        Move,
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        Resize,
        Quit
    };
    std::int64_t frame = 0;
    Kind kind = Kind::Move;
    float x = 0, y = 0; // window pixels (W and H for a resize)
    int touch_id = 0;
    std::string key; // key name for key steps
};

/// A script that cannot be read: names the file and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses a script; `file` names it in errors. Steps come out sorted by frame (stable).
std::vector<ScriptStep> parse_input_script(std::string_view text, const std::string& file);

/// Reads and parses a script file. Throws ScriptError.
std::vector<ScriptStep> load_input_script(const std::string& path);

} // namespace app::window
