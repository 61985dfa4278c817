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

TEST_P(FormatFixedTest, RoundsAsPrintfWithAPoint)
{
    const FixedCase& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatFixedTest, ::testing::Values(
    FixedCase{26, 2, "26.00"},
    FixedCase{17.5, 1, "17.5"},
    FixedCase{2.5, 2, "2.50"},
    FixedCase{1234567.891, 2, "1234567.89"},
    // Halfway values: exact binary ties go to even, others follow the binary value.
    FixedCase{0.125, 2, "0.12"},
    FixedCase{0.375, 2, "0.38"},
    FixedCase{0.25, 1, "0.2"},
    FixedCase{1.005, 2, "1.00"},   // held as 1.00499999...
    FixedCase{2.675, 2, "2.67"},   // held as 2.67499999...
    FixedCase{0.05, 1, "0.1"},     // held as 0.05000000000000000277
    FixedCase{-1.5, 1, "-1.5"},
    FixedCase{-0.001, 2, "0.00"},
    FixedCase{3.0, 0, "3"}));

TEST(FormatFixed, UsesAPointWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = formatFixed(1.5, 2);
    QLocale::setDefault(saved);
    EXPECT_EQ(text, "1.50");
}

TEST(FormatFixedWidth, PadsWithBlanksOnTheLeftAndNeverCuts)
{
    EXPECT_EQ(formatFixedWidth(12.5, 9, 2), "    12.50");
    EXPECT_EQ(formatFixedWidth(-3, 9, 2), "    -3.00");
    EXPECT_EQ(formatFixedWidth(123456.785, 9, 2), "123456.79"); // held as 123456.78500000000349
    EXPECT_EQ(formatFixedWidth(1234567.5, 9, 2), "1234567.50");
}

TEST(FormatThousands, GroupsThousandsWithTwoDecimals)
{
    EXPECT_EQ(formatThousands(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(formatThousands(1000, 2), "1,000.00");
    EXPECT_EQ(formatThousands(999.5, 2), "999.50");
    EXPECT_EQ(formatThousands(999999.999, 2), "1,000,000.00");
    EXPECT_EQ(formatThousands(-1234.5, 2), "-1,234.50");
    EXPECT_EQ(formatThousands(0, 2), "0.00");
}

TEST(FormatThousands, TakesTheSeparatorsFromTheLocale)
{
    EXPECT_EQ(formatThousands(1234567.891, 2, QLocale(QLocale::German, QLocale::Germany)), "1.234.567,89");
    EXPECT_EQ(formatThousands(1234567.891, 2, QLocale::c()), "1,234,567.89");
}

TEST(FormatZeroPadded, PutsZerosInFrontUpToTheDigits)
{
    EXPECT_EQ(formatZeroPadded(1, 4), "0001");
    EXPECT_EQ(formatZeroPadded(0, 3), "000");
    EXPECT_EQ(formatZeroPadded(123456, 4), "123456");
    EXPECT_EQ(formatZeroPadded(-7, 3), "-007");
    EXPECT_EQ(formatZeroPadded(42, 0), "42");
    EXPECT_EQ(formatZeroPadded(std::numeric_limits<qint64>::min(), 1), "-9223372036854775808");
}

TEST(RightAligned, PadsOnTheLeftAndNeverCuts)
{
    EXPECT_EQ(rightAligned("AB-123", 16), "          AB-123");
    EXPECT_EQ(rightAligned("", 16), QString(16, ' '));
    EXPECT_EQ(rightAligned("ABCDEFGHIJKLMNOPQRST", 16), "ABCDEFGHIJKLMNOPQRST");
}

} // namespace
