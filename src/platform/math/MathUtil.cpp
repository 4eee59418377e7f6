/*
 * Provides degree trigonometry and the checked real-to-integer conversions. Each conversion first
 * makes the value whole, by rounding or cutting, then checks the range, and only then casts.
 */
#include "platform/math/MathUtil.h"

#include <cmath>
#include <limits>

#include "platform/math/NumberText.h"
#include "platform/math/Quat.h"

namespace platform {
namespace {

// Throws unless `v` (already whole) lies in [lo, hi].
double checked_whole(double v, double lo, double hi, const char* type_name, double original) {
    // NaN passes both comparisons as false, so it needs the isfinite test. The message shows the
    // value as given, before rounding.
    if (!std::isfinite(v) || v < lo || v > hi)
        throw ConversionError("the value " + shortest_text(original) + " does not fit " +
                              type_name);
    return v;
}

} // namespace

float sin_deg(float degrees) {
    return static_cast<float>(
        std::sin(static_cast<double>(degrees) * (3.14159265358979323846 / 180.0)));
}

float cos_deg(float degrees) {
    return static_cast<float>(
        std::cos(static_cast<double>(degrees) * (3.14159265358979323846 / 180.0)));
}

float atan2_deg(float y, float x) {
    return std::atan2(y, x) * kRadToDeg;
}

float mod360(float degrees) {
    // fmod keeps the sign of its input: -725 gives -5, then 355.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

float clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f; // also NaN
    return v < 1.0f ? v : 1.0f;
}

double round_half_even(double v) {
    // Explicit rather than nearbyint, so that a changed floating-point rounding mode cannot
    // change the game's numbers.
    double r = std::round(v); // halves away from zero
    // For 2.5, round gives 3 and the distance is 0.5, so the result is 2 * round(1.25) = 2; for
    // 3.5 it is 2 * round(1.75) = 4.
    if (std::fabs(v - r) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}
float round_half_away(float v) {
    return std::round(v);
}

float round_half_even(float v) {
    return static_cast<float>(round_half_even(static_cast<double>(v)));
}

std::int32_t to_int32(float v) {
    double r = round_half_even(static_cast<double>(v));
    return static_cast<std::int32_t>(
        checked_whole(r, -2147483648.0, 2147483647.0, "a 32-bit integer", v));
}

// The limits apply after rounding: 32767.5 becomes 32768 and throws, while -32768.5 becomes -32768
// and fits.
std::int16_t to_int16(float v) {
    double r = round_half_even(static_cast<double>(v));
    return static_cast<std::int16_t>(checked_whole(r, -32768.0, 32767.0, "a 16-bit integer", v));
}

std::int32_t truncate_to_int32(float v) {
    double r = std::trunc(static_cast<double>(v));
    return static_cast<std::int32_t>(
        checked_whole(r, -2147483648.0, 2147483647.0, "a 32-bit integer", v));
}

std::int64_t truncate_to_int64(double v) {
    double r = std::trunc(v);
    // 2^63 is the first double above the int64 range.
    if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw ConversionError("the value " + shortest_text(v) + " does not fit a 64-bit integer");
    return static_cast<std::int64_t>(r);
}

} // namespace platform
