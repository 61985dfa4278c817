/*
 * Pins down FormatDateTime's pattern language against fixed moments: letter runs for each date and
 * time field, twelve-hour markers, quoted text, and the whole-value c or empty pattern. Each
 * PatternCase goes through one parameterised test using the default formats, whose expected texts
 * are day-first English. Separate tests pass a SystemDateFormats built from a named locale to
 * check separators, names and field order. parseShortDate is checked for which texts it accepts,
 * including two-digit year pivoting and calendar validity, and for reading back what
 * formatShortDate writes. toDateTimeNumber is checked as a day count with the time as a fraction.
 */
#include "platform/DateTimeFormat.h"

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

// Wednesday 4 March 2026, 09:05:07.008: every field has a single digit to pad.
const QDateTime morning(QDate(2026, 3, 4), QTime(9, 5, 7, 8));

// One row of the table: a pattern, the moment to format and the exact text expected, both texts
// held as UTF-8 bytes and converted at use.
struct PatternCase {
    const char* pattern;
    QDateTime value;
    const char* expected;
};

// Lets gtest print a failing row as its pattern and expected text instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const PatternCase& c)
{
    return os << '"' << c.pattern << "\" -> \"" << c.expected << '"';
}

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, FormatsInTheRunningLocale)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected));
}

// Further moments on the same day: evening for the 12-hour clock, pastMidnight for hour 0 shown as
// 12 am, noon for 12 pm, and midnight for whole values that drop a zero time.
const QDateTime evening(QDate(2026, 3, 4), QTime(21, 30));
const QDateTime pastMidnight(QDate(2026, 3, 4), QTime(0, 15));
const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0));
const QDateTime midnight(QDate(2026, 3, 4), QTime(0, 0));

// Repeating a letter widens its field: d gives 4, dd 04, ddd the short day name, dddd the full
// one, and five or six d's the short and long system date. Upper case letters act like lower case,
// as the last row shows.
INSTANTIATE_TEST_SUITE_P(LetterGroups, PatternTest, ::testing::Values(
    PatternCase{"d", morning, "4"},
    PatternCase{"dd", morning, "04"},
    PatternCase{"ddd", morning, "Wed"},
    PatternCase{"dddd", morning, "Wednesday"},
    PatternCase{"ddddd", morning, "04/03/2026"},
    PatternCase{"dddddd", morning, "Wednesday, 4 March 2026"},
    PatternCase{"m", morning, "3"},
    PatternCase{"mm", morning, "03"},
    PatternCase{"mmm", morning, "Mar"},
    PatternCase{"mmmm", morning, "March"},
    PatternCase{"yy", morning, "26"},
    PatternCase{"yyyy", morning, "2026"},
    PatternCase{"h", morning, "9"},
    PatternCase{"hh", morning, "09"},
    PatternCase{"n", morning, "5"},
    PatternCase{"nn", morning, "05"},
    PatternCase{"s", morning, "7"},
    PatternCase{"ss", morning, "07"},
    PatternCase{"z", morning, "8"},
    PatternCase{"zzz", morning, "008"},
    PatternCase{"t", morning, "09:05"},
    PatternCase{"tt", morning, "09:05:07"},
    PatternCase{"DDDD DD MMMM YYYY", morning, "Wednesday 04 March 2026"}));

// m or mm means minutes only when the nearest field before it is an hour with only spaces or
// punctuation between; otherwise it is the month. So hh:mm gives 09:05 but mm hh gives 03 09, and
// hh x mm gives the month because the letter x breaks the link. mmm and mmmm are month names even
// after an hour.
INSTANTIATE_TEST_SUITE_P(MonthOrMinutes, PatternTest, ::testing::Values(
    PatternCase{"hh:mm", morning, "09:05"},
    PatternCase{"h.m", morning, "9.5"},
    PatternCase{"hhmm", morning, "0905"},
    PatternCase{"hh:mm:ss", morning, "09:05:07"},
    PatternCase{"mm hh", morning, "03 09"},
    PatternCase{"hh:nn mm", morning, "09:05 03"},
    PatternCase{"hh x mm", morning, "09 x 03"},
    PatternCase{"hh mmm", morning, "09 Mar"},
    PatternCase{"h:mmmm yyyy", morning, "9:March 2026"},
    PatternCase{"hh m", morning, "09 5"},
    PatternCase{"dd-mmm-yyyy hh:mm", morning, "04-Mar-2026 09:05"},
    PatternCase{"dddd dd mmmm yyyy", morning, "Wednesday 04 March 2026"},
    PatternCase{"dd/mm/yyyy", morning, "04/03/2026"}));

// An am/pm, AM/PM, a/p, A/P or ampm marker puts h on the 12-hour clock and prints in its own case:
// 21:30 gives 9:30 pm, 00:15 gives 12:15 am, 12:00 gives 12 pm. Without a marker, or with it
// quoted, h stays 24-hour, and a lone a or b is plain text.
INSTANTIATE_TEST_SUITE_P(TwelveHourClock, PatternTest, ::testing::Values(
    PatternCase{"h", evening, "21"},
    PatternCase{"h:nn am/pm", evening, "9:30 pm"},
    PatternCase{"h:nn AM/PM", evening, "9:30 PM"},
    PatternCase{"hh:nn am/pm", morning, "09:05 am"},
    PatternCase{"h:nn am/pm", pastMidnight, "12:15 am"},
    PatternCase{"h am/pm", noon, "12 pm"},
    PatternCase{"hh a/p", evening, "09 p"},
    PatternCase{"h A/P", morning, "9 A"},
    PatternCase{"h ampm", evening, "9 pm"},
    PatternCase{"h 'am/pm'", evening, "21 am/pm"},
    PatternCase{"a b", evening, "a b"}));

// Quoted text is copied without its quotes, two quoted strings side by side join with nothing
// between, and an unclosed quote runs to the end. c and the empty pattern both give the short date
// and long time, dropping the time when it is exactly midnight.
INSTANTIATE_TEST_SUITE_P(QuotesAndWholeValues, PatternTest, ::testing::Values(
    PatternCase{"'day' d \"of\" mmmm", morning, "day 4 of March"},
    PatternCase{"\"hh:mm\" hh", morning, "hh:mm 09"},
    PatternCase{"'it''s'", morning, "its"},
    PatternCase{"dd 'open", morning, "04 open"},
    PatternCase{"c", morning, "04/03/2026 09:05:07"},
    PatternCase{"c", midnight, "04/03/2026"},
    PatternCase{"", morning, "04/03/2026 09:05:07"},
    PatternCase{"", midnight, "04/03/2026"}));

// The / and : of a pattern become the locale's date and time separators, and names and the ddddd
// and t formats come from the given SystemDateFormats.
TEST(FormatDateTime, SeparatorsAndSystemFormatsFollowTheLocale)
{
    const auto german = SystemDateFormats::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", morning, german), "04.03.2026 09:05");
    EXPECT_EQ(FormatDateTime("dddd mmmm", morning, german), "Mittwoch März");

    const auto american = SystemDateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatDateTime("ddddd", morning, american), "3/4/26");
    EXPECT_EQ(FormatDateTime("t", evening, american), "9:30 PM");
}

// Formats built from Qt's C locale behave as English (United Kingdom): day first, four-digit year,
// English names.
TEST(FormatDateTime, CLocaleUsesEnglishUnitedKingdom)
{
    const auto c = SystemDateFormats::fromLocale(QLocale::c());
    EXPECT_EQ(FormatDateTime("ddddd", morning, c), "04/03/2026");
    EXPECT_EQ(FormatDateTime("dddddd", morning, c), "04 March 2026");
    EXPECT_EQ(FormatDateTime("", morning, c), "04/03/2026 09:05:07");
    EXPECT_EQ(FormatDateTime("dddd", morning, c), "Wednesday");
}

// An invalid QDateTime or QDate gives an empty string.
TEST(FormatDateTime, InvalidValueGivesEmptyText)
{
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDateTime()), "");
    EXPECT_EQ(formatShortDate(QDate()), "");
}

// expected is nullopt where the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<QDate> expected;
};

class ParseShortDateTest : public ::testing::TestWithParam<ParseCase> {};

// Uses the default formats, which read day, month, year in that order.
TEST_P(ParseShortDateTest, ReadsDayMonthYear)
{
    EXPECT_EQ(parseShortDate(QString::fromUtf8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// Accepted: one or two digit day and month, any of / - . as separator, blanks around the text,
// two-digit years pivoted so 49 gives 2049 and 50 gives 1950, and only real dates (29/02 only in a
// leap year). Refused: missing or extra parts, a time after the date, a three-digit year, month
// names, leading letters and signs.
INSTANTIATE_TEST_SUITE_P(Cases, ParseShortDateTest, ::testing::Values(
    ParseCase{"14/03/2026", QDate(2026, 3, 14)},
    ParseCase{"4/3/2026", QDate(2026, 3, 4)},
    ParseCase{" 14-03-2026 ", QDate(2026, 3, 14)},
    ParseCase{"14.3.26", QDate(2026, 3, 14)},
    ParseCase{"1/1/49", QDate(2049, 1, 1)},
    ParseCase{"1/1/50", QDate(1950, 1, 1)},
    ParseCase{"29/02/2024", QDate(2024, 2, 29)},
    ParseCase{"29/02/2026", std::nullopt},
    ParseCase{"31/04/2026", std::nullopt},
    ParseCase{"14/13/2026", std::nullopt},
    ParseCase{"", std::nullopt},
    ParseCase{"   ", std::nullopt},
    ParseCase{"14/03", std::nullopt},
    ParseCase{"14/03/2026/", std::nullopt},
    ParseCase{"14/03/2026 10:30", std::nullopt},
    ParseCase{"14/03/202", std::nullopt},
    ParseCase{"14 March 2026", std::nullopt},
    ParseCase{"x14/03/2026", std::nullopt},
    ParseCase{"-1/03/2026", std::nullopt}));

// dateOrder gives the order in which day, month and year appear in the locale's short date format.
TEST(SystemDateFormats, DateOrderIsTheOrderOfTheShortDateFormat)
{
    EXPECT_EQ(SystemDateFormats::fromLocale(QLocale::c()).dateOrder(), "DMY");
    EXPECT_EQ(SystemDateFormats::fromLocale(QLocale(QLocale::German, QLocale::Germany)).dateOrder(), "DMY");
    EXPECT_EQ(SystemDateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)).dateOrder(), "MDY");
    EXPECT_EQ(SystemDateFormats::fromLocale(QLocale(QLocale::Swedish, QLocale::Sweden)).dateOrder(), "YMD");
}

// With MDY order the first number is the month, so 14/3/2026 fails as month 14.
TEST(ParseShortDate, FollowsTheOrderOfTheShortDateFormat)
{
    const auto american = SystemDateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(parseShortDate("3/14/2026", american), QDate(2026, 3, 14));
    EXPECT_EQ(parseShortDate("14/3/2026", american), std::nullopt);
}

// Whatever formatShortDate writes for a date, parseShortDate reads back to the same date.
TEST(ParseShortDate, ReadsWhatFormatShortDateWrites)
{
    for (const QDate date : {QDate(1999, 12, 31), QDate(2026, 1, 5), QDate(2049, 7, 31)})
        EXPECT_EQ(parseShortDate(formatShortDate(date)), date);
}

// Day 0 is 30 December 1899, so 1 January 1900 is 2; the time is the fraction of a day, e.g. 10:30
// is 630/1440 = 0.4375 and 18:00 is 0.75.
TEST(DateTimeNumber, CountsDaysFromThirtiethDecember1899WithTimeAsFraction)
{
    EXPECT_EQ(toDateTimeNumber(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(toDateTimeNumber(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(toDateTimeNumber(QDate(2026, 3, 14)), 46095.0);
    EXPECT_EQ(toDateTimeNumber(QDateTime(QDate(2026, 3, 14), QTime(10, 30))), 46095.4375);
    EXPECT_EQ(toDateTimeNumber(QDateTime(QDate(2026, 3, 14), QTime(18, 0))), 46095.75);
}

} // namespace
