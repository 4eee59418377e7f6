/*
 * Reads the standard steady and system clocks and converts the time since their epochs; the
 * millisecond casts drop any fraction of a millisecond.
 */
#include "platform/time/Clocks.h"

#include <chrono>

namespace platform {

std::int64_t monotonic_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t unix_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace platform
