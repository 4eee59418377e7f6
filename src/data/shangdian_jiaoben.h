#pragma once
// The desktop store stand-in on the dungeon hub's object: achievement records built from ids
// the scene gives, the sum of cleared rooms' damage, and the date fetched from the Date header
// of two web servers. Its store operations are empty.
//
// Decisions:
// - Singleton kept across scene loads (first copy `this_one`, later copies destroy their object).
// - The two web addresses `str` and `str1` are the first two `web_addresses` of the program's
//   settings (none by default: then the date routine does nothing; with one address both
//   requests go to it). A test may set them before the start.
// - The requests come from `client` (the libcurl client unless a test installs another).
// - A request "finished without error" when a response arrived with status below 400; the
//   header "DATE" is matched case-insensitively; a header with an empty value counts as none.
// - Each round runs as the design says, its 0.2 s waits on real time, and a round without a date
//   starts the next one at once: the routine keeps trying without limit. `chongshi` can add a
//   wait between rounds (RetryPolicy: first delay × factor^n, capped, in real seconds; none by
//   default) or switch the retries off, so that the routine ends after one round (tests).
// - FormattingGMT never throws: a text it cannot read gives the minimum date.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/chengjiu_shuju.h"
#include "platform/core/Component.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpSettings.h"
#include "platform/time/DateTime.h"

namespace data {

/// The desktop store stub and network date.
class shangdian_jiaoben : public platform::Component {
    PLATFORM_COMPONENT(shangdian_jiaoben)
public:
    /// Two short tags, not read.
    std::string str_zs = "zs";
    std::string str_rs = "rs";
    /// First web address of the date fetch.
    std::string str;
    /// Second web address of the date fetch.
    std::string str1;
    /// The fetched date and time (local time).
    platform::DateTime fuwuqi_shijian_shangdian;
    /// The live component.
    static platform::Handle<shangdian_jiaoben> this_one;
    /// The fetched date as year × 10000 + month × 100 + day; 0 until fetched.
    std::int32_t fuwuqi_shijian = 0;
    /// Set when the date has been fetched.
    bool chushihua_wancheng = false;
    /// Not read.
    bool chushihua_pc_wancheng = false;
    bool tongji_baocun_bool = false;
    /// Achievements, rebuilt at each start.
    std::vector<chengjiu_shuju> chengjiu_list;
    /// Sum of the cleared rooms' damage totals.
    std::int64_t rshang_fen = 0;
    /// Not read.
    std::int64_t rshang_fen_zong = 0;
    /// Achievement ids (scene).
    std::vector<std::string> chengjiu_ids;

    /// Wait between rounds of the date fetch, or no retries (see above).
    platform::RetryPolicy chongshi = default_retry();
    /// Where the date requests come from.
    std::shared_ptr<platform::HttpClient> client;

    void reflect(platform::Visitor& v) override;
    void on_created() override;
    void start() override;

    /// Adds a cleared room's damage total.
    void ripaiming(std::int64_t num);
    /// Reads an HTTP date; the minimum date when it cannot.
    static platform::DateTime FormattingGMT(const std::string& gmt);
    /// Marks the set-up done (called by nothing).
    void chushihua_wancheng_zhixing() { chushihua_wancheng = true; }
    /// Achievement reward level: does nothing.
    void chengjiu_jianglijibie() {}
    /// Leaderboard upload: does nothing.
    void paihangbang___shangcun() {}

    /// The date routine over the two addresses.
    platform::Routine IEGetHTTP_Time(std::string url, std::string url2);

private:
    // Retries on, with no wait between rounds beyond the rounds' own 0.2 s waits.
    static platform::RetryPolicy default_retry() {
        platform::RetryPolicy p;
        p.enabled = true;
        p.first_delay_seconds = 0.0f;
        p.max_delay_seconds = 0.0f;
        return p;
    }
};

} // namespace data
