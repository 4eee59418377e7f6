#include "platform/math/NumberText.h"

#include <charconv>
#include <cmath>

namespace platform {
namespace {

// Text of a non-finite value, or empty for a finite one.
std::string special_text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return {};
}

template <class F>
std::string shortest(F v) {
    if (!std::isfinite(v)) return special_text(static_cast<double>(v));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Adds one unit to the last digit of a digit string, carrying; may grow it by one digit.
void increment_digits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

bool all_zero(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

} // namespace

std::string shortest_text(float v) {
    return shortest(v);
}
std::string shortest_text(double v) {
    return shortest(v);
}

std::string general7_text(double v) {
    if (!std::isfinite(v)) return special_text(v);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    std::string s(buf, res.ptr);
    auto e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

std::string fixed_text(double v, int decimals) {
    if (!std::isfinite(v)) return special_text(v);
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    // The exact decimal expansion of a double has at most 1074 fractional digits and 309
    // integer digits, so this text is exact; it is then rounded here, halves away from zero.
    static thread_local char buf[1500];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 1080);
    std::string exact(buf, res.ptr);
    auto point = exact.find('.');
    std::string digits =
        exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') increment_digits(digits);
    std::size_t int_len = digits.size() - static_cast<std::size_t>(decimals);
    std::string out = (v < 0 && !all_zero(digits)) ? "-" : "";
    out += digits.substr(0, int_len);
    if (decimals > 0) {
        out += '.';
        out += digits.substr(int_len);
    }
    return out;
}

std::string grouped_text(double v) {
    std::string plain = fixed_text(v, 0);
    if (!std::isfinite(v)) return plain;
    std::size_t start = plain[0] == '-' ? 1 : 0;
    std::string out = plain.substr(0, start);
    std::size_t n = plain.size() - start;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += plain[start + i];
    }
    return out;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string in release builds.
std::string vector_text(Vec2 v) {
    std::string out = "(";
    out += shortest_text(v.x);
    out += ", ";
    out += shortest_text(v.y);
    out += ')';
    return out;
}

std::string vector_text(Vec3 v) {
    std::string out = "(";
    out += shortest_text(v.x);
    out += ", ";
    out += shortest_text(v.y);
    out += ", ";
    out += shortest_text(v.z);
    out += ')';
    return out;
}

} // namespace platform
