// The libcurl client against a loopback server started by each test, and the fake client.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "http_test_server.h"
#include "platform/core/World.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/HttpClient.h"

using namespace platform;
using vandrel_test::LoopbackHttpServer;

namespace {

// Polls until the request finishes or `limit` seconds pass; returns the number of polls.
int poll_until_done(HttpRequest& r, double limit = 5.0) {
    // The deadline keeps a stuck request from hanging the test run. The loop also ends when time
    // is up, so callers must check done() or the result themselves. The steady clock is immune to
    // changes of the system time.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    int polls = 0;
    while (!r.poll() && std::chrono::steady_clock::now() < end) {
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return polls;
}

// Builds a raw reply for the loopback server. `headers` must be empty or end in a line break,
// because Content-Length is appended straight after it; a body of "ok" gives length 2.
// "Connection: close" matches the server, which closes the socket after its reply, so the next
// request opens a new connection and takes the next reply.
std::string answer(const std::string& status_line, const std::string& headers,
                   const std::string& body) {
    return "HTTP/1.1 " + status_line + "\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

const char* kDate = "Sat, 26 Dec 2026 09:00:00 GMT";

} // namespace

TEST(HttpClient, DateHeaderIsFoundWhateverTheCaseOnEitherSide) {
    // The server writes the header name in three spellings; the game asks for "DATE".
    const std::vector<std::string> spellings = {"Date", "date", "DATE"};
    std::vector<std::string> replies;
    for (const auto& s : spellings)
        replies.push_back(answer("200 OK", s + ": " + kDate + "\r\n", "ok"));
    // Replies go out in order of connection, so the requests below run one after another to keep
    // each spelling paired with its own reply.
    LoopbackHttpServer server(replies);
    auto client = make_curl_http_client();
    for (const auto& s : spellings) {
        auto req = client->get(server.url());
        req->send();
        poll_until_done(*req);
        ASSERT_TRUE(req->succeeded()) << s << ": " << req->error_text();
        EXPECT_EQ(req->status(), 200);
        EXPECT_EQ(req->body(), "ok");
        // Three spellings sent times three asked: nine combinations must find the same value.
        for (const char* asked : {"DATE", "Date", "date"}) {
            const std::string* v = req->header(asked);
            ASSERT_NE(v, nullptr) << "sent " << s << ", asked " << asked;
            EXPECT_EQ(*v, kDate);
        }
        EXPECT_EQ(req->header("X-Missing"), nullptr);
    }
}

TEST(HttpClient, StatusDecidesSuccessBelow400AndHeadersStayReadable) {
    struct Case {
        const char* line;
        bool ok;
    };
    // The 301 reply carries no Location header, so there is nothing to follow and it counts as the
    // final answer.
    const std::vector<Case> cases = {{"200 OK", true},
                                     {"301 Moved Permanently", true},
                                     {"404 Not Found", false},
                                     {"503 Service Unavailable", false}};
    std::vector<std::string> replies;
    for (const auto& c : cases)
        replies.push_back(answer(c.line, std::string("Date: ") + kDate + "\r\n", ""));
    LoopbackHttpServer server(replies);
    auto client = make_curl_http_client();
    for (const auto& c : cases) {
        auto req = client->get(server.url("/page"));
        req->send();
        poll_until_done(*req);
        ASSERT_TRUE(req->done()) << c.line;
        EXPECT_EQ(req->succeeded(), c.ok) << c.line;
        EXPECT_EQ(req->error(), c.ok ? HttpError::None : HttpError::Status) << c.line;
        // stoi reads the leading digits and stops at the space: "404 Not Found" gives 404.
        EXPECT_EQ(req->status(), std::stoi(c.line)) << c.line;
        ASSERT_NE(req->header("date"), nullptr) << c.line;
    }
}

TEST(HttpClient, SilentServerTimesOutWithoutBlockingThePoll) {
    LoopbackHttpServer server({""}); // accepts and never answers
    HttpSettings s;
    // Far below the 5 seconds of poll_until_done, so the request's own limit ends the wait and not
    // the helper's.
    s.timeout_seconds = 0.3f;
    auto client = make_curl_http_client(s);
    auto req = client->get(server.url());
    req->send();
    EXPECT_FALSE(req->poll()); // returns at once while the server is silent
    poll_until_done(*req);
    ASSERT_TRUE(req->done());
    EXPECT_FALSE(req->succeeded());
    EXPECT_EQ(req->error(), HttpError::Timeout);
    EXPECT_NE(req->error_text().find("timed out"), std::string::npos) << req->error_text();
    EXPECT_NE(req->error_text().find(server.url()), std::string::npos) << req->error_text();
    // No status line ever arrived, so the status keeps the value 0.
    EXPECT_EQ(req->status(), 0);

    // A limit below one millisecond is still a limit, not "no limit".
    s.timeout_seconds = 0.0004f;
    // 0.0004 s is 0.4 ms. Cut to whole milliseconds it would be 0, which libcurl takes as no
    // timeout at all.
    auto quick_client = make_curl_http_client(s);
    // The script has one reply, but the server treats connections past its end like an empty
    // reply, so this one would be left waiting too.
    auto quick = quick_client->get(server.url());
    quick->send();
    poll_until_done(*quick);
    EXPECT_EQ(quick->error(), HttpError::Timeout) << quick->error_text();
}

TEST(HttpClient, RefusedConnectionIsAClearError) {
    auto client = make_curl_http_client();
    // The port was bound and closed again, so a connection attempt meets no listener and is
    // refused at once instead of timing out.
    std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closed_port()) + "/";
    auto req = client->get(url);
    req->send();
    poll_until_done(*req);
    ASSERT_TRUE(req->done());
    EXPECT_EQ(req->error(), HttpError::Refused);
    EXPECT_EQ(req->error_text(), "GET " + url + ": connection refused");
    EXPECT_EQ(req->header("Date"), nullptr);
}

TEST(HttpClient, BadAnswersAndAddressesFailCleanly) {
    // The three replies belong to the garbage, big and cut requests in that order; moving one of
    // them means moving its reply.
    LoopbackHttpServer server({"this is not http\r\n\r\n",
                               answer("200 OK", "", std::string(5000, 'x')),
                               "HTTP/1.1 200 OK\r\nDate: x\r\nContent-Length: 100\r\n\r\nshort"});
    HttpSettings s;
    // The second reply's 5000 bytes exceed this limit. The third announces 100 and sends 5, so it
    // has to fail for being cut short, not for its size.
    s.max_body_bytes = 1000;
    auto client = make_curl_http_client(s);

    auto garbage = client->get(server.url());
    garbage->send();
    poll_until_done(*garbage);
    ASSERT_TRUE(garbage->done());
    EXPECT_FALSE(garbage->succeeded());
    EXPECT_NE(garbage->error_text().find(server.url()), std::string::npos);

    auto big = client->get(server.url());
    big->send();
    poll_until_done(*big);
    EXPECT_EQ(big->error(), HttpError::TooLarge);

    auto cut = client->get(server.url()); // the answer stops before its announced length
    cut->send();
    poll_until_done(*cut);
    ASSERT_TRUE(cut->done());
    EXPECT_FALSE(cut->succeeded());
    EXPECT_TRUE(cut->body().empty()) << "no part of a failed answer is kept: " << cut->body();
    // The Date line did arrive before the connection closed; a failed transfer discards it along
    // with the partial body.
    EXPECT_EQ(cut->header("Date"), nullptr);

    // An empty address, one that is no URL and one with an unsupported scheme. They report failure
    // through the usual send and poll path, so callers need no separate check before get().
    for (const char* bad : {"", "not a web address", "ftp://127.0.0.1/"}) {
        auto req = client->get(bad);
        req->send();
        poll_until_done(*req);
        ASSERT_TRUE(req->done()) << bad;
        EXPECT_FALSE(req->succeeded()) << bad;
        EXPECT_FALSE(req->error_text().empty()) << bad;
    }
}

TEST(HttpClient, DisposingARunningRequestCancelsIt) {
    LoopbackHttpServer server({"", answer("200 OK", "Date: x\r\n", "")});
    auto client = make_curl_http_client();
    {
        auto hanging = client->get(server.url());
        hanging->send();
        hanging->poll();
    } // destroyed while running
    // Uses the same client on purpose: cancelling one transfer must leave the client able to run
    // another.
    auto next = client->get(server.url());
    next->send();
    poll_until_done(*next);
    EXPECT_TRUE(next->succeeded()) << next->error_text();
}

TEST(FakeHttpClient, ScriptedAnswersInOrderLastRepeatsUnknownIsRefused) {
    FakeHttpClient fake;
    FakeHttpAnswer slow = FakeHttpAnswer::with_header("Date", kDate);
    // The third poll after send() finishes the request.
    slow.polls = 3;
    // Answers scripted for one address queue up: the first get("a") takes the timeout, later ones
    // the slow answer.
    fake.script("a", FakeHttpAnswer::failure(HttpError::Timeout));
    fake.script("a", slow);

    auto first = fake.get("a");
    first->send();
    EXPECT_TRUE(first->poll());
    EXPECT_EQ(first->error(), HttpError::Timeout);

    for (int round = 0; round < 2; ++round) { // the last answer repeats
        auto r = fake.get("a");
        // This poll comes before send() and does not use up one of the three, so the sequence
        // after sending is still false, false, true.
        EXPECT_FALSE(r->poll()); // not sent: never finishes
        r->send();
        EXPECT_FALSE(r->poll());
        EXPECT_FALSE(r->poll());
        EXPECT_TRUE(r->poll());
        ASSERT_TRUE(r->succeeded());
        ASSERT_NE(r->header("DATE"), nullptr);
        EXPECT_EQ(*r->header("DATE"), kDate);
    }

    auto unknown = fake.get("b");
    unknown->send();
    unknown->poll();
    EXPECT_EQ(unknown->error(), HttpError::Refused);
    EXPECT_EQ(unknown->error_text(), "GET b: connection refused"); // worded as the real client's
    EXPECT_EQ(first->error_text(), "GET a: timed out");
    // One entry per send, repeated addresses included: the timeout, two rounds of the slow answer,
    // then "b".
    EXPECT_EQ(fake.sent(), (std::vector<std::string>{"a", "a", "a", "b"}));

    // The third argument is the status. From 400 up the fake reports a Status error as the real
    // client does, with the headers still readable.
    fake.script("c", FakeHttpAnswer::with_header("Date", kDate, 500));
    auto err = fake.get("c");
    err->send();
    err->poll();
    EXPECT_EQ(err->error(), HttpError::Status);
    EXPECT_NE(err->header("date"), nullptr);
}

TEST(HttpSettings, ParsesMembersAndRejectsWrongTypesNamingTheFile) {
    // The unknown member "other" is accepted and ignored, so a settings file may hold more than
    // the client reads.
    HttpSettings s = parse_http_settings(
        R"({"timeout_seconds": 2.5,
            "retry": {"enabled": true, "first_delay_seconds": 0.5, "max_delay_seconds": 60}, "other": 1})",
        "http.json");
    EXPECT_FLOAT_EQ(s.timeout_seconds, 2.5f);
    EXPECT_TRUE(s.retry.enabled);

    EXPECT_FALSE(HttpSettings{}.retry.enabled);

    // Pairs a bad text with a fragment its message must contain. Nested members are named by their
    // path, a number is no substitute for a boolean, and 1e400 is beyond the range of a double, so
    // it already fails as JSON.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"{", "not valid JSON"},
        {"[]", "JSON object"},
        {R"({"timeout_seconds": "10"})", "timeout_seconds"},
        {R"({"max_body_bytes": "big"})", "max_body_bytes"},
        {R"({"retry": {"enabled": 1}})", "retry.enabled"},
        {R"({"timeout_seconds": -1})", "timeout_seconds"},
        {R"({"timeout_seconds": 1e400})", "not valid JSON"},
    };
    for (const auto& [text, member] : bad) {
        try {
            parse_http_settings(text, "conf/http.json");
            // Reached only when nothing was thrown; ADD_FAILURE notes it and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const HttpSettingsError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the file name.
            EXPECT_EQ(what.rfind("conf/http.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(member), std::string::npos) << what;
        }
    }
    EXPECT_THROW(load_http_settings("/nonexistent/http.json"), HttpSettingsError);

    // Numbers beyond the client's integer range are capped, never wrapped into nonsense.
    HttpSettings huge =
        parse_http_settings(R"({"max_body_bytes": 1e30, "timeout_seconds": 1e300})", "x.json");
    // 1e30 is beyond a 64-bit integer (about 9.2e18) and 1e300 beyond a float (about 3.4e38). Both
    // have to come out very large, not negative or tiny.
    EXPECT_GT(huge.max_body_bytes, 1L << 40);
    EXPECT_GT(huge.timeout_seconds, 1e30f);
    // An odd number above 2^24 (16777216) has no exact float form; read through a float it would
    // become 20000000.
    EXPECT_EQ(parse_http_settings(R"({"max_body_bytes": 20000001})", "x.json").max_body_bytes,
              20000001);
}

TEST(HttpSettings, RetryBackOffDoublesUpToTheCapAndIsOffByDefault) {
    RetryPolicy p;
    // A negative delay means no retry, which keeps it apart from a delay of 0, an immediate one.
    EXPECT_LT(p.delay_for(0), 0.0f);
    p.enabled = true;
    EXPECT_FLOAT_EQ(p.delay_for(0), 0.2f);
    EXPECT_FLOAT_EQ(p.delay_for(1), 0.4f);
    EXPECT_FLOAT_EQ(p.delay_for(3), 1.6f);
    // The delay is 0.2 * 2^n: attempt 3 gives 1.6, attempt 8 would give 51.2 and attempt 9 already
    // passes the cap with 102.4. For 100000 the power overflows a float and the result must still
    // be 60.
    EXPECT_FLOAT_EQ(p.delay_for(20), 60.0f);
    EXPECT_FLOAT_EQ(p.delay_for(100000), 60.0f);
    // A back-off that never grows stays at its first delay, however many attempts went before.
    p.factor = 1.0f;
    // With factor 1 the cap is never reached, so a loop that multiplies until it gets there would
    // run two billion rounds.
    EXPECT_FLOAT_EQ(p.delay_for(2000000000), 0.2f);
    p.first_delay_seconds = 0.0f;
    p.factor = 2.0f;
    // Zero doubled stays zero. Computed as 0 times an overflowed power it would be NaN instead.
    EXPECT_FLOAT_EQ(p.delay_for(2000000000), 0.0f);
}

TEST(HttpClient, TwoRequestsInFlightBothFinish) {
    LoopbackHttpServer server(
        {answer("200 OK", "Date: one\r\n", "1"), answer("200 OK", "Date: two\r\n", "2")});
    auto client = make_curl_http_client();
    auto a = client->get(server.url("/a"));
    auto b = client->get(server.url("/b"));
    EXPECT_FALSE(a->poll()) << "not sent: not finished";
    a->send();
    b->send();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Both requests are polled in turn, since poll_until_done would drive just one. Which
    // connection the server accepts first is open, so the checks below compare the sum of the
    // sizes and the difference of the dates, not which request got which reply.
    while (!(a->done() && b->done()) && std::chrono::steady_clock::now() < end) {
        a->poll();
        b->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(a->succeeded()) << a->error_text();
    ASSERT_TRUE(b->succeeded()) << b->error_text();
    EXPECT_EQ(a->body().size() + b->body().size(), 2u);
    EXPECT_NE(*a->header("date"), *b->header("date"));
    EXPECT_EQ(server.served(), 2);
}

namespace {

/// Fetches a Date header from a routine, as the game's date fetch does.
class DateFetch : public Component {
    PLATFORM_COMPONENT(DateFetch)
public:
    // Not owned. It has to be set before the routine runs, because fetch() uses it without a
    // check.
    HttpClient* client = nullptr;
    std::string date;
    int frames = 0;
    // The request is a local of the coroutine and lives on in its frame while suspended, so the
    // raw pointer in the wait condition stays valid. On failure `date` stays empty.
    Routine fetch() {
        auto req = client->get("http://dates.test/");
        req->send();
        co_await WaitUntil{[r = req.get()] { return r->poll(); }};
        if (req->succeeded())
            if (const std::string* d = req->header("DATE")) date = *d;
    }
    void start() override { start_routine(fetch()); }
    void update() override { ++frames; }
};

} // namespace

TEST(HttpClient, ARoutinePollsARequestFrameByFrameAlsoWhilePaused) {
    FakeHttpClient fake;
    FakeHttpAnswer slow = FakeHttpAnswer::with_header("Date", kDate);
    slow.polls = 3;
    fake.script("http://dates.test/", slow);
    World world;
    // Stops scaled time, so the fetch can finish only if the wait condition is still checked on
    // paused frames.
    world.clock().set_time_scale(0);
    auto& f = world.create_object("Store").add_component<DateFetch>();
    f.client = &fake;
    int frame = 0;
    // The frame limit ends the test with a failed check, not an endless loop, if the date never
    // arrives.
    while (f.date.empty() && frame < 10) {
        world.step(0.016f);
        ++frame;
    }
    EXPECT_EQ(f.date, kDate);
    EXPECT_GE(frame, 3) << "one poll per frame: the third poll finishes it";
    // Allows one frame beyond the three polls for the routine to get started.
    EXPECT_LE(frame, 4);
    EXPECT_EQ(fake.sent().size(), 1u);
}
