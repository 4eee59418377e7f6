#pragma once
// The rich-text subset of text labels:
// - <color=NAME>, <color="NAME">, <color=#RRGGBB>, <color=#RRGGBBAA> ... </color>; names are the
//   common web colours (black, blue, brown, cyan, gray, grey, green, lime, magenta, maroon,
//   navy, olive, orange, purple, red, silver, teal, white, yellow), any case;
// - <size=N%> (percent of the current size), <size=+N> / <size=-N> (points more or less),
//   <size=N> (absolute points) ... </size>.
// Tag names are read in any case, closing tags too. Tags nest; a tag left open runs to the end.
// Anything else that looks like a tag (an unknown name, a bad value such as a size too large to
// hold, a closing tag with nothing open) is shown as text, as written.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

/// A stretch of text drawn in one colour and size.
struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    bool operator==(const TextRun&) const = default;
};

/// Splits rich text into runs, starting from the label's own colour and size. Adjacent runs
/// with the same style are merged; empty runs are dropped. The work is linear in the text:
/// `steps`, when given, receives how many characters were looked at (a bound for checks).
std::vector<TextRun> parse_rich_text(std::string_view text, Color base_color, float base_size,
                                     std::size_t* steps = nullptr);
/// The text without its recognised tags.
std::string rich_text_plain(std::string_view text);
/// A colour name or #hex value as the colour tag reads it; false when not recognised.
bool parse_color_value(std::string_view value, Color& out);

} // namespace platform
