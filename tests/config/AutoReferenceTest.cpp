/*
 * Tests the automatic reference series: how a series is formatted as its start text followed by
 * its number padded with zeros, how its number is advanced, and how it is written to and read from
 * a section of an ini file. The fields are given in the order on flag, index, digits, start text.
 */
#include "config/AutoReference.h"

#include "platform/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

struct FormatCase {
    TAutoReference series;
    const char* expected;
};

class FormatAutoReferenceTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatAutoReferenceTest, ProposesStartTextAndPaddedNumber)
{
    EXPECT_EQ(FormatAutoReference(GetParam().series), QString::fromUtf8(GetParam().expected));
}

// A default series formats as "0001", so it is on, at 1, with four digits. Digits sets a minimum
// width only: 123 at two digits gives "SA123", and 1000000 at six digits keeps all seven. A series
// that is off formats as an empty string.
INSTANTIATE_TEST_SUITE_P(Series, FormatAutoReferenceTest,
                         ::testing::Values(FormatCase{{}, "0001"},
                                           FormatCase{{true, 1, 4, "SA"}, "SA0001"},
                                           FormatCase{{true, 1, 4, "JSA"}, "JSA0001"},
                                           FormatCase{{true, 123, 2, "SA"}, "SA123"},
                                           FormatCase{{true, 1000000, 6, ""}, "1000000"},
                                           FormatCase{{true, 7, 3, "A "}, "A 007"},
                                           FormatCase{{false, 5, 4, "SA"}, ""}));

TEST(AdvanceAutoReference, AdvancesOnlySeriesThatAreOn)
{
    // Advancing has no upper bound: 999999 becomes 1000000 and formats one digit wider than six.
    TAutoReference on{true, 999999, 6, "SA"};
    EXPECT_TRUE(AdvanceAutoReference(on));
    EXPECT_EQ(on.Index, 1000000);
    EXPECT_EQ(FormatAutoReference(on), "SA1000000");

    TAutoReference off{false, 5, 4, "SA"};
    EXPECT_FALSE(AdvanceAutoReference(off));
    EXPECT_EQ(off.Index, 5);
}

TEST(AutoReferenceFile, WritesAndReadsBackEveryField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    const TAutoReference series{false, 42, 5, " SA "};
    IniFile file(path);
    WriteAutoReference(file, "quote", series);
    ASSERT_TRUE(file.save());
    // Keys are written in alphabetical order with CRLF line ends, and the start text is quoted so
    // that its leading and trailing blanks survive; reading back under "QUOTE" finds the section
    // written as "quote".
    EXPECT_EQ(file.contents(), QByteArray("[quote]\r\nAutoRefOn=0\r\nDigits=5\r\nIndex=42\r\nPreString=\" SA \"\r\n"));
    EXPECT_EQ(ReadAutoReference(IniFile(path), "QUOTE"), series);
}

TEST(AutoReferenceFile, MissingOrBadValuesGiveTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    IniFile file(path);
    // Neither "yes" nor "twelve" is a number, so each field falls back to its default, just as
    // every field does in a section that is missing.
    file.writeString("invoice", "AutoRefOn", "yes");
    file.writeString("invoice", "Index", "twelve");
    ASSERT_TRUE(file.save());
    EXPECT_EQ(ReadAutoReference(IniFile(path), "invoice"), TAutoReference{});
    EXPECT_EQ(ReadAutoReference(IniFile(path), "service"), (TAutoReference{true, 1, 4, ""}));
}

} // namespace
