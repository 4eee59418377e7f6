/*
 * Turns date text into a DateTime by moving a Cursor over the trimmed text and collecting raw
 * numbers in Fields, which finish then checks and converts. The two exact parsers share one reader
 * for date and time and differ in the zone they expect after it. The general parser tries the
 * year-first form, then the form with a named month. A reader that returns false means the wrong
 * shape; an impossible offset is noted in an error variable instead, and other impossible numbers
 * are refused in finish.
 */
#include "platform/time/DateParse.h"

#include <cctype>
#include <optional>
#include <string>

namespace platform {
namespace {

// The order fixes the numbers: Sunday is 0, as in DateTime::day_of_week, and January is 0, so
// callers add 1 for the month.
const char* const kDays[] = {"sunday",   "monday", "tuesday", "wednesday",
                             "thursday", "friday", "saturday"};
const char* const kMonths[] = {"january",   "february", "march",    "april",
                               "may",       "june",     "july",     "august",
                               "september", "october",  "november", "december"};

char lower(char c) {
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // may hold for non-ASCII bytes.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_alpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A read position over the text with small matching steps; each step returns false and
// leaves the position alone when the text does not match.
struct Cursor {
    std::string_view s;
    // Stays at or below s.size(), so the remaining length s.size() - i does not wrap. At the end
    // peek gives '\0', which stops the digit, letter and space loops.
    std::size_t i = 0;

    bool done() const { return i == s.size(); }
    char peek() const { return done() ? '\0' : s[i]; }
    bool literal(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    bool word(std::string_view w) { // case-insensitive
        if (s.size() - i < w.size()) return false;
        for (std::size_t k = 0; k < w.size(); ++k)
            if (lower(s[i + k]) != lower(w[k])) return false;
        i += w.size();
        return true;
    }
    // Exactly n digits when min == max == n, else between min and max digits.
    std::optional<int> digits(int min, int max) {
        // Digits past max stay unread: with max 4, "20245" gives 2024 and leaves the 5 for the
        // next step.
        std::size_t start = i;
        int v = 0, n = 0;
        while (n < max && is_digit(peek())) v = v * 10 + (s[i++] - '0'), ++n;
        if (n < min) {
            i = start;
            return std::nullopt;
        }
        return v;
    }
    std::string_view letters() {
        std::size_t start = i;
        while (is_alpha(peek())) ++i;
        return s.substr(start, i - start);
    }
    void skip_spaces() {
        while (is_space(peek())) ++i;
    }
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// Index of a day or month name: the three-letter abbreviation, or (when `full_allowed`) the
// whole name; -1 when it is neither.
int name_index(std::string_view w, const char* const* names, int count, bool full_allowed) {
    // Lengths between the two forms fail: "sep" and, with full_allowed, "september" give 8, but
    // "sept" gives -1.
    std::string low;
    for (char c : w) low += lower(c);
    for (int k = 0; k < count; ++k) {
        std::string_view n = names[k];
        if (low == n.substr(0, 3) || (full_allowed && low == n)) return k;
    }
    return -1;
}

// Date and time fields as read, before they are checked.
struct Fields {
    int weekday = -1; // -1: none given
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    bool has_zone = false;
    int offset_minutes = 0; // east of UTC
};

DateParseResult failure(DateParseError e) {
    return {DateTime::min_value(), e};
}

// Checks the fields and builds the result: the UTC instant, or for `to_local` the local time
// of that instant (Unspecified fields when no zone was given).
DateParseResult finish(const Fields& f, bool to_local) {
    auto date = DateTime::from_fields(f.year, f.month, f.day, f.hour, f.minute, f.second, f.ms,
                                      f.has_zone ? DateKind::Utc : DateKind::Unspecified);
    if (!date) return failure(DateParseError::BadField);
    // The weekday is compared with the date as written, before the offset can move the instant to
    // another day.
    if (f.weekday >= 0 && date->day_of_week() != f.weekday)
        return failure(DateParseError::WrongWeekday);
    if (!f.has_zone) return {*date, DateParseError::None};
    // An offset east of UTC is subtracted: for 08:00 +02:00, 120 minutes or 7200000 ms come off,
    // leaving 06:00.
    std::int64_t ms = date->unix_ms() - f.offset_minutes * 60000LL;
    DateTime utc = DateTime::from_unix_ms(ms);
    // from_unix_ms clamps instead of failing, so a changed count shows that the instant fell
    // outside the span. Year 1, January 1, 00:00 +02:00 ends here.
    if (utc.unix_ms() != ms) return failure(DateParseError::OutOfRange);
    return {to_local ? utc.to_local() : utc, DateParseError::None};
}

// "+hh:mm", "+hhmm", and with `short_allowed` also "+hh"; false when it is not there.
bool numeric_offset(Cursor& c, Fields& f, bool short_allowed, DateParseError& error) {
    std::size_t start = c.i;
    int sign = c.literal('+') ? 1 : c.literal('-') ? -1 : 0;
    if (sign == 0) return false;
    auto h = c.digits(2, 2);
    if (!h) return c.i = start, false;
    std::optional<int> m;
    if (c.literal(':')) {
        m = c.digits(2, 2);
        if (!m) return c.i = start, false;
    } else {
        m = c.digits(2, 2);
        if (!m && short_allowed) m = 0;
        if (!m) return c.i = start, false;
    }
    // A bad value is noted but still consumed, so callers can tell "+15:00" (BadField) from text
    // that is no offset at all (BadFormat).
    if (*h > 14 || *m > 59 || (*h == 14 && *m > 0)) error = DateParseError::BadField;
    f.has_zone = true;
    f.offset_minutes = sign * (*h * 60 + *m);
    return true;
}

// "ddd, dd MMM yyyy HH:mm:ss " of both exact forms.
bool exact_date_time(Cursor& c, Fields& f) {
    if (c.s.size() - c.i < 3) return false;
    f.weekday = name_index(c.s.substr(c.i, 3), kDays, 7, false);
    if (f.weekday < 0) return false;
    c.i += 3;
    if (!c.literal(',') || !c.literal(' ')) return false;
    auto d = c.digits(2, 2);
    if (!d || !c.literal(' ') || c.s.size() - c.i < 3) return false;
    // name_index gives -1 for no match, so after adding 1 the months are 1 to 12 and 0 means
    // failure.
    f.month = name_index(c.s.substr(c.i, 3), kMonths, 12, false) + 1;
    if (f.month == 0) return false;
    c.i += 3;
    if (!c.literal(' ')) return false;
    auto y = c.digits(4, 4);
    if (!y || !c.literal(' ')) return false;
    auto hh = c.digits(2, 2);
    if (!hh || !c.literal(':')) return false;
    auto mm = c.digits(2, 2);
    if (!mm || !c.literal(':')) return false;
    auto ss = c.digits(2, 2);
    if (!ss || !c.literal(' ')) return false;
    f.day = *d, f.year = *y, f.hour = *hh, f.minute = *mm, f.second = *ss;
    return true;
}

// An optional zone of the general form, after optional spaces.
bool general_zone(Cursor& c, Fields& f, DateParseError& error) {
    c.skip_spaces();
    if (c.done()) return true;
    // "UTC" has to be tried before "UT", which would otherwise match its first two letters and
    // leave a C that fails the caller's done() check.
    if (c.word("GMT") || c.word("UTC") || c.word("UT") || c.word("Z")) {
        f.has_zone = true;
        f.offset_minutes = 0;
        // "GMT+02:00" style: a numeric offset may follow the name.
        Fields extra;
        if (numeric_offset(c, extra, true, error)) f.offset_minutes = extra.offset_minutes;
        return true;
    }
    return numeric_offset(c, f, true, error);
}

// "HH:mm[:ss[.fff]]"; true also when no time is there.
bool general_time(Cursor& c, Fields& f) {
    std::size_t start = c.i;
    auto hh = c.digits(1, 2);
    // No digit means no time was given. The fields stay at midnight and a zone may still follow,
    // as in "6 Nov 1994 GMT".
    if (!hh) return true;
    if (!c.literal(':')) return c.i = start, false;
    auto mm = c.digits(2, 2);
    if (!mm) return false;
    f.hour = *hh, f.minute = *mm;
    if (c.literal(':')) {
        auto ss = c.digits(2, 2);
        if (!ss) return false;
        f.second = *ss;
        if (c.literal('.')) {
            int scale = 100, n = 0;
            while (is_digit(c.peek())) {
                f.ms += (c.s[c.i++] - '0') * scale;
                // The scale runs 100, 10, 1, then 0, so digits past the third are read but add
                // nothing: ".5" gives 500 ms and ".1239" gives 123.
                scale /= 10;
                ++n;
            }
            if (n == 0) return false;
        }
    }
    return true;
}

// "yyyy-mm-dd" or "yyyy/mm/dd", then an optional time and zone.
bool general_iso(Cursor& c, Fields& f, DateParseError& error) {
    auto y = c.digits(4, 4);
    if (!y) return false;
    char sep = c.peek();
    if (sep != '-' && sep != '/') return false;
    // The same separator must come again after the month, so "2024-01/05" is refused.
    c.literal(sep);
    auto m = c.digits(1, 2);
    if (!m || !c.literal(sep)) return false;
    auto d = c.digits(1, 2);
    if (!d) return false;
    f.year = *y, f.month = *m, f.day = *d;
    if (c.done()) return true;
    if (!c.literal('T') && !c.literal(' ')) return false;
    c.skip_spaces();
    if (!general_time(c, f)) return false;
    return general_zone(c, f, error) && c.done();
}

// "[weekday,] d MMM yyyy [time] [zone]".
bool general_named(Cursor& c, Fields& f, DateParseError& error) {
    std::size_t start = c.i;
    std::string_view w = c.letters();
    if (!w.empty()) {
        f.weekday = name_index(w, kDays, 7, true);
        if (f.weekday < 0) return c.i = start, false;
        c.literal(',');
        c.skip_spaces();
    }
    auto d = c.digits(1, 2);
    if (!d) return false;
    c.skip_spaces();
    // The result is ignored here and after the month, which makes the hyphens optional: "6 Nov
    // 1994" and "06-Nov-1994" both pass.
    c.literal('-');
    f.month = name_index(c.letters(), kMonths, 12, true) + 1;
    if (f.month == 0) return false;
    c.skip_spaces();
    c.literal('-');
    auto y = c.digits(4, 4);
    if (!y) return false;
    f.day = *d, f.year = *y;
    c.skip_spaces();
    if (!general_time(c, f)) return false;
    return general_zone(c, f, error) && c.done();
}

} // namespace

DateParseResult parse_rfc1123(std::string_view text) {
    Cursor c{trim(text)};
    if (c.done()) return failure(DateParseError::Empty);
    Fields f;
    if (!exact_date_time(c, f) || !c.word("GMT") || !c.done())
        return failure(DateParseError::BadFormat);
    // The offset stays 0; setting the flag is what gives the result kind Utc.
    f.has_zone = true;
    return finish(f, false);
}

DateParseResult parse_with_offset(std::string_view text) {
    Cursor c{trim(text)};
    if (c.done()) return failure(DateParseError::Empty);
    Fields f;
    DateParseError error = DateParseError::None;
    if (!exact_date_time(c, f) || !numeric_offset(c, f, false, error) || !c.done())
        return failure(DateParseError::BadFormat);
    // Looked at only after the whole shape fits, so trailing text gives BadFormat even when the
    // offset is out of range too.
    if (error != DateParseError::None) return failure(error);
    return finish(f, false);
}

DateParseResult parse_general(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) return failure(DateParseError::Empty);
    DateParseError error = DateParseError::None;
    Fields f;
    Cursor iso{t};
    bool read = general_iso(iso, f, error);
    if (!read) {
        // The failed attempt may have left fields or an offset error behind. Both are cleared
        // before the second form starts again from the beginning of the text.
        f = Fields{};
        error = DateParseError::None;
        Cursor named{t};
        read = general_named(named, f, error);
    }
    if (!read) return failure(DateParseError::BadFormat);
    if (error != DateParseError::None) return failure(error);
    return finish(f, true);
}

} // namespace platform
