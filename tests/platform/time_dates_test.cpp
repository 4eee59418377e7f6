// Date-time fields, conversions between UTC and local time, and date parsing tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/time/Clocks.h"
#include "platform/time/DateParse.h"
#include "platform/time/DateTime.h"

using namespace platform;

namespace {

// Runs a test under a fixed time zone (POSIX form, so no zone database is needed) and puts
// the previous zone back afterwards.
class TimeZone {
public:
    // The zone is an environment variable and so belongs to the whole process; code on other
    // threads that reads local time meanwhile would see the change.
    explicit TimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        // Tells a variable that was not set from one set to an empty text, so that the destructor
        // can remove it again in the first case.
        had_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; without it, conversions could go on using the earlier
        // zone.
        tzset();
    }
    ~TimeZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// For valid dates only: from_fields gives an empty optional for bad fields, and this dereferences
// the result without looking.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *DateTime::from_fields(y, mo, d, h, mi, s, 0, DateKind::Utc);
}

} // namespace

TEST(DateTime, MinimumDateAndFields) {
    DateTime min;
    EXPECT_EQ(min, DateTime::min_value());
    EXPECT_EQ(min.year(), 1);
    EXPECT_EQ(min.month(), 1);
    EXPECT_EQ(min.day(), 1);
    EXPECT_EQ(min.hour(), 0);
    EXPECT_EQ(min.minute(), 0);
    // The Gregorian calendar is carried back to year 1, where 1 January falls on a Monday.
    EXPECT_EQ(min.day_of_week(), 1); // a Monday
    EXPECT_EQ(min.ms_since_min(), 0);

    DateTime max = DateTime::max_value();
    EXPECT_EQ(max.year(), 9999);
    EXPECT_EQ(max.month(), 12);
    EXPECT_EQ(max.day(), 31);
    EXPECT_EQ(max.millisecond(), 999);

    auto leap = DateTime::from_fields(2024, 2, 29, 23, 59, 58, 250);
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->year(), 2024);
    EXPECT_EQ(leap->month(), 2);
    EXPECT_EQ(leap->day(), 29);
    EXPECT_EQ(leap->hour(), 23);
    EXPECT_EQ(leap->minute(), 59);
    EXPECT_EQ(leap->second(), 58);
    EXPECT_EQ(leap->millisecond(), 250);
    EXPECT_EQ(leap->day_of_week(), 4); // Thursday
    EXPECT_FALSE(DateTime::from_fields(2023, 2, 29));
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_FALSE(DateTime::from_fields(1900, 2, 29));
    EXPECT_TRUE(DateTime::from_fields(2000, 2, 29));
    // Year 0 lies before the first representable year. Like the cases below, it gives an empty
    // result and is not moved to a nearby date.
    EXPECT_FALSE(DateTime::from_fields(0, 12, 31));
    EXPECT_FALSE(DateTime::from_fields(2020, 13, 1));
    EXPECT_FALSE(DateTime::from_fields(2020, 4, 31));
    // Hours end at 23; 24 is refused and not carried into the next day.
    EXPECT_FALSE(DateTime::from_fields(2020, 1, 1, 24));
}

TEST(DateTime, UnixMilliseconds) {
    EXPECT_EQ(utc(1970, 1, 1).unix_ms(), 0);
    EXPECT_EQ(utc(2001, 9, 9, 1, 46, 40).unix_ms(), 1000000000000LL);
    // Instants before 1970 are negative: one second earlier is -1000.
    EXPECT_EQ(utc(1969, 12, 31, 23, 59, 59).unix_ms(), -1000);
    // 1700000000 seconds is 14 November 2023, 22:13:20 UTC, and the remaining 123 become the
    // milliseconds.
    DateTime t = DateTime::from_unix_ms(1700000000123LL);
    EXPECT_EQ(t.kind(), DateKind::Utc);
    EXPECT_EQ(t.year(), 2023);
    EXPECT_EQ(t.month(), 11);
    EXPECT_EQ(t.day(), 14);
    EXPECT_EQ(t.hour(), 22);
    EXPECT_EQ(t.millisecond(), 123);
    EXPECT_EQ(t.unix_ms(), 1700000000123LL);
    // Values outside years 1 to 9999 are held at the nearest end, so even the extreme integers
    // give a valid date.
    EXPECT_EQ(DateTime::from_unix_ms(INT64_MIN).ms_since_min(), 0);
    EXPECT_EQ(DateTime::from_unix_ms(INT64_MAX).year(), 9999);

    // Two readings around the call enclose it, so no tolerance is needed as long as the system
    // clock is not set back in between.
    std::int64_t before = unix_ms();
    std::int64_t now = DateTime::now_utc().unix_ms();
    EXPECT_GE(now, before);
    EXPECT_LE(now, unix_ms());
}

TEST(Clocks, MonotonicClockNeverGoesBack) {
    std::int64_t a = monotonic_ms();
    double s = monotonic_seconds();
    std::int64_t b = monotonic_ms();
    EXPECT_LE(a, b);
    // The seconds are read between a and b, so they must lie between them. The one millisecond
    // allowed covers the rounding of a and b to whole milliseconds.
    EXPECT_LE(static_cast<double>(a) / 1000.0, s + 0.001);
    EXPECT_GE(static_cast<double>(b) / 1000.0, s - 0.001);
}

TEST(DateTime, UtcToLocalAcrossTheDateLine) {
    {
        // POSIX zones give the hours to add to local time to reach UTC, so the sign is the reverse
        // of the usual one: "-9" is UTC+9.
        TimeZone east("XYZ-9"); // nine hours east of UTC
        // 20:00 plus nine hours is 29:00, that is 05:00 on the 16th.
        DateTime local = utc(1994, 11, 15, 20, 0, 0).to_local();
        EXPECT_EQ(local.kind(), DateKind::Local);
        EXPECT_EQ(local.day(), 16);
        EXPECT_EQ(local.hour(), 5);
        // A local value still names the same instant: unix_ms() takes the zone offset out again.
        EXPECT_EQ(local.unix_ms(), utc(1994, 11, 15, 20).unix_ms());
        EXPECT_EQ(local.to_utc(), utc(1994, 11, 15, 20));
        DateTime now = DateTime::now_local();
        EXPECT_EQ(now.kind(), DateKind::Local);
        // Five seconds leave room for a slow run, yet an offset forgotten or applied twice would
        // be wrong by nine hours, 32,400,000 ms.
        EXPECT_NEAR(static_cast<double>(now.unix_ms()), static_cast<double>(unix_ms()), 5000.0);
    }
    {
        TimeZone west("ABC+5"); // five hours west
        // 03:30 less five hours is 22:30 on the day before, which takes the day, the month and the
        // year back together.
        DateTime local = utc(2020, 1, 1, 3, 30, 0).to_local();
        EXPECT_EQ(local.year(), 2019);
        EXPECT_EQ(local.month(), 12);
        EXPECT_EQ(local.day(), 31);
        EXPECT_EQ(local.hour(), 22);
        // The minimum date does not go below year 1 in a zone west of UTC.
        EXPECT_EQ(DateTime::min_value().to_local().ms_since_min(), 0);
    }
    {
        // Daylight saving time: central European rules, summer offset +2, winter +1.
        TimeZone cet("CET-1CEST,M3.5.0,M10.5.0/3");
        // Summer time runs from the last Sunday of March to the last Sunday of October, so July
        // adds two hours and January one: the offset follows the date being converted, not
        // today's.
        EXPECT_EQ(utc(2021, 7, 1, 12).to_local().hour(), 14);
        EXPECT_EQ(utc(2021, 1, 1, 12).to_local().hour(), 13);
        // The way back uses the summer offset as well: 14:00 less two hours is 12:00 UTC.
        DateTime summer_local = *DateTime::from_fields(2021, 7, 1, 14, 0, 0, 0, DateKind::Local);
        EXPECT_EQ(summer_local.to_utc(), utc(2021, 7, 1, 12));
    }
}

TEST(DateParse, ExactForms) {
    struct Case {
        const char* text;
        bool with_offset; // which exact parser
        DateParseError error;
        // For a text that is refused this is the minimum date, so the table also fixes what a
        // failed parse returns.
        DateTime utc_value;
    };
    const DateTime min;
    // BadFormat is for text of the wrong shape, such as a one-digit day or a missing zone;
    // BadField is for the right shape with an impossible value, such as 30 February or second 60.
    // The offset is subtracted: 03:42:31 at -04:30 is 08:12:31 UTC, and 01:00 on the 16th at
    // +08:00 is 17:00 on the 15th. The weekday belongs to the date as written, before that shift.
    // In the OutOfRange case, 00:30 on the first day less one hour would fall before the minimum.
    const Case cases[] = {
        {"Tue, 15 Nov 1994 08:12:31 GMT", false, DateParseError::None,
         utc(1994, 11, 15, 8, 12, 31)},
        {"tue, 15 nov 1994 08:12:31 gmt", false, DateParseError::None,
         utc(1994, 11, 15, 8, 12, 31)},
        {"  Sun, 06 Nov 1994 08:49:37 GMT\r\n", false, DateParseError::None,
         utc(1994, 11, 6, 8, 49, 37)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", false, DateParseError::None,
         utc(2024, 2, 29, 23, 59, 59)},
        {"Mon, 15 Nov 1994 08:12:31 GMT", false, DateParseError::WrongWeekday, min},
        {"Tue, 5 Nov 1994 08:12:31 GMT", false, DateParseError::BadFormat, min},
        {"Tue, 15 Nov 1994 08:12:31", false, DateParseError::BadFormat, min},
        {"Tue, 15 Nov 1994 08:12:31 +00:00", false, DateParseError::BadFormat, min},
        {"Tue, 15 Nov 1994 08:12 GMT", false, DateParseError::BadFormat, min},
        {"Tue, 15 Foo 1994 08:12:31 GMT", false, DateParseError::BadFormat, min},
        {"Fri, 30 Feb 2024 08:12:31 GMT", false, DateParseError::BadField, min},
        {"Tue, 15 Nov 1994 24:00:00 GMT", false, DateParseError::BadField, min},
        {"Tue, 15 Nov 1994 08:12:60 GMT", false, DateParseError::BadField, min},
        {"", false, DateParseError::Empty, min},
        {"not a date", false, DateParseError::BadFormat, min},
        {"Tue, 15 Nov 1994 10:12:31 +02:00", true, DateParseError::None,
         utc(1994, 11, 15, 8, 12, 31)},
        {"Tue, 15 Nov 1994 10:12:31 +0200", true, DateParseError::None,
         utc(1994, 11, 15, 8, 12, 31)},
        {"Tue, 15 Nov 1994 03:42:31 -04:30", true, DateParseError::None,
         utc(1994, 11, 15, 8, 12, 31)},
        {"Wed, 16 Nov 1994 01:00:00 +08:00", true, DateParseError::None, utc(1994, 11, 15, 17)},
        {"Tue, 15 Nov 1994 10:12:31 +00:00", true, DateParseError::None,
         utc(1994, 11, 15, 10, 12, 31)},
        {"Tue, 15 Nov 1994 10:12:31 GMT", true, DateParseError::BadFormat, min},
        {"Tue, 15 Nov 1994 10:12:31 +2:00", true, DateParseError::BadFormat, min},
        {"Tue, 15 Nov 1994 10:12:31 +02", true, DateParseError::BadFormat, min},
        {"Tue, 15 Nov 1994 10:12:31 +15:00", true, DateParseError::BadField, min},
        {"Tue, 15 Nov 1994 10:12:31 +02:60", true, DateParseError::BadField, min},
        {"Mon, 01 Jan 0001 00:30:00 +01:00", true, DateParseError::OutOfRange, min},
        {"   ", true, DateParseError::Empty, min},
    };
    for (const Case& c : cases) {
        // The two parsers do not accept each other's zones: one wants the literal GMT, the other a
        // sign with two-digit hours and minutes. The table has a refused case for each.
        DateParseResult r = c.with_offset ? parse_with_offset(c.text) : parse_rfc1123(c.text);
        EXPECT_EQ(r.error, c.error) << "\"" << c.text << "\"";
        EXPECT_EQ(r.value, c.utc_value) << "\"" << c.text << "\"";
        EXPECT_EQ(r.ok(), c.error == DateParseError::None);
    }
}

TEST(DateParse, GeneralFallback) {
    // Fixes the zone, because results with a zone are given in local time and would otherwise
    // depend on the machine.
    TimeZone east("XYZ-9");
    struct Case {
        const char* text;
        DateParseError error;
        // The expected fields as the result shows them, so already in local time where the text
        // names a zone.
        int y, mo, d, h, mi, s;
        DateKind kind;
    };
    using E = DateParseError;
    using K = DateKind;
    // Offsets are taken out first and nine hours added after: 20:12:31 at +01:00 is 19:12:31 UTC
    // and 04:12:31 the next day, while 10:12:31 at GMT+02:00 is 08:12:31 UTC and 17:12:31 the same
    // day. Missing seconds or a missing time count as zero. A two-digit year is refused, so no
    // century is guessed.
    const Case cases[] = {
        // With a zone: the local time (nine hours east) of the instant.
        {"Tue, 15 Nov 1994 20:12:31 GMT", E::None, 1994, 11, 16, 5, 12, 31, K::Local},
        {"15 Nov 1994 20:12:31 UTC", E::None, 1994, 11, 16, 5, 12, 31, K::Local},
        {"Tuesday, 15 November 1994 20:12 GMT", E::None, 1994, 11, 16, 5, 12, 0, K::Local},
        {"Sun, 06-Nov-1994 08:49:37 GMT", E::None, 1994, 11, 6, 17, 49, 37, K::Local},
        {"Tue, 15 Nov 1994 10:12:31 GMT+02:00", E::None, 1994, 11, 15, 17, 12, 31, K::Local},
        {"1994-11-15T20:12:31Z", E::None, 1994, 11, 16, 5, 12, 31, K::Local},
        {"1994-11-15T20:12:31.250+01:00", E::None, 1994, 11, 16, 4, 12, 31, K::Local},
        {"1994-11-15 20:12:31 -0100", E::None, 1994, 11, 16, 6, 12, 31, K::Local},
        // Without a zone: the fields as written.
        {"1994-11-15", E::None, 1994, 11, 15, 0, 0, 0, K::Unspecified},
        {"2024/2/9 7:05", E::None, 2024, 2, 9, 7, 5, 0, K::Unspecified},
        {"6 Nov 1994", E::None, 1994, 11, 6, 0, 0, 0, K::Unspecified},
        // Failures give the minimum date.
        {"", E::Empty, 1, 1, 1, 0, 0, 0, K::Unspecified},
        {"tomorrow", E::BadFormat, 1, 1, 1, 0, 0, 0, K::Unspecified},
        {"1994-13-01", E::BadField, 1, 1, 1, 0, 0, 0, K::Unspecified},
        {"Mon, 15 Nov 1994 08:12:31 GMT", E::WrongWeekday, 1, 1, 1, 0, 0, 0, K::Unspecified},
        {"1994-11-15T20:12:31 junk", E::BadFormat, 1, 1, 1, 0, 0, 0, K::Unspecified},
        {"15 Nov 94", E::BadFormat, 1, 1, 1, 0, 0, 0, K::Unspecified},
    };
    for (const Case& c : cases) {
        DateParseResult r = parse_general(c.text);
        EXPECT_EQ(r.error, c.error) << "\"" << c.text << "\"";
        const DateTime& v = r.value;
        EXPECT_EQ(v.year(), c.y) << c.text;
        EXPECT_EQ(v.month(), c.mo) << c.text;
        EXPECT_EQ(v.day(), c.d) << c.text;
        EXPECT_EQ(v.hour(), c.h) << c.text;
        EXPECT_EQ(v.minute(), c.mi) << c.text;
        EXPECT_EQ(v.second(), c.s) << c.text;
        // The kind tells a converted time from fields kept as written, which the numbers alone
        // could not show.
        EXPECT_EQ(v.kind(), c.kind) << c.text;
    }
    // The table has no column for milliseconds, so the fraction is checked here; a shift by whole
    // hours leaves it unchanged.
    EXPECT_EQ(parse_general("1994-11-15T20:12:31.250Z").value.millisecond(), 250);
}
