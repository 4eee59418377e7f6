/*
 * Routes each line, stamped with the current colour, to the active capture or else to the sink.
 */
#include "platform/log/DebugDraw.h"

namespace platform {
namespace {
Color g_color = Color::white();
DebugLineSink g_sink;
DebugDrawCapture* g_capture = nullptr;
} // namespace

void set_debug_color(Color c) {
    g_color = c;
}
Color debug_color() {
    return g_color;
}

void draw_debug_line(Vec3 from, Vec3 to) {
    DebugLine line{from, to, g_color};
    if (g_capture) {
        g_capture->lines_.push_back(line);
        return;
    }
    if (g_sink) g_sink(line);
}

void set_debug_line_sink(DebugLineSink sink) {
    g_sink = std::move(sink);
}

// Each capture remembers the one it replaces, so captures must be destroyed in reverse order of
// creation.
DebugDrawCapture::DebugDrawCapture() : previous_(g_capture) {
    g_capture = this;
}
DebugDrawCapture::~DebugDrawCapture() {
    g_capture = previous_;
}

} // namespace platform
