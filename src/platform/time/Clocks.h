#pragma once
// Process clocks outside the world's game clock: a monotonic clock for time limits (immune to
// wall-clock changes), and the wall clock as Unix milliseconds.

#include <cstdint>

namespace platform {

/// Milliseconds of a monotonic clock with an arbitrary origin.
std::int64_t monotonic_ms();
/// Seconds of the same monotonic clock, as a double.
double monotonic_seconds();
/// Milliseconds since 1970-01-01 00:00 UTC by the wall clock.
std::int64_t unix_ms();

} // namespace platform
