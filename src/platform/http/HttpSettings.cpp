/*
 * Turns JSON text into HttpSettings and works out retry delays from them. Loading reads the whole
 * file and passes its text on to the parser, which begins with a default-filled struct and
 * overwrites a member only when the JSON has it. Problems found on the way are thrown, so a caller
 * gets complete settings or none.
 */
#include "platform/http/HttpSettings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw HttpSettingsError(file + ": " + what);
}

double read_number(const json& j, const char* name, double fallback, const std::string& file) {
    // Only an absent member takes the fallback; one written as null is present and fails the
    // number check.
    if (!j.contains(name)) return fallback;
    const json& v = j[name];
    if (!v.is_number()) fail(file, std::string("member \"") + name + "\" must be a number");
    double d = v.get<double>();
    // read_real() and read_count() cap only the top of the range and rely on this check for the
    // bottom.
    if (!std::isfinite(d) || d < 0)
        fail(file, std::string("member \"") + name + "\" must be a finite number >= 0");
    return d;
}

// Numbers beyond the member's type are capped to its largest value.
float read_real(const json& j, const char* name, float fallback, const std::string& file) {
    // The cap is applied while the value is still a double, because narrowing one beyond float's
    // range is undefined. 1e300 becomes FLT_MAX.
    return static_cast<float>(std::min(read_number(j, name, fallback, file), double{FLT_MAX}));
}

long read_count(const json& j, const char* name, long fallback, const std::string& file) {
    double d = read_number(j, name, static_cast<double>(fallback), file);
    constexpr double kTop = 0x1p62; // well inside long, exact as a double
    // Compared before the cast for the same reason; a fraction is dropped, so 1.9 becomes 1.
    return d < kTop ? static_cast<long>(d) : static_cast<long>(kTop);
}

} // namespace

float RetryPolicy::delay_for(int attempt) const {
    if (!enabled) return -1.0f;
    // Without this, a zero first delay times a power that overflowed to infinity would be NaN, and
    // the cap below would turn it into the longest delay.
    if (!(first_delay_seconds > 0)) return 0.0f;
    // One power, not a loop per attempt: the cost stays flat however long the retries go on.
    double d = first_delay_seconds * std::pow(static_cast<double>(factor), std::max(attempt, 0));
    // With the defaults, attempt 3 gives 0.2 × 8 = 1.6 s, and attempt 9 gives 0.2 × 512 = 102.4 s,
    // cut to 60.
    if (!(d < max_delay_seconds)) d = max_delay_seconds; // also catches an overflow to infinity
    return static_cast<float>(d);
}

HttpSettings parse_http_settings(std::string_view json_text, const std::string& file_name) {
    // The last argument turns parse exceptions off: bad text comes back as a discarded value and
    // is reported as an HttpSettingsError instead.
    json j = json::parse(json_text.begin(), json_text.end(), nullptr, false);
    if (j.is_discarded()) fail(file_name, "not valid JSON");
    if (!j.is_object()) fail(file_name, "the settings must be a JSON object");
    HttpSettings s;
    s.timeout_seconds = read_real(j, "timeout_seconds", s.timeout_seconds, file_name);
    s.connect_timeout_seconds =
        read_real(j, "connect_timeout_seconds", s.connect_timeout_seconds, file_name);
    s.max_body_bytes = read_count(j, "max_body_bytes", s.max_body_bytes, file_name);
    if (j.contains("retry")) {
        const json& r = j["retry"];
        if (!r.is_object()) fail(file_name, "member \"retry\" must be an object");
        if (r.contains("enabled")) {
            if (!r["enabled"].is_boolean())
                fail(file_name, "member \"retry.enabled\" must be true or false");
            s.retry.enabled = r["enabled"].get<bool>();
        }
        s.retry.first_delay_seconds =
            read_real(r, "first_delay_seconds", s.retry.first_delay_seconds, file_name);
        s.retry.factor = read_real(r, "factor", s.retry.factor, file_name);
        s.retry.max_delay_seconds =
            read_real(r, "max_delay_seconds", s.retry.max_delay_seconds, file_name);
    }
    return s;
}

HttpSettings load_http_settings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HttpSettingsError(path + ": cannot open the settings file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse_http_settings(text.str(), path);
}

} // namespace platform
