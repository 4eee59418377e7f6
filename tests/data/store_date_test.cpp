// The desktop store stub: achievements, the room damage sum, the HTTP date parse and the date
// routine, against the scripted client and a small server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "data/shangdian_jiaoben.h"
#include "platform/core/World.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http_test_server.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace {

// Runs the test in a fixed time zone nine hours east of UTC, with the given web addresses.
struct StoreStub : ::testing::Test {
    // Settings are process-wide, so the old ones are copied when the fixture is constructed,
    // before SetUp changes them.
    platform::Settings previous = platform::current_settings();
    // The value is copied into a string because a later setenv may invalidate the pointer from
    // getenv. The separate flag tells an unset TZ from an empty one, which TearDown has to restore
    // differently.
    std::string previous_tz = std::getenv("TZ") ? std::getenv("TZ") : "";
    bool had_tz = std::getenv("TZ") != nullptr;

    void SetUp() override {
        // POSIX counts the offset westwards, so "JST-9" means local time is UTC plus nine hours.
        // tzset makes the C library take up the new value.
        setenv("TZ", "JST-9", 1);
        tzset();
        // The static pointer survives a test's world. If it still named an older store, a new
        // component would count as the second one and its object would be destroyed, as the
        // singleton check below shows.
        data::shangdian_jiaoben::this_one = nullptr;
        use_addresses({});
    }
    void TearDown() override {
        if (had_tz)
            setenv("TZ", previous_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        platform::set_current_settings(previous);
        data::shangdian_jiaoben::this_one = nullptr;
    }
    // Starts from the saved settings, so a second call replaces the addresses and leaves the other
    // settings as they were. Call it before adding the store component, which copies the addresses
    // into str and str1 as soon as it is added.
    void use_addresses(std::vector<std::string> urls) {
        platform::Settings s = previous;
        s.web_addresses = std::move(urls);
        platform::set_current_settings(s);
    }
    // Steps until `done` or the frame budget runs out; `pause` lets outside threads work.
    template <class F>
    void step_until(platform::World& world, F done, int frames, bool pause = false) {
        // The condition is tested before each frame, so no further frame runs once it holds. A
        // frame is 0.05 s of world time: 400 frames are 20 s, whatever the real time spent.
        for (int i = 0; i < frames && !done(); ++i) {
            world.step(0.05f);
            // World time runs much faster than real time here. The sleep gives the server's thread
            // real time to answer, at least 2 s over 400 frames; tests with the fake client do
            // without it.
            if (pause) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

std::string fields(const platform::DateTime& d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                  d.hour(), d.minute(), d.second());
    return buf;
}

TEST_F(StoreStub, FormattingGmtReadsTheHeaderFormsAndGivesTheMinimumOtherwise) {
    struct Case {
        const char* header;
        const char* local;
    };
    // Expected values are local time at UTC+9. 08:00 at +02:00 is 06:00 UTC and so 15:00 local. In
    // the "GGMTMT" case, cutting out the inner "GMT" joins the leftover "G" and "MT" into a new
    // "GMT", which is not removed again and spoils the parse.
    const Case cases[] = {
        {"Wed, 05 Mar 2025 23:30:00 GMT", "2025-03-06 08:30:00"}, // the local date is a day later
        {"wed, 05 mar 2025 23:30:00 gmt", "2025-03-06 08:30:00"},
        {"Wed, 05 Mar 2025 08:00:00 +02:00", "2025-03-05 15:00:00"},       // offset form
        {"Wed, 05 Mar 2025 08:00:00 GMT+02:00", "2025-03-05 15:00:00"},    // "GMT" removed first
        {"Wed, 05 Mar 2025 08:00:00 +02:00GGMTMT", "0001-01-01 00:00:00"}, // one pass leaves "GMT"
        {"2025-03-05 10:00:00", "2025-03-05 10:00:00"}, // general parse, fields as written
        {"Thu, 05 Mar 2025 23:30:00 GMT", "0001-01-01 00:00:00"}, // wrong weekday
        {"Wed, 05 Mar 2025 25:30:00 GMT", "0001-01-01 00:00:00"},
        {"tomorrow-ish", "0001-01-01 00:00:00"},
        {"", "0001-01-01 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields(data::shangdian_jiaoben::FormattingGMT(c.header)), c.local) << c.header;
}

TEST_F(StoreStub, AchievementsDamageSumAndSingleton) {
    platform::World world;
    auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
    store.chengjiu_ids = {"first_win", "pet_master"};
    // The entry present before the first step has to disappear: the list is rebuilt from the two
    // ids, so its size is 2 and not 3.
    store.chengjiu_list.emplace_back("old", "x", "y");
    auto fake = std::make_shared<platform::FakeHttpClient>();
    // Set before the first step, so any request the routine made would show up in fake->sent().
    store.client = fake;
    world.step(0.05f);
    ASSERT_EQ(store.chengjiu_list.size(), 2u);
    EXPECT_EQ(store.chengjiu_list[1].chengjiu_id, "pet_master");
    EXPECT_EQ(store.chengjiu_list[1].mingcheng_str, "");
    EXPECT_FALSE(store.chengjiu_list[1].yiwancheng_bool);
    store.ripaiming(1500);
    // This value is above the 32-bit signed limit of 2147483647, so the sum needs a 64-bit type.
    store.ripaiming(3000000000LL);
    EXPECT_EQ(store.rshang_fen, 3000001500LL);
    // No web address in the settings: the date routine does nothing.
    for (int i = 0; i < 10; ++i) world.step(0.05f);
    EXPECT_TRUE(fake->sent().empty());
    EXPECT_EQ(store.fuwuqi_shijian, 0);
    EXPECT_TRUE(store.object().kept());
    auto& later = world.create_object("store2");
    later.add_component<data::shangdian_jiaoben>();
    // The second store's object is marked for destruction as soon as the component is added,
    // without a step, and the first store stays the registered one.
    EXPECT_TRUE(later.destroying());
    EXPECT_EQ(data::shangdian_jiaoben::this_one.get(), &store);
}

TEST_F(StoreStub, DateFromALoopbackServer) {
    // The header name is in lower case here, while other tests send "Date" and "DATE"; the lookup
    // has to accept each of them.
    const std::string dated = "HTTP/1.1 200 OK\r\ndate: Wed, 05 Mar 2025 23:30:00 "
                              "GMT\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    vandrel_test::LoopbackHttpServer server({dated, dated});
    use_addresses({server.url("/one"), server.url("/two")});
    platform::World world;
    auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
    store.chongshi.enabled = false;
    EXPECT_EQ(store.str, server.url("/one"));
    EXPECT_EQ(store.str1, server.url("/two"));
    step_until(
        world, [&] { return store.chushihua_wancheng; }, 400, true);
    ASSERT_TRUE(store.chushihua_wancheng);
    // The number is year * 10000 + month * 100 + day in local time: 23:30 GMT on 5 March is 08:30
    // on 6 March, giving 20250306.
    EXPECT_EQ(store.fuwuqi_shijian, 20250306);
    EXPECT_EQ(fields(store.fuwuqi_shijian_shangdian), "2025-03-06 08:30:00");
    EXPECT_EQ(server.served(), 2); // both requests of the round were sent
}

TEST_F(StoreStub, AnswersWithoutDateLogDateIsNullAndARefusedFirstFallsBackToTheSecond) {
    const std::string bare = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    {
        vandrel_test::LoopbackHttpServer server({bare, bare});
        use_addresses({server.url("/a"), server.url("/b")});
        platform::World world;
        auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
        store.chongshi.enabled = false; // one round only
        platform::LogCapture log;
        // served() may reach 2 before the store has handled the second answer, so the loop also
        // runs until the world clock passes 5 s, about 100 frames.
        step_until(
            world, [&] { return server.served() >= 2 && world.clock().real_now() > 5.0; }, 400,
            true);
        int nulls = 0;
        // The comparison yields 0 or 1, so this counts the lines that are exactly "DATE is null",
        // one for each answer without a date.
        for (const auto& t : log.texts()) nulls += t == "DATE is null";
        EXPECT_EQ(nulls, 2);
        EXPECT_FALSE(store.chushihua_wancheng);
        EXPECT_EQ(store.fuwuqi_shijian, 0);
    }
    {
        const std::string dated =
            "HTTP/1.1 404 Not Found\r\nDate: Sat, 01 Feb 2025 10:00:00 GMT\r\nContent-Length: "
            "0\r\nConnection: close\r\n\r\n";
        const std::string ok =
            "HTTP/1.1 200 OK\r\nDate: Sat, 01 Feb 2025 10:00:00 GMT\r\nContent-Length: "
            "0\r\nConnection: close\r\n\r\n";
        vandrel_test::LoopbackHttpServer server({dated, ok});
        // The first answer has status 404: it counts as failed, so its Date is not taken.
        use_addresses({server.url("/first"), server.url("/second")});
        platform::World world;
        auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
        store.chongshi.enabled = false;
        platform::LogCapture log;
        step_until(
            world, [&] { return store.chushihua_wancheng; }, 400, true);
        EXPECT_TRUE(store.chushihua_wancheng);
        EXPECT_EQ(store.fuwuqi_shijian, 20250201);
        // A failed status is not treated as an answer lacking a date, so the 404 leaves no such
        // line in the log.
        EXPECT_FALSE(log.contains("DATE is null"));
    }
    {
        // Nothing listens on this port, so the first request fails to connect. The server sees
        // just the second one, which is why a single scripted answer is enough.
        const int port = vandrel_test::LoopbackHttpServer::closed_port();
        const std::string ok =
            "HTTP/1.1 200 OK\r\nDate: Sat, 01 Feb 2025 20:00:00 GMT\r\nContent-Length: "
            "0\r\nConnection: close\r\n\r\n";
        vandrel_test::LoopbackHttpServer server({ok});
        use_addresses({"http://127.0.0.1:" + std::to_string(port) + "/", server.url("/")});
        platform::World world;
        auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
        store.chongshi.enabled = false;
        step_until(
            world, [&] { return store.chushihua_wancheng; }, 400, true);
        EXPECT_EQ(store.fuwuqi_shijian, 20250202); // 20:00 GMT is the next day nine hours east
    }
}

TEST_F(StoreStub, RoundsRepeatAfterABackOffUntilADateArrives) {
    use_addresses({"http://one/", "http://two/"});
    platform::World world;
    auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
    auto fake = std::make_shared<platform::FakeHttpClient>();
    // Answers for an address are used in the order they were scripted. Address two times out in
    // round one and gives its date in round two; address one has no second script and is refused
    // then.
    fake->script("http://one/", platform::FakeHttpAnswer::failure(platform::HttpError::Refused));
    fake->script("http://two/", platform::FakeHttpAnswer::failure(platform::HttpError::Timeout));
    fake->script("http://two/",
                 platform::FakeHttpAnswer::with_header("Date", "Sat, 01 Feb 2025 10:00:00 GMT"));
    store.client = fake;
    store.chongshi.enabled = true;
    // First and maximum delay are equal, so the back-off has a known length of 1 s that cannot
    // grow.
    store.chongshi.first_delay_seconds = 1.0f;
    store.chongshi.max_delay_seconds = 1.0f;
    // Round one: both fail, one 0.2 s wait, then the 1 s back-off.
    step_until(
        world, [&] { return fake->sent().size() >= 2; }, 20);
    ASSERT_EQ(fake->sent().size(), 2u);
    const double first_round = world.clock().real_now();
    step_until(
        world, [&] { return fake->sent().size() >= 3; }, 100);
    // The gap is at least 0.2 s of waiting plus 1 s of back-off. The small allowance covers
    // rounding in the summed frame times; there is no upper bound, since waits end on whole
    // frames.
    EXPECT_GE(world.clock().real_now() - first_round, 1.2 - 1e-3);
    step_until(
        world, [&] { return store.chushihua_wancheng; }, 100);
    EXPECT_TRUE(store.chushihua_wancheng);
    // Two rounds of two requests; a date in round two ends the routine, so no third round starts.
    EXPECT_EQ(fake->sent().size(), 4u);
    EXPECT_EQ(store.fuwuqi_shijian, 20250201);
}

TEST_F(StoreStub, WithoutNetworkTheDefaultRoutineKeepsTryingEveryFewTenthsOfASecond) {
    use_addresses({"http://one/", "http://two/"});
    platform::World world;
    auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
    auto fake = std::make_shared<platform::FakeHttpClient>(); // no script: every request is refused
    store.client = fake;
    // Each round sends two requests and waits 0.2 s (the second failed); nothing grows between
    // rounds, so twenty rounds fit in ten seconds of frames (a growing back-off would need minutes).
    step_until(
        world, [&] { return fake->sent().size() >= 40; }, 200);
    // Twenty rounds wait 20 * 0.2 = 4 s of the 10 s that 200 frames give, which leaves about six
    // more frames per round for the requests themselves. The retry settings stay at their defaults
    // on purpose.
    EXPECT_GE(fake->sent().size(), 40u);
    EXPECT_FALSE(store.chushihua_wancheng);
}

TEST_F(StoreStub, OneAddressServesBothRequestsAndAnEmptyDateCountsAsNone) {
    use_addresses({"http://only/"});
    platform::World world;
    auto& store = world.create_object("store").add_component<data::shangdian_jiaoben>();
    // With a single address configured, the second address takes the same value instead of staying
    // empty.
    EXPECT_EQ(store.str1, "http://only/");
    auto fake = std::make_shared<platform::FakeHttpClient>();
    // The header is present but has no value. It has to be handled like a missing one: logged,
    // with the second request then supplying the date.
    fake->script("http://only/", platform::FakeHttpAnswer::with_header("Date", ""));
    fake->script("http://only/",
                 platform::FakeHttpAnswer::with_header("DATE", "Sat, 01 Feb 2025 10:00:00 GMT"));
    store.client = fake;
    store.chongshi.enabled = false;
    platform::LogCapture log;
    step_until(
        world, [&] { return store.chushihua_wancheng; }, 100);
    EXPECT_TRUE(store.chushihua_wancheng);
    EXPECT_EQ(fake->sent(), (std::vector<std::string>{"http://only/", "http://only/"}));
    EXPECT_TRUE(log.contains("DATE is null")); // the empty header of the first answer
    EXPECT_EQ(store.fuwuqi_shijian, 20250201);
}

} // namespace
