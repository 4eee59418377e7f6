#pragma once
// Ground warnings that show where an attack will land. Each carries a fill progress that the
// game animates from 0 to its target over the warning time (through the tween system or by
// hand); the renderers draw the parts named here from these fields.
// Settled rules: every fill progress reads clamped to 0..1 with NaN and infinities as 0; parts
// are plain object references (a missing part is simply not drawn); lengths and widths below 0
// read as 0.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace platform {

/// What every indicator has: its fill progress, clamped as image fills are (Image::sanitize).
class AreaIndicator : public Component {
public:
    float fill_progress() const { return Image::sanitize(fill_); }
    void set_fill_progress(float f) { fill_ = Image::sanitize(f); }

protected:
    float fill_ = 0;
};

/// A filled circle; `circle` is the part the game scales to the radius.
class CircleIndicator : public AreaIndicator {
    PLATFORM_COMPONENT(CircleIndicator)
public:
    Handle<Object> circle;
    void reflect(Visitor& v) override;
};

/// A filled arc: `angle` is its heading in degrees, `arc` its width in degrees (from the
/// template), and `masked_renderers` the centre parts drawn with the arc mask.
class ArcIndicator : public AreaIndicator {
    PLATFORM_COMPONENT(ArcIndicator)
public:
    float angle = 0;
    float arc = 90;
    std::vector<Handle<Object>> masked_renderers;
    void reflect(Visitor& v) override;
};

/// A straight arrow: heading `angle` (degrees about y), `length`, `width`, with a body and a
/// head part; the game's fill operation lays the parts out.
class LineIndicator : public AreaIndicator {
    PLATFORM_COMPONENT(LineIndicator)
public:
    float angle = 0;
    Handle<Object> body;
    Handle<Object> head;
    void reflect(Visitor& v) override;
    float length() const { return length_ > 0 ? length_ : 0; }
    void set_length(float l) { length_ = l; }
    float width() const { return width_ > 0 ? width_ : 0; }
    void set_width(float w) { width_ = w; }

private:
    float length_ = 1;
    float width_ = 0.5f;
};

/// A fan of line indicators over `arc` degrees. add_lines(n) makes n child lines (copies of
/// `line_template` when set, else plain objects with a LineIndicator) after the existing ones.
class ScatterLineIndicator : public AreaIndicator {
    PLATFORM_COMPONENT(ScatterLineIndicator)
public:
    float arc = 60;
    Handle<Object> line_template;
    std::vector<Handle<LineIndicator>> lines;
    void reflect(Visitor& v) override;
    float length() const { return length_ > 0 ? length_ : 0; }
    void set_length(float l) { length_ = l; }
    float width() const { return width_ > 0 ? width_ : 0; }
    void set_width(float w) { width_ = w; }

    /// Adds n lines (n below 1 adds none).
    void add_lines(int n);
    /// The live lines, in order.
    std::vector<LineIndicator*> line_indicators() const;

private:
    float length_ = 3;
    float width_ = 0.5f;
};

} // namespace platform
