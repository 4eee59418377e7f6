#pragma once
// One HTTP GET in flight, polled from the main thread (a routine waits with
// `co_await WaitUntil{[r] { return r->poll(); }}`). Nothing here ever blocks.
//
// Settled rules:
// - "Finished without error" (succeeded()) means a response arrived with an HTTP status below
//   400. A transport failure (refused connection, timeout, bad address, oversized answer) or a
//   status of 400 or more counts as failed; a 3xx answer is a success and is not followed, so
//   its headers (Date among them) are the ones read.
// - Header names match case-insensitively ("DATE" finds "Date"); when a header repeats, the
//   first value wins. Values have surrounding blanks removed.
// - An answer is outside input: whatever the server sends, the request ends in a clear error
//   (error() and error_text()) and never crashes the program.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Why a request failed (None while running or after success).
enum class HttpError {
    None,
    Refused,    // nothing listens at that address and port
    Timeout,    // no complete answer within the configured time
    BadAddress, // the web address could not be understood or resolved
    TooLarge,   // the answer exceeded the configured size limit
    Status,     // an answer arrived with status 400 or more
    Transport,  // any other network failure
};

/// The name of an error kind, e.g. "refused" (for logs and tests).
const char* http_error_name(HttpError e);
/// How an error text words that kind after "GET URL: ", e.g. "connection refused".
const char* http_error_reason(HttpError e);

/// Response headers in arrival order, looked up by case-insensitive name.
class HttpHeaders {
public:
    /// Adds one header as received.
    void add(std::string name, std::string value);
    /// The first value of that header (any case), or null.
    const std::string* find(std::string_view name) const;
    /// Every header, in arrival order.
    const std::vector<std::pair<std::string, std::string>>& all() const { return items_; }
    void clear() { items_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

/// One GET request. Made by an HttpClient; disposing it (destroying) cancels it.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;

    /// The address asked for.
    const std::string& url() const { return url_; }
    /// Starts the transfer; a second call does nothing.
    virtual void send() = 0;
    /// Advances the transfer without blocking; true once it has finished (either way). Always
    /// false before send().
    virtual bool poll() = 0;
    /// True once finished (as last polled).
    bool done() const { return done_; }
    /// Finished with an answer of status below 400.
    bool succeeded() const { return done_ && error_ == HttpError::None; }
    /// Why it failed (None while running or on success).
    HttpError error() const { return error_; }
    /// A readable reason naming the address, empty on success.
    const std::string& error_text() const { return error_text_; }
    /// HTTP status of the answer (0 when none arrived).
    int status() const { return status_; }
    /// A response header by case-insensitive name, or null (also while running).
    const std::string* header(std::string_view name) const { return headers_.find(name); }
    const HttpHeaders& headers() const { return headers_; }
    /// The answer's body (empty after a transport failure, which keeps no part of the answer).
    const std::string& body() const { return body_; }

protected:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    /// Marks the request finished, applying the status rule above.
    void finish(HttpError error, std::string text);

    std::string url_;
    bool done_ = false;
    HttpError error_ = HttpError::None;
    std::string error_text_;
    int status_ = 0;
    HttpHeaders headers_;
    std::string body_;
};

} // namespace platform
