#pragma once
// Numbers read from text (designer cells, compound values, arguments), the same whatever the
// system locale. Decisions:
// - Leading and trailing ASCII white space (spaces, tabs, CR, LF) is ignored; anything else
//   must be the number. Text that is empty or only white space fails with kind Empty.
// - Integers: an optional "+" or "-" then decimal digits. "0.5", "1e3", "0x10", "12a" and "1,5"
//   fail with kind Junk: a real is never silently rounded where an integer is asked for.
//   A value outside the type's range fails with kind OutOfRange.
// - Reals (float32): an optional sign, digits with an optional "." part and an optional
//   exponent ("1.5", ".5", "-2e-3"). "inf", "nan" and hexadecimal forms are Junk. A magnitude
//   above the float32 range is OutOfRange; one below the smallest float32 reads as zero
//   (or the nearest denormal), as ordinary decimal reading does.
// The throwing forms raise ParseError; the try_ forms return no value instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/MathUtil.h"

namespace platform {

/// Why a text is not a number of the asked type.
enum class ParseErrorKind { Empty, Junk, OutOfRange };

/// A text that is not a number of the asked type. Callers that know the file, row and column
/// catch it and raise their own error naming them.
class ParseError : public ConversionError {
public:
    ParseError(ParseErrorKind kind, std::string_view text, const char* type_name);
    ParseErrorKind kind() const { return kind_; }
    /// The text that failed, as given.
    const std::string& text() const { return text_; }

private:
    ParseErrorKind kind_;
    std::string text_;
};

/// Decimal int32; ParseError on bad input.
std::int32_t parse_int32(std::string_view text);
/// Decimal int16; ParseError on bad input.
std::int16_t parse_int16(std::string_view text);
/// Decimal float32; ParseError on bad input.
float parse_real(std::string_view text);

/// As parse_int32, without throwing.
std::optional<std::int32_t> try_parse_int32(std::string_view text);
/// As parse_int16, without throwing.
std::optional<std::int16_t> try_parse_int16(std::string_view text);
/// As parse_real, without throwing.
std::optional<float> try_parse_real(std::string_view text);

} // namespace platform
