#pragma once
// Scalar helpers shared by every game folder: trigonometry in degrees, angle wrapping, and the
// two ways the game turns a real into an integer.
// - Conversion (to_int32, to_int16) rounds to the nearest integer with halves to the even
//   neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2) and throws ConversionError when the
//   rounded value does not fit the type or the real is NaN or infinite.
// - A cast (truncate_to_int32, truncate_to_int64) cuts toward zero (-2.7 gives -2) and throws
//   ConversionError in the same out-of-range cases. Neither is ever undefined behaviour.
// - round_half_even keeps the result a real; it is also what the conversions use.
// - round_half_away rounds halves away from zero (0.5 gives 1, -2.5 gives -3): the rounding
//   of progress percentages in log lines ("Scanning... - 50%"), where a reader expects it.
// - mod360 wraps into [0, 360): a tiny negative input whose wrap rounds up to 360 gives 0.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

/// A real or a text that cannot become the number type asked for (see also ParseError).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& what) : std::runtime_error(what) {}
};

/// Sine of an angle in degrees.
float sin_deg(float degrees);
/// Cosine of an angle in degrees.
float cos_deg(float degrees);
/// atan2(y, x) in degrees, in (-180, 180].
float atan2_deg(float y, float x);
/// The angle wrapped into [0, 360).
float mod360(float degrees);
/// v clamped to [0, 1]; NaN gives 0.
float clamp01(float v);
/// Nearest whole real, halves to the even neighbour (NaN and infinities pass through).
float round_half_even(float v);
double round_half_even(double v);
/// Nearest whole real, halves away from zero (NaN and infinities pass through).
float round_half_away(float v);

/// Nearest int32, halves to even; ConversionError when NaN, infinite or out of range.
std::int32_t to_int32(float v);
/// Nearest int16, halves to even; ConversionError when NaN, infinite or out of range.
std::int16_t to_int16(float v);
/// Cut toward zero to int32; ConversionError when NaN, infinite or out of range.
std::int32_t truncate_to_int32(float v);
/// Cut toward zero to int64 (damage totals); ConversionError when NaN, infinite or out of range.
std::int64_t truncate_to_int64(double v);

} // namespace platform
