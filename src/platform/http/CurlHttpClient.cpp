// The libcurl client: one multi handle per client, one easy handle per request. poll() of any
// request runs curl_multi_perform once (non-blocking) and hands finished transfers to their
// requests, so polling several requests from one routine or from several routines both work.

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <string>

#include "platform/http/HttpClient.h"

namespace platform {
namespace {

class CurlClient;

// One GET transfer. send() attaches its easy handle to the client's multi handle, the static
// callbacks collect headers and body while the client pumps, and complete() detaches the handle
// and settles the result.
class CurlRequest final : public HttpRequest {
public:
    CurlRequest(CurlClient& client, std::string url)
        : HttpRequest(std::move(url)), client_(client) {}
    ~CurlRequest() override;
    void send() override;
    bool poll() override;

    /// Called by the client when libcurl reports the transfer finished.
    void complete(CURLcode code);

    static std::size_t on_body(char* data, std::size_t size, std::size_t n, void* self);
    static std::size_t on_header(char* data, std::size_t size, std::size_t n, void* self);

private:
    CurlClient& client_;
    CURL* easy_ = nullptr;
    bool sent_ = false;
    bool too_large_ = false;
    // libcurl writes here during the transfer, so the buffer is a member and lives until the
    // destructor has cleaned up the easy handle.
    char errbuf_[CURL_ERROR_SIZE] = {};
};

class CurlClient final : public HttpClient {
public:
    explicit CurlClient(const HttpSettings& s) : settings_(s) {
        static std::once_flag once;
        // The global setup is process-wide, so it runs once however many clients are made.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }
    ~CurlClient() override { curl_multi_cleanup(multi_); }

    std::unique_ptr<HttpRequest> get(const std::string& url) override {
        return std::make_unique<CurlRequest>(*this, url);
    }

    /// Runs libcurl once and delivers finished transfers.
    void pump() {
        // The count is required by the call but not used; finished transfers are found through the
        // message queue below.
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CurlRequest* req = nullptr;
            // Gets back the request pointer that send() stored with CURLOPT_PRIVATE.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&req));
            // Copied before complete() runs, because removing the easy handle from the multi
            // handle invalidates msg.
            CURLcode code = msg->data.result;
            if (req) req->complete(code);
        }
    }

    CURLM* multi() const { return multi_; }
    const HttpSettings& settings() const { return settings_; }

private:
    HttpSettings settings_;
    CURLM* multi_;
};

// A limit in seconds as libcurl's whole milliseconds: rounded up and at least 1 ms, since 0
// would switch the limit off; capped far inside the range of long.
long limit_ms(float seconds) {
    double ms = std::ceil(static_cast<double>(seconds) * 1000.0);
    // The negated test also catches NaN, which fails every comparison. 2.5 s gives 2500, while 0
    // and negative limits give 1.
    if (!(ms >= 1)) return 1;
    constexpr double kTop = 0x1p52;
    return static_cast<long>(ms < kTop ? ms : kTop);
}

HttpError classify(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return HttpError::Refused;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
        return HttpError::BadAddress;
    default:
        return HttpError::Transport;
    }
}

// Refused, timed-out and too-large transfers use the shared wording of http_error_reason(); the
// rest use libcurl's text, with the error buffer's detail in brackets when there is one.
std::string reason(HttpError e, CURLcode code, const char* detail) {
    if (e == HttpError::Refused || e == HttpError::Timeout || e == HttpError::TooLarge)
        return http_error_reason(e);
    std::string r = curl_easy_strerror(code);
    if (detail && *detail) r += std::string(" (") + detail + ")";
    return r;
}

CurlRequest::~CurlRequest() {
    if (easy_) {
        // Only an unfinished transfer is still attached, and it must leave the multi handle before
        // its cleanup. complete() has already detached a finished one.
        if (sent_ && !done_) curl_multi_remove_handle(client_.multi(), easy_);
        curl_easy_cleanup(easy_);
    }
}

void CurlRequest::send() {
    if (sent_) return;
    // Set before the early failures, so a second send() does nothing even after one of them.
    sent_ = true;
    if (url_.empty()) {
        finish(HttpError::BadAddress, "GET: empty web address");
        return;
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        finish(HttpError::Transport, "GET " + url_ + ": cannot create a transfer");
        return;
    }
    const HttpSettings& s = client_.settings();
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not followed; it arrives as an ordinary answer with its 3xx status and
    // headers.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    // Loopback addresses are reached directly even when the environment names a proxy.
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limit_ms(s.timeout_seconds));
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limit_ms(s.connect_timeout_seconds));
#if LIBCURL_VERSION_NUM >= 0x075500
    // Other schemes that libcurl may support, such as file, are refused.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
#endif
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errbuf_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::on_body);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlRequest::on_header);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (curl_multi_add_handle(client_.multi(), easy_) != CURLM_OK)
        finish(HttpError::Transport, "GET " + url_ + ": cannot start the transfer");
}

bool CurlRequest::poll() {
    // Pumping may call complete() on this request, so done_ is read afterwards. A request already
    // finished by another one's poll skips the pump.
    if (!done_ && sent_) client_.pump();
    return done_;
}

void CurlRequest::complete(CURLcode code) {
    curl_multi_remove_handle(client_.multi(), easy_);
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    status_ = static_cast<int>(status);
    // An HTTP error status such as 404 also ends here: the transfer itself succeeded, so the
    // caller must look at the status.
    if (code == CURLE_OK) {
        finish(HttpError::None, "");
        return;
    }
    // The flag is checked first because a body stopped by on_body() reaches libcurl as a write
    // error, which classify() would call Transport.
    HttpError e = too_large_ ? HttpError::TooLarge : classify(code);
    // A failed request exposes no partial answer, even if a status, headers or some body had
    // arrived.
    status_ = 0;
    headers_.clear();
    body_.clear();
    finish(e, "GET " + url_ + ": " + reason(e, code, errbuf_));
}

std::size_t CurlRequest::on_body(char* data, std::size_t size, std::size_t n, void* self) {
    auto* r = static_cast<CurlRequest*>(self);
    std::size_t bytes = size * n;
    // Checked before appending, so the stored body stays within the limit. With a limit of 10 and
    // 8 bytes held, 2 more are accepted and 3 stop the transfer.
    if (static_cast<long>(r->body_.size() + bytes) > r->client_.settings().max_body_bytes) {
        r->too_large_ = true;
        return 0; // makes libcurl stop with a write error
    }
    r->body_.append(data, bytes);
    return bytes;
}

std::size_t CurlRequest::on_header(char* data, std::size_t size, std::size_t n, void* self) {
    auto* r = static_cast<CurlRequest*>(self);
    std::size_t bytes = size * n;
    std::string line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        r->headers_.clear(); // a new answer (after an interim 1xx) starts over
        return bytes;
    }
    std::size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped. The value is handed over
    // as received, with its leading space and line ending.
    if (colon != std::string::npos && colon > 0)
        r->headers_.add(line.substr(0, colon), line.substr(colon + 1));
    return bytes;
}

} // namespace

std::unique_ptr<HttpClient> make_curl_http_client(const HttpSettings& settings) {
    return std::make_unique<CurlClient>(settings);
}

} // namespace platform
