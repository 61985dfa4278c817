/*
 * Pins down the number formatting helpers: formatFixed and its rounding, formatFixedWidth's left
 * padding, formatThousands's grouping, formatZeroPadded and rightAligned. Rounding is decided on
 * the decimal value as written, halves going away from zero, so binary representation error
 * neither makes nor spoils a half. formatFixed writes a point whatever the default locale;
 * formatThousands takes its separators from the locale it is given.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    const FixedCase& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.value;
}

// Rows run from plain zero padding, through halves such as 6.125 giving 6.13 and -2.5 giving -3,
// to signs, zeros and very small or large values.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFixedTest, ::testing::Values(
    FixedCase{26, 2, "26.00"},
    FixedCase{17.5, 1, "17.5"},
    FixedCase{2.5, 2, "2.50"},
    FixedCase{1234567.891, 2, "1234567.89"},
    // Halfway values round away from zero, as a clerk writes them.
    FixedCase{0.5 * 12.25, 2, "6.13"},  // 6.125
    FixedCase{1.5 * 12.75, 2, "19.13"}, // 19.125
    FixedCase{0.125, 2, "0.13"},
    FixedCase{0.375, 2, "0.38"},
    FixedCase{0.25, 1, "0.3"},
    FixedCase{0.5, 0, "1"},
    FixedCase{-0.125, 2, "-0.13"},
    FixedCase{-2.5, 0, "-3"},
    // Binary noise far below the last digit is neither a half nor spoils one.
    FixedCase{1.005, 2, "1.01"},        // held as 1.00499999...
    FixedCase{2.675, 2, "2.68"},        // held as 2.67499999...
    FixedCase{1.07 * 2.5, 2, "2.68"},   // computed as 2.6750000000000003
    FixedCase{0.1 + 0.2, 2, "0.30"},    // 0.30000000000000004
    FixedCase{0.05, 1, "0.1"},
    FixedCase{0.124999, 2, "0.12"},     // below the half by far more than noise
    FixedCase{0.0049999, 2, "0.00"},
    // Signs, zeros and sizes.
    FixedCase{-1.5, 1, "-1.5"},
    FixedCase{-0.001, 2, "0.00"},
    FixedCase{-0.0, 2, "0.00"},
    FixedCase{0, 0, "0"},
    FixedCase{3.0, 0, "3"},
    FixedCase{9.995, 2, "10.00"},
    FixedCase{1e-20, 2, "0.00"},
    FixedCase{123456789012.345, 2, "123456789012.35"},
    FixedCase{1e20, 1, "100000000000000000000.0"},
    FixedCase{0.000123, 6, "0.000123"}));

// The old default locale is restored before the check, so a failure cannot leave German in force
// for later tests.
TEST(FormatFixed, UsesAPointWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = formatFixed(1.5, 2);
    QLocale::setDefault(saved);
    EXPECT_EQ(text, "1.50");
}

// The width counts every character, sign and point included; a wider value is printed whole, e.g.
// 1234567.50 is ten characters for a width of nine.
TEST(FormatFixedWidth, PadsWithBlanksOnTheLeftAndNeverCuts)
{
    EXPECT_EQ(formatFixedWidth(12.5, 9, 2), "    12.50");
    EXPECT_EQ(formatFixedWidth(-3, 9, 2), "    -3.00");
    EXPECT_EQ(formatFixedWidth(123456.785, 9, 2), "123456.79");
    EXPECT_EQ(formatFixedWidth(6.125, 9, 2), "     6.13");
    EXPECT_EQ(formatFixedWidth(1234567.5, 9, 2), "1234567.50");
}

// Rounding comes before grouping, so 999999.999 becomes 1,000,000.00, and a negative that rounds
// to zero loses its sign.
TEST(FormatThousands, GroupsThousandsWithTwoDecimals)
{
    EXPECT_EQ(formatThousands(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(formatThousands(1000, 2), "1,000.00");
    EXPECT_EQ(formatThousands(999.5, 2), "999.50");
    EXPECT_EQ(formatThousands(999999.999, 2), "1,000,000.00");
    EXPECT_EQ(formatThousands(-1234.5, 2), "-1,234.50");
    EXPECT_EQ(formatThousands(0, 2), "0.00");
    EXPECT_EQ(formatThousands(1234.125, 2), "1,234.13");
    EXPECT_EQ(formatThousands(-0.004, 2), "0.00");
}

TEST(FormatThousands, TakesTheSeparatorsFromTheLocale)
{
    EXPECT_EQ(formatThousands(1234567.891, 2, QLocale(QLocale::German, QLocale::Germany)), "1.234.567,89");
    EXPECT_EQ(formatThousands(1234567.891, 2, QLocale::c()), "1,234,567.89");
}

// Zeros go after the minus sign; the smallest qint64, which has no positive counterpart, still
// prints in full.
TEST(FormatZeroPadded, PutsZerosInFrontUpToTheDigits)
{
    EXPECT_EQ(formatZeroPadded(1, 4), "0001");
    EXPECT_EQ(formatZeroPadded(0, 3), "000");
    EXPECT_EQ(formatZeroPadded(123456, 4), "123456");
    EXPECT_EQ(formatZeroPadded(-7, 3), "-007");
    EXPECT_EQ(formatZeroPadded(42, 0), "42");
    EXPECT_EQ(formatZeroPadded(std::numeric_limits<qint64>::min(), 1), "-9223372036854775808");
}

// Shorter text gets spaces in front; longer text is left whole.
TEST(RightAligned, PadsOnTheLeftAndNeverCuts)
{
    EXPECT_EQ(rightAligned("AB-123", 16), "          AB-123");
    EXPECT_EQ(rightAligned("", 16), QString(16, ' '));
    EXPECT_EQ(rightAligned("ABCDEFGHIJKLMNOPQRST", 16), "ABCDEFGHIJKLMNOPQRST");
}

} // namespace
