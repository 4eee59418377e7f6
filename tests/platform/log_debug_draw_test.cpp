// Debug-line capture: colour state, drawing order, nesting and the viewer sink.
#include <gtest/gtest.h>

#include "platform/log/DebugDraw.h"

using namespace platform;

TEST(DebugDraw, CaptureRecordsSegmentsWithTheCurrentColour) {
    DebugDrawCapture capture;
    set_debug_color(Color{1, 0, 0, 0.5f});
    draw_debug_line({0, 0, 0}, {1, 0, 0});
    draw_debug_line({1, 0, 0}, {1, 1, 0});
    // The colour is copied into each line as it is drawn. Changing it here leaves the two earlier
    // segments red.
    set_debug_color(Color{0, 1, 0, 1});
    draw_debug_line({1, 1, 0}, {0, 0, 2});
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0], (DebugLine{{0, 0, 0}, {1, 0, 0}, Color{1, 0, 0, 0.5f}}));
    EXPECT_EQ(capture.lines()[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(capture.lines()[2], (DebugLine{{1, 1, 0}, {0, 0, 2}, Color{0, 1, 0, 1}}));
    EXPECT_EQ(debug_color(), (Color{0, 1, 0, 1}));
    // The current colour outlives the capture, so it is put back for whatever draws next in this
    // process.
    set_debug_color(Color::white());
}

TEST(DebugDraw, NestedCapturesAndTheSink) {
    std::vector<DebugLine> viewer;
    set_debug_line_sink([&](const DebugLine& l) { viewer.push_back(l); });
    draw_debug_line({0, 0, 0}, {0, 0, 1});
    {
        DebugDrawCapture outer;
        {
            DebugDrawCapture inner;
            draw_debug_line({0, 0, 0}, {0, 2, 0});
            EXPECT_EQ(inner.lines().size(), 1u);
        }
        // The inner capture has ended, so lines go to the outer one again; it never sees the inner
        // line.
        draw_debug_line({0, 0, 0}, {3, 0, 0});
        ASSERT_EQ(outer.lines().size(), 1u);
        EXPECT_EQ(outer.lines()[0].to, (Vec3{3, 0, 0}));
    }
    EXPECT_EQ(viewer.size(), 1u) << "captured lines do not reach the viewer";
    // The sink refers to the local viewer and has to be removed before this function returns.
    // Drawing without a sink is allowed.
    set_debug_line_sink({});
    draw_debug_line({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(viewer.size(), 1u);
}
