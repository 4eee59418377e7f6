#pragma once
// Debug drawing: world-space line segments in a chosen colour, for the "while selected"
// outlines of builders and generators. Lines go to one process-wide sink (main thread only):
// the dev viewer installs one that draws them with SDL2 lines; tests install a
// DebugDrawCapture to read them back. With no sink, drawing does nothing.
// The colour is state, as in the usual gizmo interfaces: set_debug_color applies to every
// later line until it is set again; it starts white and is kept across sinks.

#include <functional>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

/// One drawn segment.
struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
    bool operator==(const DebugLine&) const = default;
};

/// Sets the RGBA colour of the following lines.
void set_debug_color(Color c);
/// The current debug colour.
Color debug_color();
/// Draws a world-space segment in the current colour.
void draw_debug_line(Vec3 from, Vec3 to);

/// Receives drawn lines (the dev viewer's overlay).
using DebugLineSink = std::function<void(const DebugLine&)>;
/// Installs the sink for lines (an empty function removes it).
void set_debug_line_sink(DebugLineSink sink);

/// While alive, every drawn line is recorded here instead of going to the sink. Captures nest:
/// the innermost one receives the lines.
class DebugDrawCapture {
public:
    DebugDrawCapture();
    ~DebugDrawCapture();
    DebugDrawCapture(const DebugDrawCapture&) = delete;
    DebugDrawCapture& operator=(const DebugDrawCapture&) = delete;

    /// The lines recorded so far, in drawing order.
    const std::vector<DebugLine>& lines() const { return lines_; }
    /// Forgets the recorded lines.
    void clear() { lines_.clear(); }

private:
    friend void draw_debug_line(Vec3, Vec3);
    std::vector<DebugLine> lines_;
    DebugDrawCapture* previous_;
};

} // namespace platform
