#pragma once
// A text label. The text is UTF-8 and may carry the rich-text tags of RichText.h (when
// rich_text is on). Labels are not pointer targets unless raycast_target is set, so a button's
// caption never takes the button's clicks. An empty font means the default interface font
// (DejaVu Sans); the window falls back glyph by glyph through its configured font list for
// scripts the font lacks.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RichText.h"

namespace platform {

/// A text widget.
class Label : public Component, public PointerTarget {
    PLATFORM_COMPONENT(Label)
public:
    std::string text;
    Color color = Color::black();
    float font_size = 32;
    AssetRef font;
    bool rich_text = true;
    bool raycast_target = false;

    void reflect(Visitor& v) override;
    bool takes_pointer_hits() const override { return raycast_target; }

    void set_text(std::string t) { text = std::move(t); }
    /// The runs to draw (one run of the whole text when rich_text is off).
    std::vector<TextRun> runs() const;
    /// The text as shown, without its tags.
    std::string shown_text() const;
};

} // namespace platform
