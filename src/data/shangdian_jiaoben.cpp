/*
 * Fetches the current date from the Date header of web responses and keeps the achievement list
 * and the damage sum. `on_created` settles the two addresses, `start` launches the routine with
 * them, and the routine hands the header it finds to `FormattingGMT`. The result is stored as a
 * full date and as one number, after which `chushihua_wancheng` is set. Code that uses the date
 * should wait for that flag, because the routine spans many frames and may run for a long time
 * without an answer.
 */
#include "data/shangdian_jiaoben.h"

#include <algorithm>
#include <cctype>

#include "data/Singleton.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/time/DateParse.h"

namespace data {

platform::Handle<shangdian_jiaoben> shangdian_jiaoben::this_one;

void shangdian_jiaoben::reflect(platform::Visitor& v) {
    platform::visit(v, "str_zs", str_zs);
    platform::visit(v, "str_rs", str_rs);
    platform::visit(v, "str", str);
    platform::visit(v, "str1", str1);
    platform::visit(v, "fuwuqi_shijian", fuwuqi_shijian);
    platform::visit(v, "chushihua_wancheng", chushihua_wancheng);
    platform::visit(v, "chushihua_pc_wancheng", chushihua_pc_wancheng);
    platform::visit(v, "tongji_baocun_bool", tongji_baocun_bool);
    platform::visit(v, "chengjiu_list", chengjiu_list);
    platform::visit(v, "rshang_fen", rshang_fen);
    platform::visit(v, "rshang_fen_zong", rshang_fen_zong);
    platform::visit(v, "chengjiu_ids", chengjiu_ids);
}

void shangdian_jiaoben::on_created() {
    // A later copy stops here and takes no addresses, since its object is being destroyed.
    if (!become_singleton(*this, this_one, true)) return;
    const auto& addresses = platform::current_settings().web_addresses;
    // Addresses that are already set are kept; the settings only fill gaps. With a single address,
    // `str1` becomes a copy of `str`.
    if (str.empty() && !addresses.empty()) str = addresses[0];
    if (str1.empty() && !str.empty()) str1 = addresses.size() > 1 ? addresses[1] : str;
}

void shangdian_jiaoben::start() {
    // Without a first address no routine starts, so the date stays 0 and the flag is not set from
    // here. A client installed beforehand is kept.
    if (!str.empty()) {
        if (!client) client = platform::make_curl_http_client();
        // The fallback is repeated here because `str` may have been set after `on_created`, which
        // leaves `str1` empty.
        start_routine(IEGetHTTP_Time(str, str1.empty() ? str : str1));
    }
    chengjiu_list.clear();
    for (const std::string& id : chengjiu_ids) chengjiu_list.emplace_back(id, "", "");
}

void shangdian_jiaoben::ripaiming(std::int64_t num) {
    rshang_fen += num;
}

namespace {

// The Date header of a finished request, or null: a request that failed, or an answer without
// the header (or with an empty one).
const std::string* date_of(const platform::HttpRequest& r) {
    if (!r.succeeded()) return nullptr;
    const std::string* value = r.header("DATE");
    return value != nullptr && !value->empty() ? value : nullptr;
}

} // namespace

namespace {
// Rounds counted for the wait between rounds; the count stops there (the wait is capped long
// before) so that it never overflows however long the routine runs.
constexpr int kMaxAttempt = 1000;
} // namespace

// The addresses are taken by value because the routine outlives the call that starts it. Both
// requests are sent in every round, one after the other, and the first answer takes precedence.
platform::Routine shangdian_jiaoben::IEGetHTTP_Time(std::string url, std::string url2) {
    std::shared_ptr<platform::HttpClient> http = client; // outlives the requests below
    for (int attempt = 0;; attempt = std::min(attempt + 1, kMaxAttempt)) {
        auto first = http->get(url);
        auto second = http->get(url2);
        first->send();
        co_await platform::WaitUntil{[&first] { return first->poll(); }};
        second->send();
        co_await platform::WaitUntil{[&second] { return second->poll(); }};
        // `date` points into a request's headers. It stays valid across the waits below because
        // `first` and `second` live until the round ends.
        const std::string* date = date_of(*first);
        if (date == nullptr) {
            if (first->succeeded()) {
                platform::log("DATE is null");
                co_await platform::WaitRealSeconds{0.2f};
            }
            // The second answer counts only when the first gave no date. The pauses add up: two
            // answers without a date cost 0.6 s, two failed requests 0.2 s.
            date = date_of(*second);
            if (date == nullptr) {
                if (second->succeeded()) {
                    platform::log("DATE is null");
                    co_await platform::WaitRealSeconds{0.2f};
                    co_await platform::WaitRealSeconds{0.2f};
                } else {
                    co_await platform::WaitRealSeconds{0.2f};
                }
            }
        }
        if (date != nullptr) {
            fuwuqi_shijian_shangdian = FormattingGMT(*date);
            const platform::DateTime& d = fuwuqi_shijian_shangdian;
            // Year 2000, month 3, day 9 becomes 20000309, so a later day always compares as the
            // larger number. The flag is set after both values are stored.
            fuwuqi_shijian = d.year() * 10000 + d.month() * 100 + d.day();
            chushihua_wancheng = true;
            co_return;
        }
        // A negative delay means the retries are off, so the routine ends without a date; 0 goes
        // straight into the next round.
        const float wait = chongshi.delay_for(attempt);
        if (wait < 0) co_return; // retries are off
        if (wait > 0) co_await platform::WaitRealSeconds{wait};
    }
}

platform::DateTime shangdian_jiaoben::FormattingGMT(const std::string& gmt) {
    enum class Format { None, Offset, Gmt };
    std::string text = gmt;
    Format format = Format::None;
    // A "+0" is taken as a numeric offset. "GMT" is cut out first so that a text ending in
    // "GMT+0800" reaches the offset parser as "+0800".
    if (text.find("+0") != std::string::npos) {
        // One pass from left to right: pieces that meet after a removal are not removed again.
        for (auto at = text.find("GMT"); at != std::string::npos; at = text.find("GMT", at))
            text.erase(at, 3);
        format = Format::Offset;
    }
    std::string upper = text;
    // Parameter type unsigned char matters: `std::toupper` is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    // Runs after the offset test and overrides it. The usual header form ending in "GMT" has no
    // "+0" and is recognised here, in any letter case.
    if (upper.find("GMT") != std::string::npos) format = Format::Gmt;
    platform::DateParseResult r;
    switch (format) {
    case Format::Offset:
        r = platform::parse_with_offset(text);
        break;
    case Format::Gmt:
        r = platform::parse_rfc1123(text);
        break;
    case Format::None:
        // This branch returns the parser's value as it is, without the conversion to local time
        // made for the other two formats.
        return platform::parse_general(text).value;
    }
    return r.ok() ? r.value.to_local() : platform::DateTime::min_value();
}

} // namespace data
