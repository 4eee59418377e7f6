/*
 * Formats cells as text in fixed buffers that fit the longest values: "(-2147483648, -2147483648)"
 * takes 26 characters plus the terminator.
 */
#include "platform/tilemap/Cell.h"

#include <cstdio>

namespace platform {

std::string to_string(Cell c) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "(%d, %d)", c.x, c.y);
    return std::string(buf, std::size_t(n));
}

std::string to_string(Cell3 c) {
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "(%d, %d, %d)", c.x, c.y, c.z);
    return std::string(buf, std::size_t(n));
}

} // namespace platform
