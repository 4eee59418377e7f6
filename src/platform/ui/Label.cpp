/*
 * Builds the label's styled runs from its fields on each call and caches nothing, so a direct
 * change to a field shows the next time runs() is called.
 */
#include "platform/ui/Label.h"

namespace platform {

void Label::reflect(Visitor& v) {
    visit(v, "text", text);
    visit(v, "color", color);
    visit(v, "font_size", font_size);
    visit(v, "font", font);
    visit(v, "rich_text", rich_text);
    visit(v, "raycast_target", raycast_target);
}

std::vector<TextRun> Label::runs() const {
    if (!rich_text) {
        // Empty text gives no runs, just as the rich-text path does.
        if (text.empty()) return {};
        return {TextRun{text, color, font_size}};
    }
    return parse_rich_text(text, color, font_size);
}

std::string Label::shown_text() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

} // namespace platform
