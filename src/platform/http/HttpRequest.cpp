/*
 * Holds what every request shares whatever carries the transfer: the wording of errors, the header
 * list and the final verdict. Headers are trimmed once on entry, so a lookup need only allow for
 * case. The verdict in finish() reads status_ and url_, so both must be set before it is called.
 */
#include "platform/http/HttpRequest.h"

#include <cctype>

namespace platform {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative values, which a plain
    // char above 127 may hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string trimmed(std::string s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    // " a b \r\n" gives "a b"; an all-blank string leaves b equal to e and gives an empty one.
    return s.substr(b, e - b);
}

} // namespace

const char* http_error_name(HttpError e) {
    switch (e) {
    case HttpError::None:
        return "none";
    case HttpError::Refused:
        return "refused";
    case HttpError::Timeout:
        return "timeout";
    case HttpError::BadAddress:
        return "bad address";
    case HttpError::TooLarge:
        return "too large";
    case HttpError::Status:
        return "status";
    case HttpError::Transport:
        return "transport";
    }
    return "unknown";
}

const char* http_error_reason(HttpError e) {
    switch (e) {
    case HttpError::Refused:
        return "connection refused";
    case HttpError::Timeout:
        return "timed out";
    case HttpError::BadAddress:
        return "bad web address";
    case HttpError::TooLarge:
        return "answer larger than the configured limit";
    case HttpError::Status:
        return "HTTP status of 400 or more";
    case HttpError::Transport:
        return "transfer failed";
    case HttpError::None:
        break;
    }
    return "no error";
}

void HttpHeaders::add(std::string name, std::string value) {
    items_.emplace_back(trimmed(std::move(name)), trimmed(std::move(value)));
}

const std::string* HttpHeaders::find(std::string_view name) const {
    // Scanning from the front makes the earliest duplicate win. The result points into items_, so
    // a later add() or clear() can leave it dangling.
    for (const auto& [n, v] : items_)
        if (same_name(n, name)) return &v;
    return nullptr;
}

void HttpRequest::finish(HttpError error, std::string text) {
    done_ = true;
    error_ = error;
    error_text_ = std::move(text);
    // An error passed in is kept whatever the status. With None, 404 turns into Status and "HTTP
    // 404 from ..." while 302 stays a success.
    if (error_ == HttpError::None && status_ >= 400) {
        error_ = HttpError::Status;
        error_text_ = "HTTP " + std::to_string(status_) + " from " + url_;
    }
}

} // namespace platform
