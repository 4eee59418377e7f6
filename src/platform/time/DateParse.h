#pragma once
// Reading dates from outside text (HTTP Date headers). A failure is a result, never an
// exception: the value is then the minimum date and `error` says why. Decisions:
// - Leading and trailing white space (a header's CR LF) is ignored everywhere.
// - parse_rfc1123: exactly "ddd, dd MMM yyyy HH:mm:ss GMT" (English day and month
//   abbreviations, matched without regard to case; two-digit day, hour, minute and second,
//   four-digit year; single spaces). The result is the UTC instant (kind Utc).
// - parse_with_offset: exactly "ddd, dd MMM yyyy HH:mm:ss zzz" where zzz is "+hh:mm", "-hh:mm",
//   "+hhmm" or "-hhmm" (at most 14 hours, minutes below 60). The result is the instant adjusted
//   to UTC (kind Utc): "... 08:00:00 +02:00" gives 06:00 UTC.
// - In both exact forms the weekday must be the weekday of the date (WrongWeekday otherwise),
//   fields must exist (no 30 February, hour 24 or second 60: BadField), and an instant that
//   falls before year 1 or after 9999 once adjusted is OutOfRange.
// - parse_general, the fallback, accepts:
//   * "[ddd[dddd],] d[d] MMM[MMMM] yyyy [HH:mm[:ss]] [zone]" (RFC 1123 and its relaxed forms,
//     full English names too), and
//   * ISO 8601 "yyyy-mm-dd[(T| )HH:mm[:ss[.fff...]]][zone]" (also with "/" between date parts),
//   where zone is "GMT", "UTC", "UT", "Z", "+hh:mm", "+hhmm" or "+hh" (or "-"). A weekday, when
//   given, must match. With a zone the result is that instant in local time (kind Local);
//   without one it is the fields as written (kind Unspecified), as general date reading does.

#include <string_view>

#include "platform/time/DateTime.h"

namespace platform {

/// Why a date text was not read.
enum class DateParseError { None, Empty, BadFormat, BadField, WrongWeekday, OutOfRange };

/// The outcome of reading a date: the date, or the minimum date and the reason.
struct DateParseResult {
    DateTime value;
    DateParseError error = DateParseError::None;
    bool ok() const { return error == DateParseError::None; }
};

/// Exact RFC 1123 form ending in "GMT"; the UTC instant.
DateParseResult parse_rfc1123(std::string_view text);
/// Exact RFC 1123 form with a numeric offset instead of "GMT"; the UTC instant.
DateParseResult parse_with_offset(std::string_view text);
/// The general fallback (see the header comment).
DateParseResult parse_general(std::string_view text);

} // namespace platform
