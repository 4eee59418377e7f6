// Number text forms and number parsing, as tables of cases.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/math/NumberText.h"
#include "platform/math/Parse.h"

using namespace platform;

TEST(NumberText, ShortestRoundTrip) {
    struct Case {
        float in;
        const char* out;
    };
    // The text has the fewest digits that still read back as the same float, so 0.1f is "0.1"
    // although the stored value is slightly larger. 123456789 is not a float; the nearest one,
    // 123456792, is what gets written.
    for (Case c : {Case{2.0f, "2"}, Case{0.5f, "0.5"}, Case{20.0f, "20"}, Case{2.5f, "2.5"},
                   Case{0.1f, "0.1"}, Case{-3.25f, "-3.25"}, Case{1e-5f, "1e-05"},
                   Case{123456789.0f, "123456792"}, Case{1e20f, "1e+20"}}) {
        EXPECT_EQ(shortest_text(c.in), c.out);
    }
    // Every float reads back exactly.
    for (float v : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.0f})
        EXPECT_EQ(parse_real(shortest_text(v)), v) << shortest_text(v);
    // These words are for display only: parse_real refuses "nan" and "inf" as Junk.
    EXPECT_EQ(shortest_text(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(shortest_text(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberText, GeneralSevenDigits) {
    struct Case {
        double in;
        const char* out;
    };
    // Seven significant digits, with trailing zeros dropped. 1234567 just fits, while 12345678
    // needs eight and turns into 1.234568E+07. Small numbers stay plain down to 0.0001 and use an
    // exponent at 1E-05.
    for (Case c :
         {Case{0.1f, "0.1"}, Case{1.5, "1.5"}, Case{100, "100"}, Case{-3, "-3"},
          Case{1.0 / 3.0, "0.3333333"}, Case{1234567, "1234567"}, Case{12345678, "1.234568E+07"},
          Case{1e-5, "1E-05"}, Case{0.0001, "0.0001"}, Case{0.000123456789, "0.0001234568"},
          Case{2.5e-7, "2.5E-07"}, Case{1e100, "1E+100"}, Case{0.3f, "0.3"}, Case{0, "0"}}) {
        EXPECT_EQ(general7_text(c.in), c.out) << c.in;
    }
}

TEST(NumberText, FixedAndGroupedForms) {
    struct Case {
        double in;
        const char* f2;
        const char* f0;
        const char* n0;
    };
    // Ties round away from zero, so 2.5 gives 3 and -2.5 gives -3. The exact stored value decides
    // what is a tie: 0.125 is one and gives 0.13, but the double nearest 2.675 lies just below it
    // and gives 2.67. A negative number that rounds to zero loses its sign, and a carry can add a
    // group, as in 999.999 to 1,000.
    for (Case c :
         {Case{3, "3.00", "3", "3"}, Case{0.125, "0.13", "0", "0"}, Case{2.5, "2.50", "3", "3"},
          Case{-2.5, "-2.50", "-3", "-3"}, Case{1234.5, "1234.50", "1235", "1,235"},
          Case{999.999, "1000.00", "1000", "1,000"}, Case{-0.001, "0.00", "0", "0"},
          Case{1234567.0, "1234567.00", "1234567", "1,234,567"},
          Case{-9876543.21, "-9876543.21", "-9876543", "-9,876,543"}, Case{0.1f, "0.10", "0", "0"},
          Case{2.675, "2.67", "3", "3"}, Case{100, "100.00", "100", "100"}}) {
        EXPECT_EQ(fixed_text(c.in, 2), c.f2) << c.in;
        EXPECT_EQ(fixed_text(c.in, 0), c.f0) << c.in;
        EXPECT_EQ(grouped_text(c.in), c.n0) << c.in;
    }
}

TEST(NumberText, IgnoresTheSystemLocale) {
    // A locale with a decimal comma, if the machine has one; the texts must not change.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string behind the returned pointer, so the name is
    // copied before switching.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(fixed_text(1234.5, 2), "1234.50");
    EXPECT_EQ(grouped_text(1234567), "1,234,567");
    EXPECT_EQ(general7_text(0.5), "0.5");
    EXPECT_EQ(parse_real("0.5"), 0.5f);
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched)
        GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked the C locale only";
}

TEST(NumberText, VectorText) {
    EXPECT_EQ(vector_text(Vec2{3, -4}), "(3, -4)");
    EXPECT_EQ(vector_text(Vec3{0.5f, 2, -0.25f}), "(0.5, 2, -0.25)");
    // The second vector differs by the smallest possible float step, so the text must carry enough
    // digits to tell neighbouring floats apart.
    EXPECT_NE(vector_text(Vec3{0.1f, 0, 0}), vector_text(Vec3{std::nextafter(0.1f, 1.0f), 0, 0}));
}

TEST(Parse, IntegersAndReals) {
    EXPECT_EQ(parse_int32("42"), 42);
    // White space around the number is skipped, including a line end left over from reading a text
    // file.
    EXPECT_EQ(parse_int32("  -17\r\n"), -17);
    EXPECT_EQ(parse_int32("+8"), 8);
    // The lowest value has no positive counterpart in 32 bits, so the digits cannot be read as a
    // positive int32 and negated afterwards.
    EXPECT_EQ(parse_int32("-2147483648"), INT32_MIN);
    EXPECT_EQ(parse_int32("2147483647"), INT32_MAX);
    EXPECT_EQ(parse_int32("000012"), 12);
    EXPECT_EQ(parse_int16("-32768"), -32768);
    EXPECT_EQ(parse_int16("32767"), 32767);
    EXPECT_EQ(parse_real("1.5"), 1.5f);
    EXPECT_EQ(parse_real("-.25"), -0.25f);
    EXPECT_EQ(parse_real("2e3"), 2000.0f);
    EXPECT_EQ(parse_real(" 7 "), 7.0f);
    EXPECT_EQ(parse_real("0.1"), 0.1f);
    // Too small for a float is not an error: it reads as 0, while too large is OutOfRange.
    EXPECT_EQ(parse_real("1e-50"), 0.0f);
    EXPECT_EQ(parse_real("3.4028235e38"), std::numeric_limits<float>::max());
}

// Long texts read as the C library reads them: the same float, or out of range exactly where
// it overflows to infinity (an underflow reads as 0 or the nearest denormal, as it does there).
TEST(Parse, LongRealsAgreeWithTheStandardLibrary) {
    // With 400 zeros, the digits alone lie far outside the range of a double, though the exponent
    // may bring the value back: 1e400 with e-390 is an ordinary 1e10. Digits and exponent have to
    // be weighed together.
    const std::string zeros(400, '0');
    const std::string cases[] = {
        "1" + zeros,                     // 1e400
        "1" + zeros + "e-10",            // 1e390: beyond the double range as well
        "1" + zeros + "e-390",           // 1e10
        "1" + zeros + "e-400",           // 1
        "1" + zeros + "e-446",           // below the smallest float: 0
        "0." + zeros + "1",              // 1e-401
        "0." + zeros + "1e+401",         // 1
        "0." + zeros + "1e500",          // 1e99
        zeros,                           // 0
        "0." + zeros,                    // 0
        zeros + "e99999999999999999999", // 0 whatever the exponent
        "0e-99999999999999999999",
        zeros + "1",                 // 1
        "-" + zeros + "25e-2",       // -0.25
        "3.4028235" + zeros + "e38", // the largest float
        "3.40282357" + zeros + "e38",
        "1.4e-45", // the smallest denormal
        "7e-46",
        "1e-46",
        "123456789" + zeros + "e-409",
    };
    for (const std::string& text : cases) {
        errno = 0;
        // strtof follows the current C locale, so this comparison depends on the locale test above
        // putting the old one back.
        const float expected = std::strtof(text.c_str(), nullptr);
        std::optional<float> got = try_parse_real(text);
        // Failure messages show only the first 20 and last 12 characters of a long text, enough to
        // see its start and its exponent.
        std::string shown =
            text.size() > 40 ? text.substr(0, 20) + "..." + text.substr(text.size() - 12) : text;
        if (std::isinf(expected)) {
            // The message is evaluated only when the check fails, which is when got holds a value,
            // so *got is not read while empty.
            EXPECT_FALSE(got) << shown << " read as " << *got;
            try {
                parse_real(text);
            } catch (const ParseError& e) {
                EXPECT_EQ(e.kind(), ParseErrorKind::OutOfRange) << shown;
            }
        } else {
            // Stops the test if there is no value, because the next line reads it.
            ASSERT_TRUE(got) << shown << " refused; the C library reads " << expected;
            EXPECT_EQ(*got, expected) << shown;
        }
    }
}

TEST(Parse, BadInputGivesTypedErrors) {
    using K = ParseErrorKind;
    struct Case {
        const char* text;
        int which;
        K kind;
    }; // which: 32-bit, 16-bit, real
    // Blank text is Empty, not Junk. A fraction or an exponent given to an integer parser is Junk
    // and is not cut to a whole number. Forms that strtof would accept, such as inf, nan and
    // 0x1p3, are Junk too. OutOfRange is kept for well-formed numbers that do not fit.
    for (Case c : {Case{"", 0, K::Empty},
                   Case{"   ", 0, K::Empty},
                   Case{"", 1, K::Empty},
                   Case{"\t", 2, K::Empty},
                   Case{"0.5", 0, K::Junk},
                   Case{"0.5", 1, K::Junk},
                   Case{"1e3", 0, K::Junk},
                   Case{"12a", 0, K::Junk},
                   Case{"0x10", 0, K::Junk},
                   Case{"1,5", 0, K::Junk},
                   Case{"-", 0, K::Junk},
                   Case{"+-1", 0, K::Junk},
                   Case{"1 2", 0, K::Junk},
                   Case{"2147483648", 0, K::OutOfRange},
                   Case{"-2147483649", 0, K::OutOfRange},
                   Case{"99999999999999999999999", 0, K::OutOfRange},
                   Case{"32768", 1, K::OutOfRange},
                   Case{"-32769", 1, K::OutOfRange},
                   Case{"abc", 2, K::Junk},
                   Case{"1,5", 2, K::Junk},
                   Case{"inf", 2, K::Junk},
                   Case{"nan", 2, K::Junk},
                   Case{"1e", 2, K::Junk},
                   Case{".", 2, K::Junk},
                   Case{"0x1p3", 2, K::Junk},
                   Case{"1.5f", 2, K::Junk},
                   Case{"1e39", 2, K::OutOfRange},
                   Case{"-1e400", 2, K::OutOfRange}}) {
        try {
            if (c.which == 0)
                parse_int32(c.text);
            else if (c.which == 1)
                parse_int16(c.text);
            else
                parse_real(c.text);
            ADD_FAILURE() << "\"" << c.text << "\" parsed";
        } catch (const ParseError& e) {
            EXPECT_EQ(e.kind(), c.kind) << "\"" << c.text << "\": " << e.what();
            // The error keeps the input as it was given, with its white space: the tab case
            // returns the tab.
            EXPECT_EQ(e.text(), c.text);
            if (c.kind != K::Empty) {
                EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
            }
        }
    }
    // The try_ forms give an empty optional for Junk, OutOfRange and Empty alike; a caller that
    // needs the reason has to use the throwing form.
    EXPECT_FALSE(try_parse_int32("0.5"));
    EXPECT_FALSE(try_parse_int16("40000"));
    EXPECT_FALSE(try_parse_real(""));
    EXPECT_EQ(try_parse_real("-3"), -3.0f);
    // A parse error is a conversion error, so callers can catch both kinds at once.
    EXPECT_THROW(parse_int32("x"), ConversionError);
}
