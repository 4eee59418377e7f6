#pragma once
// Numbers as text, the same on every machine whatever the system locale (the decimal point is
// always "." and thousands are always grouped with ","). Decisions:
// - shortest_text: the shortest text that reads back to the same value (std::to_chars):
//   2 gives "2", 0.5 gives "0.5", 1e-5f gives "1e-05", 1e20f gives "1e+20".
// - general7_text: the general form with up to 7 significant digits and no trailing zeros;
//   fixed notation for exponents -5 < e < 7, otherwise exponent form written with a capital
//   "E", a sign and at least two digits: 1e-5 gives "1E-05", 12345678 gives "1.234568E+07".
// - fixed_text (the "F2" and "F0" forms) and grouped_text (the "N0" form) round the exact
//   binary value, halves away from zero (0.125 gives "0.13", 2.5 gives "3", -2.5 gives "-3").
//   A result that shows as zero carries no minus sign ("-0.001" in F2 gives "0.00").
// - Not-a-number and the infinities are written "NaN", "Infinity" and "-Infinity" by all forms.
// - vector_text: "(x, y)" and "(x, y, z)" with each component in shortest form; distinct
//   vectors give distinct texts.

#include <cstdint>
#include <string>

#include "platform/math/Vec.h"

namespace platform {

/// Shortest round-trip text of a float32 (2 -> "2", 0.5 -> "0.5").
std::string shortest_text(float v);
/// Shortest round-trip text of a double.
std::string shortest_text(double v);
/// General form, up to 7 significant digits, no trailing zeros (1e-5 -> "1E-05").
std::string general7_text(double v);
/// Fixed form with `decimals` digits after the point ("F2" is decimals = 2, "F0" is 0).
std::string fixed_text(double v, int decimals);
/// Whole number with thousands grouped by commas ("N0": 1234.5 -> "1,235").
std::string grouped_text(double v);
/// "(x, y)" with shortest components.
std::string vector_text(Vec2 v);
/// "(x, y, z)" with shortest components.
std::string vector_text(Vec3 v);

} // namespace platform
