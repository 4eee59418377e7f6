/*
 * Stores a date as milliseconds since year 1 and works out the calendar fields from that count.
 * Fields go in through days_from_civil and come out through civil_from_days, with a constant shift
 * between year 1 and 1970. Values are either checked by from_fields or clamped, so the count stays
 * from 0 to kSpanMs - 1, and the getters' plain division relies on that. Local conversions ask the
 * C library for the offset at an instant and shift the count by it.
 */
#include "platform/time/DateTime.h"

#include <time.h>

#include <algorithm>

#include "platform/time/Clocks.h"

namespace platform {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719162;
constexpr std::int64_t kUnixEpochMs = kDaysToUnixEpoch * kMsPerDay;
// Milliseconds from the minimum to one past the maximum date (10000-01-01).
constexpr std::int64_t kSpanMs = 3652059 * kMsPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe 135080, and
    // 584388 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of days_from_civil, with the same March-based years; the final (m <= 2) moves
// January and February back into their calendar year.
Civil civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

bool is_leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int days_in_month(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

Civil civil_of(std::int64_t ms) {
    return civil_from_days(ms / kMsPerDay - kDaysToUnixEpoch);
}

std::int64_t ms_of_day(std::int64_t ms) {
    return ms % kMsPerDay;
}

// Floor division for negative Unix milliseconds.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    // C++ division rounds toward zero, so one is taken off for an inexact negative result:
    // floor_div(-1, 1000) is -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

std::int64_t local_utc_offset_seconds(std::int64_t unix_seconds) {
    time_t t = static_cast<time_t>(unix_seconds);
    struct tm local {};
    // When the C library cannot convert the instant, local time is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

DateTime DateTime::max_value() {
    return DateTime(kSpanMs - 1, DateKind::Unspecified);
}

DateTime DateTime::clamped(std::int64_t ms, DateKind kind) {
    return DateTime(std::clamp<std::int64_t>(ms, 0, kSpanMs - 1), kind);
}

std::optional<DateTime> DateTime::from_fields(int year, int month, int day, int hour, int minute,
                                              int second, int millisecond, DateKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month has to be checked first, because days_in_month uses it as an array index.
    if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    std::int64_t days =
        days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kDaysToUnixEpoch;
    std::int64_t ms =
        days * kMsPerDay + ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return DateTime(ms, kind);
}

// The first clamp reaches one step past the minimum, so an input that is too early becomes -1
// after the shift and clamped then makes it 0.
DateTime DateTime::from_unix_ms(std::int64_t ms) {
    // Keep the sum inside int64 for any input before clamping.
    ms = std::clamp<std::int64_t>(ms, -kUnixEpochMs - 1, kSpanMs);
    return clamped(ms + kUnixEpochMs, DateKind::Utc);
}

DateTime DateTime::now_utc() {
    // The qualifier is needed: a plain unix_ms would name the member function.
    return from_unix_ms(platform::unix_ms());
}
DateTime DateTime::now_local() {
    return now_utc().to_local();
}

int DateTime::year() const {
    return civil_of(ms_).year;
}
int DateTime::month() const {
    return civil_of(ms_).month;
}
int DateTime::day() const {
    return civil_of(ms_).day;
}
int DateTime::hour() const {
    return static_cast<int>(ms_of_day(ms_) / 3600000);
}
int DateTime::minute() const {
    return static_cast<int>(ms_of_day(ms_) / 60000 % 60);
}
int DateTime::second() const {
    return static_cast<int>(ms_of_day(ms_) / 1000 % 60);
}
int DateTime::millisecond() const {
    return static_cast<int>(ms_ % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::day_of_week() const {
    return static_cast<int>((ms_ / kMsPerDay + 1) % 7);
}

std::int64_t DateTime::unix_ms() const {
    // to_utc returns kind Utc, so this calls itself just once.
    if (kind_ == DateKind::Local) return to_utc().unix_ms();
    return ms_ - kUnixEpochMs;
}

DateTime DateTime::to_local() const {
    if (kind_ == DateKind::Local) return *this;
    std::int64_t unix = ms_ - kUnixEpochMs;
    // Rounding down keeps an instant before 1970 in its own second: -1 ms belongs to second -1.
    std::int64_t offset = local_utc_offset_seconds(floor_div(unix, 1000));
    return clamped(ms_ + offset * 1000, DateKind::Local);
}

DateTime DateTime::to_utc() const {
    if (kind_ == DateKind::Utc) return *this;
    // Local fields to the instant: take the offset at the guessed instant, then correct once
    // with the offset at the corrected instant (this settles daylight-saving changes).
    std::int64_t as_utc = floor_div(ms_ - kUnixEpochMs, 1000);
    // In a zone two hours east, local 08:00 is first read as 08:00 UTC and the guess becomes
    // 06:00; the offset in force then is the one applied.
    std::int64_t guess = as_utc - local_utc_offset_seconds(as_utc);
    std::int64_t offset = local_utc_offset_seconds(guess);
    return clamped(ms_ - offset * 1000, DateKind::Utc);
}

} // namespace platform
