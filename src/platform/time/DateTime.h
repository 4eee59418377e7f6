#pragma once
// Calendar dates and times for display and for dates read from outside (HTTP Date headers).
// Decisions:
// - A DateTime is a count of milliseconds since 0001-01-01 00:00:00 in the proleptic Gregorian
//   calendar, plus a kind saying whose clock the fields are on: Utc, Local, or Unspecified
//   (fields as written, no zone known).
// - The default value is the minimum date, year 1, January 1, 00:00:00.000 (Unspecified);
//   the maximum is 9999-12-31 23:59:59.999. Conversions that would leave that span clamp to
//   its ends; from_fields refuses fields outside it.
// - to_local() reads Utc and Unspecified values as UTC and applies the system time zone's
//   offset at that instant (daylight saving included); a Local value is returned as is.
//   to_utc() reads Local and Unspecified values as local time.
// - unix_ms() is the instant in Unix milliseconds; Utc and Unspecified fields are read as UTC,
//   Local fields are converted first.
// - The system time zone is the C library's (the TZ variable); a program that changes TZ
//   calls tzset() before the next conversion.

#include <cstdint>
#include <optional>

namespace platform {

/// Whose clock a DateTime's fields are on.
enum class DateKind { Unspecified, Utc, Local };

/// A date and time of day with millisecond resolution.
class DateTime {
public:
    /// The minimum date.
    DateTime() = default;
    /// Year 1, January 1, 00:00 (also the default value).
    static DateTime min_value() { return {}; }
    /// 9999-12-31 23:59:59.999.
    static DateTime max_value();
    /// The date of the given fields, or none when a field is out of range (month 13, 30 Feb,
    /// hour 24, year 0 or 10000 ...).
    static std::optional<DateTime> from_fields(int year, int month, int day, int hour = 0,
                                               int minute = 0, int second = 0, int millisecond = 0,
                                               DateKind kind = DateKind::Unspecified);
    /// The UTC date of a Unix millisecond count (clamped to the span of dates).
    static DateTime from_unix_ms(std::int64_t ms);
    /// The current date and time on the wall clock, in local time.
    static DateTime now_local();
    /// The current date and time on the wall clock, in UTC.
    static DateTime now_utc();

    int year() const;
    /// 1 to 12.
    int month() const;
    /// 1 to 31.
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    /// 0 = Sunday ... 6 = Saturday.
    int day_of_week() const;
    DateKind kind() const { return kind_; }
    /// Milliseconds since the minimum date, on this value's own clock.
    std::int64_t ms_since_min() const { return ms_; }

    /// The instant in Unix milliseconds.
    std::int64_t unix_ms() const;
    /// The same instant in local time.
    DateTime to_local() const;
    /// The same instant in UTC.
    DateTime to_utc() const;

    /// Same fields and same kind.
    bool operator==(const DateTime&) const = default;

private:
    DateTime(std::int64_t ms, DateKind kind) : ms_(ms), kind_(kind) {}
    static DateTime clamped(std::int64_t ms, DateKind kind);
    std::int64_t ms_ = 0;
    DateKind kind_ = DateKind::Unspecified;
};

/// Offset of the system time zone from UTC, in seconds east, at the given Unix instant.
std::int64_t local_utc_offset_seconds(std::int64_t unix_seconds);

} // namespace platform
