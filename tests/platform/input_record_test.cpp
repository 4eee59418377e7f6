// A bot's input record written as a window input script: frames kept, a click as a move and a
// press on the next frame, screen points scaled to the window and turned top-down.
#include <gtest/gtest.h>

#include "platform/input/InputRecord.h"

namespace {

TEST(InputRecord, WritesKeysAndClicksAsWindowScriptSteps) {
    platform::InputRecord r;
    EXPECT_EQ(r.window_script("Nothing given.", 0.5f, 1080), "# Nothing given.\n");
    r.key(0, true, "Right");
    r.click(5, {345, 1000});
    r.key(40, false, "Right");
    EXPECT_EQ(r.window_script("A bot's input.", 0.5f, 1080), "# A bot's input.\n"
                                                             "0 key down Right\n"
                                                             "5 move 173 40\n"
                                                             "6 click 173 40\n"
                                                             "40 key up Right\n");
}

} // namespace
