/*
 * Plays scripted answers through the same request interface as a network client. script() queues
 * answers by address, send() logs the address and takes one through take(), and poll() counts
 * calls until that answer is due, then copies it into the request or finishes with its error.
 */
#include "platform/http/FakeHttpClient.h"

namespace platform {

class FakeHttpRequest final : public HttpRequest {
public:
    FakeHttpRequest(FakeHttpClient& client, std::string url)
        : HttpRequest(std::move(url)), client_(client) {}

    void send() override {
        if (sent_) return;
        sent_ = true;
        client_.sent_.push_back(url_);
        // Taken at send, not in get(), so answers go out in send order and a script added between
        // the two still counts.
        answer_ = client_.take(url_);
    }

    bool poll() override {
        if (!sent_ || done_) return done_;
        // With polls = 3 the first two calls return false and the third finishes; 0 behaves like
        // 1.
        if (++polls_ < answer_.polls) return false;
        if (answer_.error != HttpError::None) {
            finish(answer_.error, "GET " + url_ + ": " + http_error_reason(answer_.error));
            return true;
        }
        status_ = answer_.status;
        for (auto& [n, v] : answer_.headers) headers_.add(n, v);
        body_ = answer_.body;
        finish(HttpError::None, "");
        return true;
    }

private:
    FakeHttpClient& client_;
    FakeHttpAnswer answer_;
    bool sent_ = false;
    int polls_ = 0;
};

FakeHttpAnswer FakeHttpAnswer::with_header(std::string name, std::string value, int status) {
    FakeHttpAnswer a;
    a.status = status;
    a.headers.emplace_back(std::move(name), std::move(value));
    return a;
}

FakeHttpAnswer FakeHttpAnswer::failure(HttpError error) {
    FakeHttpAnswer a;
    a.status = 0;
    a.error = error;
    return a;
}

void FakeHttpClient::script(const std::string& url, FakeHttpAnswer answer) {
    scripts_[url].push_back(std::move(answer));
}

FakeHttpAnswer FakeHttpClient::take(const std::string& url) {
    auto it = scripts_.find(url);
    if (it == scripts_.end() || it->second.empty())
        return FakeHttpAnswer::failure(HttpError::Refused);
    FakeHttpAnswer a = it->second.front();
    // The last answer stays queued, which is what makes it repeat.
    if (it->second.size() > 1) it->second.pop_front();
    return a;
}

std::unique_ptr<HttpRequest> FakeHttpClient::get(const std::string& url) {
    return std::make_unique<FakeHttpRequest>(*this, url);
}

} // namespace platform
