#pragma once
// A scripted HTTP client for game tests (CI has no network). Each address gets a queue of
// answers: every request sent to it takes the next one, and the last one repeats. An address
// with no script fails as a refused connection. Error texts are worded as the real client's
// ("GET URL: connection refused", "GET URL: timed out"). A request finishes on the poll that
// reaches its answer's `polls` count (1: the first poll after send), so tests control how many
// frames a routine waits.

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.h"

namespace platform {

/// One scripted answer.
struct FakeHttpAnswer {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    HttpError error = HttpError::None; // a transport failure instead of an answer
    int polls = 1;                     // polls after send until it finishes

    /// A 200 answer carrying one header.
    static FakeHttpAnswer with_header(std::string name, std::string value, int status = 200);
    /// A transport failure of that kind.
    static FakeHttpAnswer failure(HttpError error);
};

/// The scripted client.
class FakeHttpClient final : public HttpClient {
public:
    /// Appends an answer to the queue of `url`.
    void script(const std::string& url, FakeHttpAnswer answer);
    /// Every address sent so far, in send order.
    const std::vector<std::string>& sent() const { return sent_; }

    std::unique_ptr<HttpRequest> get(const std::string& url) override;

private:
    friend class FakeHttpRequest;
    FakeHttpAnswer take(const std::string& url);
    std::map<std::string, std::deque<FakeHttpAnswer>> scripts_;
    std::vector<std::string> sent_;
};

} // namespace platform
