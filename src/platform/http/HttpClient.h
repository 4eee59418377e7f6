#pragma once
// Makes HTTP GET requests. The game holds an HttpClient (the libcurl one in the program, the
// FakeHttpClient in tests) and polls the requests it makes; see HttpRequest.h for the rules.

#include <memory>
#include <string>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpSettings.h"

namespace platform {

/// A source of GET requests.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// A new, unsent GET request for `url`. The request must not outlive the client.
    virtual std::unique_ptr<HttpRequest> get(const std::string& url) = 0;
};

/// The program's client over libcurl's multi interface, with the given limits.
std::unique_ptr<HttpClient> make_curl_http_client(const HttpSettings& settings = {});

} // namespace platform
