#pragma once
// Settings of the HTTP client and of the code that repeats fetches. No web address is built
// into the program: the addresses the game fetches live in one place, the game settings'
// `web_addresses` (settings/Settings.h), and an empty list simply means nothing is fetched.
//
// Settings file (JSON, every member optional; unknown members are ignored):
//   { "timeout_seconds": 10, "connect_timeout_seconds": 5, "max_body_bytes": 1048576,
//     "retry": { "enabled": false, "first_delay_seconds": 0.2, "factor": 2,
//                "max_delay_seconds": 60 } }
// A malformed file or a member of the wrong type is an HttpSettingsError naming the file and
// the member; the settings then keep their defaults. Numbers too large for a member are capped.
// The client rounds timeouts up to whole milliseconds, at least 1 ms: no value switches a
// limit off.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Back-off for code that repeats a failed fetch. Off by default (tests and CI never retry).
struct RetryPolicy {
    bool enabled = false;
    float first_delay_seconds = 0.2f;
    float factor = 2.0f;
    float max_delay_seconds = 60.0f;

    /// Delay before retry number `attempt` (0 for the first retry): first × factor^attempt,
    /// capped at max_delay_seconds. Negative when retries are off (do not retry).
    float delay_for(int attempt) const;
};

/// Client limits and the retry back-off.
struct HttpSettings {
    float timeout_seconds = 10.0f;        // whole transfer
    float connect_timeout_seconds = 5.0f; // connection set-up
    long max_body_bytes = 1L << 20;       // larger answers fail with TooLarge
    RetryPolicy retry;
};

/// A settings file that could not be read; what() names the file and the member.
class HttpSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses settings from JSON text; `file_name` is used in errors. Throws HttpSettingsError.
HttpSettings parse_http_settings(std::string_view json_text, const std::string& file_name);
/// Reads and parses a settings file. Throws HttpSettingsError (also when it cannot be opened).
HttpSettings load_http_settings(const std::string& path);

} // namespace platform
