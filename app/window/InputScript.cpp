/*
 * Turns script text into a list of input steps ordered by frame. The loader reads the whole file
 * and passes its text to the parser, which splits each line into words and has read_step check
 * them and fill in one step. An error text from read_step stops the parse with a ScriptError, so a
 * script is taken whole or not at all. A click line yields two steps on different frames, which is
 * one reason the list is sorted at the end.
 */
#include "window/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/input/InputState.h"

namespace app::window {
namespace {

// Splits at runs of whitespace, which include a carriage return at the line's end. A blank line
// gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The number must take up the whole text: "12" passes, while "12px", an empty text and a value too
// large for T fail.
template <class T>
bool number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads one line's words into a step; returns an error text or "".
std::string read_step(const std::vector<std::string>& w, ScriptStep& s) {
    using K = ScriptStep::Kind;
    // w[0] exists because the parser skips blank lines before calling this.
    if (!number(w[0], s.frame) || s.frame < 0) return "the frame must be a whole number 0 or more";
    if (w.size() < 2) return "a step is missing after the frame";
    const std::string& verb = w[1];
    // The exact size test also refuses extra words. In "10 press 5 6" the point starts at word 2
    // of 4, so a fifth word is an error.
    auto point = [&](std::size_t at) {
        return w.size() == at + 2 && number(w[at], s.x) && number(w[at + 1], s.y);
    };
    if (verb == "click" || verb == "press" || verb == "release" || verb == "move") {
        // A click is read as a press here; parse_input_script adds its release.
        s.kind = verb == "release" ? K::Release : verb == "move" ? K::Move : K::Press;
        if (!point(2)) return "'" + verb + "' needs X Y";
        return "";
    }
    if (verb == "key") {
        if (w.size() != 4 || (w[2] != "down" && w[2] != "up"))
            return "'key' needs down or up and a key name";
        if (platform::key_from_name(w[3]) == platform::Key::Count)
            return "unknown key '" + w[3] + "'";
        s.kind = w[2] == "down" ? K::KeyDown : K::KeyUp;
        s.key = w[3];
        return "";
    }
    if (verb == "touch") {
        if (w.size() != 6 || !number(w[3], s.touch_id))
            return "'touch' needs down, move or up, an id and X Y";
        if (w[2] == "down")
            s.kind = K::TouchDown;
        else if (w[2] == "move")
            s.kind = K::TouchMove;
        else if (w[2] == "up")
            s.kind = K::TouchUp;
        else
            return "'touch' needs down, move or up";
        if (!point(4)) return "'touch' needs X Y";
        return "";
    }
    if (verb == "resize") {
        s.kind = K::Resize;
        // point must run first, since it fills the x and y that the size tests read.
        if (!point(2) || s.x < 64 || s.y < 64) return "'resize' needs W H of 64 pixels or more";
        return "";
    }
    if (verb == "quit" && w.size() == 2) {
        s.kind = K::Quit;
        return "";
    }
    return "unknown step '" + verb + "'";
}

} // namespace

std::vector<ScriptStep> parse_input_script(std::string_view text, const std::string& file) {
    std::vector<ScriptStep> steps;
    std::istringstream in{std::string(text)};
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        ScriptStep s;
        std::string error = read_step(w, s);
        if (!error.empty()) throw ScriptError(file + ":" + std::to_string(line_no) + ": " + error);
        steps.push_back(s);
        // steps already holds a copy of the press, so s can be changed and added again. "10 click
        // 5 6" gives a press on frame 10 and a release on frame 11 at the same point.
        if (w[1] == "click") { // the release, one frame later
            s.kind = ScriptStep::Kind::Release;
            ++s.frame;
            steps.push_back(s);
        }
    }
    // Lines may be in any frame order, and a click's release may belong after steps from later
    // lines. The stable sort keeps script order within a frame.
    std::stable_sort(steps.begin(), steps.end(),
                     [](auto& a, auto& b) { return a.frame < b.frame; });
    return steps;
}

std::vector<ScriptStep> load_input_script(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot open the input script");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse_input_script(buffer.str(), path);
}

} // namespace app::window
