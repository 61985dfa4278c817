// The text rules of a price list: splitting a line into fields, tidying a
// description, reading prices and the exchange rate, decoding a line's bytes,
// and reading the lines of a file.
#include "records/PriceListReader.h"
#include "records/PriceListText.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvane::test {
namespace {

// SplitFields drops leading spaces. Only a separator closes a field, and the last field is kept
// only if it holds more than spaces.
TEST(SplitFields, SplitsAsTheSeparatorSays)
{
    // Short names for the four separators, to keep the case table readable.
    const auto tab = FieldSeparator::Tab, comma = FieldSeparator::Comma, semi = FieldSeparator::SemiColon,
               colon = FieldSeparator::Colon;
    struct Case {
        FieldSeparator separator;
        QString line;
        QStringList fields;
    };
    // The last comma case shows that a quoted field can be followed by more text ("x "), and that
    // the space before its opening quote is dropped.
    const Case cases[] = {
        {tab, "", {}},
        {tab, "   ", {}},
        {tab, "PN1\tWidget\t1.50", {"PN1", "Widget", "1.50"}},
        // Leading spaces go; spaces inside and at the end stay.
        {tab, "  PN1\t  two  words  \t3", {"PN1", "two  words  ", "3"}},
        // A field ended by a separator is kept even when empty...
        {tab, "PN1\t\t5", {"PN1", "", "5"}},
        {tab, "\t", {""}},
        {tab, "\t\t", {"", ""}},
        // ...the last one only when it holds something.
        {tab, "PN1\tdesc", {"PN1", "desc"}},
        {tab, "PN1\t", {"PN1"}},
        {tab, "PN1\t   ", {"PN1"}},
        // With Tab, commas and quotes are ordinary characters.
        {tab, "a,b\t\"c\td\"", {"a,b", "\"c", "d\""}},
        {comma, "PN1,\"Valve, brass\",1.50", {"PN1", "Valve, brass", "1.50"}},
        {comma, "\"He said \"\"hi\"\"\",2", {"He said \"hi\"", "2"}},
        {comma, "a,,b", {"a", "", "b"}},
        {comma, "a,", {"a"}},
        {comma, "a,\"\"", {"a", ""}},
        {comma, " \"x\" ,y", {"x ", "y"}},
        {comma, "\"unterminated, field", {"unterminated, field"}},
        {semi, "PN1;\"a;b\";12,50", {"PN1", "a;b", "12,50"}},
        {colon, "PN1:Widget:1.5", {"PN1", "Widget", "1.5"}},
        {colon, "\"a:b\"", {"\"a", "b\""}},
    };
    // The line is printed when a case fails.
    for (const Case& c : cases)
        EXPECT_EQ(SplitFields(c.line, c.separator), c.fields) << c.line.toStdString();
}

// Only runs of two or more spaces are replaced, including runs at either end; single spaces stay.
TEST(ReplaceMultipleSpaces, TurnsEachRunOfSpacesIntoTheCharacter)
{
    struct Case {
        QString text;
        QChar character;
        QString result;
    };
    const Case cases[] = {
        {"a  b   c", u',', "a,b,c"},
        {"a b  c", u' ', "a b c"},
        {"no runs here", u',', "no runs here"},
        {"  lead", u',', ",lead"},
        {"trail  ", u',', "trail,"},
        {"", u',', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceMultipleSpaces(c.text, c.character), c.result) << c.text.toStdString();
}

// TidyDescription trims whitespace and control characters from both ends, then treats runs of
// spaces as the option says; text made only of spaces becomes empty.
TEST(TidyDescription, TrimsTheEndsAndTreatsRunsOfSpacesAsChosen)
{
    struct Case {
        QString text;
        SpaceOption option;
        QString result;
    };
    const QString words = " \tGate  valve   22mm \r";
    const Case cases[] = {
        {words, SpaceOption::ReplaceWithComma, "Gate,valve,22mm"},
        {words, SpaceOption::ReplaceWithSingleSpace, "Gate valve 22mm"},
        {words, SpaceOption::LeaveMultipleSpaces, "Gate  valve   22mm"},
        {QString("\x01" "Bell\x07\x7f"), SpaceOption::LeaveMultipleSpaces, "Bell"},
        // Control characters inside stay.
        {QString("a\x01  b"), SpaceOption::ReplaceWithComma, QString("a\x01,b")},
        {"   ", SpaceOption::ReplaceWithComma, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TidyDescription(c.text, c.option), c.result) << c.text.toStdString();
}

// ReadPrice gives a price only for text that is wholly a number finite as a float. 1e39 exceeds
// the largest float, and decimal or thousands commas, a currency sign and trailing words give no
// price.
TEST(ReadPrice, ReadsFiniteSinglePrecisionNumbersOnly)
{
    struct Case {
        QString text;
        std::optional<float> price;
    };
    const Case cases[] = {
        {"12.50", 12.5f}, {" 7 ", 7.0f}, {"-5", -5.0f}, {"1e3", 1000.0f}, {"0", 0.0f},
        {"1e999", {}},    {"1e39", {}},  {"NaN", {}},   {"inf", {}},     {"12,50", {}},
        {"1,000", {}},    {"", {}},      {"£5", {}},    {"abc", {}},     {"5 each", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPrice(c.text), c.price) << c.text.toStdString();
    // The second argument scales the number read: 10 × 0.5 = 5.
    EXPECT_EQ(ReadPrice("10", 0.5f), 5.0f);
}

// ExchangeFactor is 1 / rate, so 2 gives 0.5 and 4 gives 0.25, spaces allowed. A rate that is not
// a number, zero, empty or as small as 1e-300 gives 1, so prices stay as they are.
TEST(ExchangeFactor, IsOneOverTheRateOrOneWhenTheRateIsUnusable)
{
    const std::pair<QString, float> cases[] = {
        {"1.0", 1.0f}, {"2", 0.5f}, {" 4 ", 0.25f}, {"abc", 1.0f}, {"0", 1.0f}, {"", 1.0f}, {"1e-300", 1.0f},
    };
    for (const auto& [rate, factor] : cases)
        EXPECT_EQ(ExchangeFactor(rate), factor) << rate.toStdString();
}

// A float widened to a double carries binary noise, 1.1f becoming about 1.10000002; StoredPrice
// gives the double of the float's shortest decimal, so exactly 1.1 is stored.
TEST(StoredPrice, IsTheShortestDecimalOfTheSingleValue)
{
    EXPECT_EQ(StoredPrice(1.1f), 1.1);
    EXPECT_EQ(StoredPrice(12.345f), 12.345);
    EXPECT_EQ(StoredPrice(0.0f), 0.0);
    EXPECT_EQ(StoredPrice(-5.0f), -5.0);
}

// Valid UTF-8 sequences are decoded as UTF-8; every other byte is read alone as Windows-1252, even
// within the same line. A byte Windows-1252 does not define keeps its own value as a code point.
TEST(DecodeLine, ReadsUtf8AndTakesOtherBytesAsWindows1252)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"abc", "abc"},
        {"caf\xC3\xA9", QString::fromUtf8("café")},
        {"caf\xE9", QString::fromUtf8("café")},
        {"\x80 5", QString::fromUtf8("€ 5")},
        {"\xC3\xA9\xE9", QString::fromUtf8("éé")},
        {"\xF0\x9F\x98\x80", QString::fromUtf8("😀")},
        // Overlong forms, surrogates and cut sequences are not UTF-8.
        {"\xC0\xAF", QString::fromUtf8("À¯")},
        {"\xED\xA0\x80", QString::fromUtf8("í\u00A0€")},
        {"\xE2\x82", QString::fromUtf8("â‚")},
        {"\x81", QString(QChar(0x81))},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DecodeLine(bytes), text) << bytes.toHex().toStdString();
}

class PriceListReaderTest : public ::testing::Test {
protected:
    // The lines of a file holding the bytes; checks that the bytes read end at
    // the file's size.
    QStringList linesOf(const QByteArray& bytes)
    {
        // writeFile gives back the path the reader opens.
        PriceListReader reader(writeFile(context.path("list.txt"), bytes));
        EXPECT_TRUE(reader.open());
        QStringList lines;
        while (auto line = reader.readLine())
            lines << *line;
        EXPECT_EQ(reader.failure(), PriceListReader::Failure::None);
        // bytesRead includes any byte order mark and line ends, so at the end it must equal the
        // file size.
        EXPECT_EQ(reader.bytesRead(), bytes.size());
        // The line number counts the lines handed out, starting from 1.
        EXPECT_EQ(reader.lineNumber(), lines.size());
        return lines;
    }
    TestContext context;
};

// CR LF, LF and a lone CR each end a line, an end after the last line adds no empty line, and a
// byte order mark is not part of the first line.
TEST_F(PriceListReaderTest, EveryLineEndWorksAndTheLastLineNeedsNone)
{
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\r", {"a"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"\xEF\xBB\xBF" "a\tb\r\n", {"a\tb"}},
    };
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(linesOf(bytes), lines) << bytes.toHex().toStdString();
}

TEST_F(PriceListReaderTest, ACrLfSplitAcrossReadsIsOneLineEnd)
{
    // The reader takes the file in blocks of 64 KiB: the CR closes the first.
    const QByteArray first(65535, 'x');
    // Byte 65536 is the CR, so the LF starts the second block and still counts as part of the same
    // line end.
    EXPECT_EQ(linesOf(first + "\r\ny"), (QStringList{QString(first), "y"}));
    // A CR at the very end of a block that is also the end of the file ends the last line.
    EXPECT_EQ(linesOf(first + "\r"), (QStringList{QString(first)}));
}

TEST_F(PriceListReaderTest, WhatIsNotAPriceListIsRefused)
{
    {
        PriceListReader reader(context.path("missing.txt"));
        EXPECT_FALSE(reader.open());
        EXPECT_EQ(reader.failure(), PriceListReader::Failure::CannotOpen);
    }
    {
        // A file whose first block holds NUL bytes is refused when it is opened.
        PriceListReader reader(writeFile(context.path("binary.bin"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)));
        EXPECT_FALSE(reader.open());
        EXPECT_EQ(reader.failure(), PriceListReader::Failure::NotText);
    }
    {
        // UTF-16 text is full of NUL bytes too.
        PriceListReader reader(writeFile(context.path("utf16.txt"), QByteArray("\xFF\xFE" "a\0\t\0" "b\0", 8)));
        EXPECT_FALSE(reader.open());
        EXPECT_EQ(reader.failure(), PriceListReader::Failure::NotText);
    }
    {
        // A NUL beyond the first block stops the reading at its line.
        QByteArray bytes;
        // 10000 lines of 13 bytes make 130000 bytes, so the NUL lies well past the 64 KiB block
        // that open looks at.
        for (int i = 0; i < 10000; ++i)
            bytes += "PN\tpart\t1.00\n";
        bytes += QByteArray("bad\0line\n", 9);
        PriceListReader reader(writeFile(context.path("late.txt"), bytes));
        ASSERT_TRUE(reader.open());
        int lines = 0;
        while (reader.readLine())
            ++lines;
        // The 10000 good lines are handed out, then reading stops at the NUL line.
        EXPECT_EQ(lines, 10000);
        EXPECT_EQ(reader.failure(), PriceListReader::Failure::NotText);
        // The line number points at the line that failed.
        EXPECT_EQ(reader.lineNumber(), 10001);
    }
}

TEST_F(PriceListReaderTest, ALineLongerThanTheLimitStopsTheReading)
{
    const QByteArray longest(PriceListReader::MaxLineBytes, 'a');
    // A line of exactly MaxLineBytes bytes is still read.
    EXPECT_EQ(linesOf("x\n" + longest + "\ny"), (QStringList{"x", QString(longest), "y"}));

    // A line of 196608 tabs is refused, and the lines after it are never reached.
    PriceListReader reader(writeFile(context.path("long.txt"), "x\n" + QByteArray(3 * 65536, '\t') + "\ny\n"));
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.readLine(), QString("x"));
    EXPECT_FALSE(reader.readLine());
    EXPECT_EQ(reader.failure(), PriceListReader::Failure::LineTooLong);
    EXPECT_EQ(reader.lineNumber(), 2);
    // After the failure the reader holds no line.
    EXPECT_FALSE(reader.hasLine());
}

} // namespace
} // namespace kelvane::test
