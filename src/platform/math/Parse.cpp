#include "platform/math/Parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

std::string describe(ParseErrorKind kind, std::string_view text, const char* type_name) {
    std::string quoted = "\""; // appended: GCC 12 warns falsely on "literal" + std::string
    quoted += text;
    quoted += '"';
    switch (kind) {
    case ParseErrorKind::Empty:
        return std::string("empty text where ") + type_name + " is required";
    case ParseErrorKind::Junk:
        return quoted + " is not " + type_name;
    default:
        return quoted + " is outside the range of " + type_name;
    }
}

// Outcome of one parse: a value or the reason there is none.
template <class T>
struct Parsed {
    T value{};
    std::optional<ParseErrorKind> error;
};

template <class T>
Parsed<T> parse_integer(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return {{}, ParseErrorKind::Empty};
    bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
    if (s.empty()) return {{}, ParseErrorKind::Junk};
    for (char c : s)
        if (!is_digit(c)) return {{}, ParseErrorKind::Junk};
    // Accumulate in 64 bits with an early stop, so any number of digits is safe.
    std::int64_t magnitude = 0;
    for (char c : s) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 4294967296LL) return {{}, ParseErrorKind::OutOfRange};
    }
    std::int64_t v = negative ? -magnitude : magnitude;
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return {{}, ParseErrorKind::OutOfRange};
    return {static_cast<T>(v), std::nullopt};
}

// True when s is [digits][.digits][(e|E)[sign]digits] with at least one mantissa digit.
bool is_decimal_real(std::string_view s) {
    std::size_t i = 0, n = s.size(), mantissa = 0;
    while (i < n && is_digit(s[i])) ++i, ++mantissa;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && is_digit(s[i])) ++i, ++mantissa;
    }
    if (mantissa == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(s[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == n;
}

// For a text out of the float32 range (already checked by is_decimal_real): true when its
// magnitude lies below 1 (it underflows) rather than above (it overflows). Read from the
// digits themselves, so any number of digits and any exponent decide it rightly.
bool is_tiny(std::string_view s) {
    std::size_t i = 0, whole_digits = 0, first_nonzero = std::string_view::npos, digit = 0;
    for (; i < s.size() && is_digit(s[i]); ++i, ++digit, ++whole_digits)
        if (s[i] != '0' && first_nonzero == std::string_view::npos) first_nonzero = digit;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && is_digit(s[i]); ++i, ++digit)
            if (s[i] != '0' && first_nonzero == std::string_view::npos) first_nonzero = digit;
    if (first_nonzero == std::string_view::npos) return true; // only zeros: the value is 0
    long long exponent = 0;
    if (i < s.size()) { // the exponent: (e|E)[sign]digits, saturated far beyond any text length
        ++i;
        bool negative = s[i] == '-';
        if (s[i] == '+' || s[i] == '-') ++i;
        for (; i < s.size(); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000000000LL);
        if (negative) exponent = -exponent;
    }
    // The first non-zero digit stands for 10^(whole_digits - first_nonzero - 1) before the
    // exponent; below 10^0 the whole value is below 1.
    long long magnitude =
        static_cast<long long>(whole_digits) - static_cast<long long>(first_nonzero) - 1 + exponent;
    return magnitude < 0;
}

Parsed<float> parse_float(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return {{}, ParseErrorKind::Empty};
    bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
    if (!is_decimal_real(s)) return {{}, ParseErrorKind::Junk};
    float f = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), f);
    if (res.ec == std::errc::result_out_of_range) {
        if (!is_tiny(s)) return {{}, ParseErrorKind::OutOfRange};
        f = 0;
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return {{}, ParseErrorKind::Junk};
    }
    if (std::isinf(f)) return {{}, ParseErrorKind::OutOfRange};
    return {negative ? -f : f, std::nullopt};
}

template <class T>
T or_throw(const Parsed<T>& p, std::string_view text, const char* type_name) {
    if (p.error) throw ParseError(*p.error, text, type_name);
    return p.value;
}

template <class T>
std::optional<T> or_none(const Parsed<T>& p) {
    if (p.error) return std::nullopt;
    return p.value;
}

} // namespace

ParseError::ParseError(ParseErrorKind kind, std::string_view text, const char* type_name)
    : ConversionError(describe(kind, text, type_name)), kind_(kind), text_(text) {}

std::int32_t parse_int32(std::string_view t) {
    return or_throw(parse_integer<std::int32_t>(t), t, "a 32-bit integer");
}
std::int16_t parse_int16(std::string_view t) {
    return or_throw(parse_integer<std::int16_t>(t), t, "a 16-bit integer");
}
float parse_real(std::string_view t) {
    return or_throw(parse_float(t), t, "a real number");
}

std::optional<std::int32_t> try_parse_int32(std::string_view t) {
    return or_none(parse_integer<std::int32_t>(t));
}
std::optional<std::int16_t> try_parse_int16(std::string_view t) {
    return or_none(parse_integer<std::int16_t>(t));
}
std::optional<float> try_parse_real(std::string_view t) {
    return or_none(parse_float(t));
}

} // namespace platform
