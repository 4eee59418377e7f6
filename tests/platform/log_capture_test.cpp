// The debug log's test capture: lines in order with their levels, filtering by level, and
// nesting (the innermost capture receives the lines, the outer one again once it ends).
#include <gtest/gtest.h>

#include "platform/log/Log.h"

using namespace platform;

TEST(LogCapture, RecordsLinesInOrderFiltersByLevelAndNests) {
    LogCapture outer;
    log("trace");
    log_warning("careful");
    {
        LogCapture inner;
        log_error("broken");
        log_line(LogLevel::Info, "inside");
        EXPECT_EQ(inner.texts(), (std::vector<std::string>{"broken", "inside"}));
        EXPECT_EQ(inner.texts(LogLevel::Error), std::vector<std::string>{"broken"});
        EXPECT_TRUE(inner.contains("roke"));
        EXPECT_FALSE(inner.contains("trace"));
    }
    log_error("after");
    ASSERT_EQ(outer.lines().size(), 3u) << "the inner capture's lines stay there";
    EXPECT_EQ(outer.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.texts(LogLevel::Warning), (std::vector<std::string>{"careful", "after"}));
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
    log("again");
    EXPECT_EQ(outer.texts(), std::vector<std::string>{"again"});
}
