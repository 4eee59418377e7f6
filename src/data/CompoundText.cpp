/*
 * Cuts texts into parts on a separator and turns the parts into integers, or wraps a text in
 * brackets or tags. The splitting versions all go through the two-argument gezi_split, and the
 * converting ones parse each part afterwards, so one unreadable part fails the whole call. Nothing
 * is kept between calls.
 */
#include "data/CompoundText.h"

#include "platform/math/MathUtil.h"
#include "platform/math/Parse.h"

namespace data {

std::vector<std::string> gezi_split(std::string_view s) {
    return gezi_split(s, "#");
}

std::vector<std::string> gezi_split(std::string_view s, std::string_view sep) {
    std::vector<std::string> parts;
    // An empty separator is found at every position and would never move start, so it must be
    // caught before the loop.
    if (sep.empty()) {
        parts.emplace_back(s);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        // Text after the last separator forms a part even when empty: "1##2#" gives "1", "", "2"
        // and "".
        std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, at - start));
        start = at + sep.size();
    }
}

// The parts are tested as reals but kept as text, so "0.0" is dropped and "0.50" stays as written.
std::vector<std::string> gezi_split_quling(std::string_view s) {
    std::vector<std::string> kept;
    for (std::string& part : gezi_split(s))
        if (platform::parse_real(part) != 0.0f) kept.push_back(std::move(part));
    return kept;
}

std::vector<std::int32_t> gezi_split_quling(std::string_view s, std::string_view sep) {
    std::vector<std::int32_t> kept;
    for (const std::string& part : gezi_split(s, sep))
        if (std::int32_t v = platform::parse_int32(part); v != 0) kept.push_back(v);
    return kept;
}

std::vector<std::int32_t> gezi_split_int(std::string_view s) {
    return gezi_split_quling(s, "#");
}

std::vector<std::int32_t> gezi_split_weizhi(std::string_view s) {
    std::vector<std::int32_t> values;
    for (const std::string& part : gezi_split(s, "&"))
        values.push_back(platform::parse_int32(part));
    return values;
}

platform::Vec3 beibao_gezi_weizhi(std::string_view s) {
    std::vector<std::int32_t> v = gezi_split_weizhi(s);
    // Extra integer parts are allowed and ignored: "1&2&3&4" gives (1, 2, 3).
    if (v.size() < 3)
        throw platform::ConversionError("\"" + std::string(s) +
                                        "\" holds fewer than three parts joined by \"&\"");
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

std::int32_t lianxu_shuzhi(float x) {
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < 100; ++i) {
        // The sum runs 0, 1, 3, 6: x = 4 passes 3 and stops at 6, giving 3. Zero and negative x
        // give 0.
        sum += i;
        if (x <= static_cast<float>(sum)) return i;
    }
    return sum;
}

// GCC 12 at -O2 and above reports a false -Wrestrict inside std::string when a literal is put
// before a temporary string; the code is correct, so the warning is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string zhongkuohao(std::string_view s) {
    return "[" + std::string(s) + "]";
}

std::string xiaokuohao(std::string_view s) {
    return "(" + std::string(s) + ")";
}
#pragma GCC diagnostic pop

std::string textyanse(std::string_view s) {
    return "<color=\"green\">" + std::string(s) + "</color>";
}

std::string text_gui_fangda(std::string_view s, int k) {
    return "<size=" + std::to_string(k) + "%>" + std::string(s) + "</size>";
}

} // namespace data
