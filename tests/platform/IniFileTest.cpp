/*
 * Exercises IniFile, which loads an INI file from a path, answers typed reads by case-insensitive
 * section and key, edits its lines in memory and writes them back with save. Each test writes the
 * file's bytes into a temporary folder through the IniFileTest fixture, opens IniFile on it, and
 * checks either the values read or the exact bytes of contents() or of the saved file. The cases
 * cover number parsing and clamping, quoting and trimming of strings, comments and duplicates,
 * keeping untouched lines byte for byte, line endings, encodings and permissions. They also cover
 * a file that is missing, unreadable or cannot be saved.
 */
#include "platform/IniFile.h"

#include "support/TestContext.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvane;
using kelvane::test::readFile;
using kelvane::test::writeFile;

namespace {

// Each test gets its own empty temporary folder, removed with the fixture; path() names a file
// inside it, config.ini by default.
class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("config.ini")) const
    {
        return QDir(dir.path()).filePath(name);
    }
    // Writes the given bytes to config.ini and returns its path.
    QString write(const QByteArray& contents) { return writeFile(path(), contents); }

    QTemporaryDir dir;
};

struct IntegerCase {
    const char* value;
    int expected;
};

// The fixture's temporary folder with a table of IntegerCase rows.
class IniFileIntegerTest : public IniFileTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IniFileIntegerTest, ReadsWholeNumbersOrTheDefault)
{
    // Section and key are written in one case and read in another, so every row also checks
    // case-insensitive lookup.
    write(QByteArray("[General]\r\nValue=") + GetParam().value + "\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("general", "VALUE", -7), GetParam().expected) << GetParam().value;
}

// Decimal and 0x hex in any case are read after trimming blanks. A bare 0x, trailing letters, a
// fraction, an empty value, text, or a number beyond int all give the default -7.
INSTANTIATE_TEST_SUITE_P(Values, IniFileIntegerTest,
                         ::testing::Values(IntegerCase{"42", 42}, IntegerCase{" 12 ", 12},
                                           IntegerCase{"-3", -3}, IntegerCase{"0x1F", 31},
                                           IntegerCase{"0XfF", 255}, IntegerCase{"0x", -7},
                                           IntegerCase{"12abc", -7}, IntegerCase{"1.5", -7},
                                           IntegerCase{"", -7}, IntegerCase{"abc", -7},
                                           IntegerCase{"99999999999", -7}));

// readBool reads the value as a whole number: non-zero is true, 0 and 0x0 are false, and text that
// is not a number gives the default, so Text follows whichever default is passed.
TEST_F(IniFileTest, ReadsBooleansAsWholeNumbers)
{
    write("[s]\r\nOne=1\r\nTwo=2\r\nZero=0\r\nText=yes\r\nHex=0x0\r\n");
    IniFile ini(path());
    EXPECT_TRUE(ini.readBool("s", "One", false));
    EXPECT_TRUE(ini.readBool("s", "Two", false));
    EXPECT_FALSE(ini.readBool("s", "Zero", true));
    EXPECT_FALSE(ini.readBool("s", "Hex", true));
    EXPECT_TRUE(ini.readBool("s", "Text", true));
    EXPECT_FALSE(ini.readBool("s", "Text", false));
    EXPECT_TRUE(ini.readBool("s", "Missing", true));
}

// Values are trimmed, and one pair of surrounding double quotes is removed, keeping the spaces
// inside. A lone or inner quote stays, only the first = splits key from value, and a
// 3000-character value is cut to MaxValueLength.
TEST_F(IniFileTest, ReadsStringsQuotedTrimmedAndCut)
{
    const QByteArray longValue(3000, 'x');
    write("[Names]\r\nPlain =  some text  \r\nQuoted=\" SA \"\r\nHalf=\"open\r\n"
          "Inner=a\"b\"\r\nEquals=a=b\r\nLong=" + longValue + "\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("names", "plain", "d"), "some text");
    EXPECT_EQ(ini.readString("Names", "Quoted", "d"), " SA ");
    EXPECT_EQ(ini.readString("Names", "Half", "d"), "\"open");
    EXPECT_EQ(ini.readString("Names", "Inner", "d"), "a\"b\"");
    EXPECT_EQ(ini.readString("Names", "Equals", "d"), "a=b");
    EXPECT_EQ(ini.readString("Names", "Long", "d").size(), IniFile::MaxValueLength);
    EXPECT_EQ(ini.readString("Names", "Missing", "d"), "d");
    EXPECT_EQ(ini.readString("Other", "Plain", "d"), "d");
}

// A float needs a point: a comma, a word or inf gives the default.
TEST_F(IniFileTest, ReadsFloatsWithAPointOrTheDefault)
{
    write("[g]\nRate=17.25\nBad=17,5\nWord=abc\nInf=inf\n");
    IniFile ini(path());
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Rate", 1.0), 17.25);
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Bad", 1.0), 1.0);
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Word", 1.0), 1.0);
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Inf", 1.0), 1.0);
}

// Lines before the first section and lines starting with ; are ignored. For a repeated section or
// key only the first counts, whatever its case: Index reads 7, not 8, and sections() keeps the
// first spelling.
TEST_F(IniFileTest, IgnoresCommentsKeysOutsideSectionsAndLaterDuplicates)
{
    write("Loose=1\n; [quote]\n;Index=5\n[quote]\n; Index=6\nIndex=7\n[QUOTE]\nIndex=8\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("quote", "Index", 0), 7);
    EXPECT_FALSE(ini.hasKey("", "Loose"));
    EXPECT_EQ(ini.keys("quote"), QStringList{"Index"});
    EXPECT_EQ(ini.sections(), QStringList{"quote"});
}

// Writing an existing key replaces its line in place with the new spelling of the key (vatrate
// becomes VATRate), while the header keeps its own spelling. A new key goes after the last key of
// its section, ahead of the blank line, and a new section is appended at the end. Every line ends
// in CRLF, and save clears the modified flag.
TEST_F(IniFileTest, RewriteKeepsEveryOtherLineAndReplacesKeysWhereTheyStand)
{
    write("; Kelvane settings\r\n"
          "[General]\r\n"
          "vatrate=17.5\r\n"
          "Colour=blue ; not ours\r\n"
          "\r\n"
          "# a comment before quote\r\n"
          "[quote]\r\n"
          "Index=3\r\n"
          "\r\n");
    IniFile ini(path());
    ini.writeString("GENERAL", "VATRate", "20.0");
    ini.writeInteger("Quote", "Digits", 5);
    ini.writeBool("service", "AutoRefOn", false);
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(readFile(path()), QByteArray("; Kelvane settings\r\n"
                                           "[General]\r\n"
                                           "VATRate=20.0\r\n"
                                           "Colour=blue ; not ours\r\n"
                                           "\r\n"
                                           "# a comment before quote\r\n"
                                           "[quote]\r\n"
                                           "Index=3\r\n"
                                           "Digits=5\r\n"
                                           "\r\n"
                                           "[service]\r\n"
                                           "AutoRefOn=0\r\n"));
    EXPECT_FALSE(ini.isModified());
}

// With no key in the section, the new key goes straight after its header; lines read with bare LF
// are written with CRLF.
TEST_F(IniFileTest, KeyAddedToASectionWithoutKeysFollowsItsHeader)
{
    write("[a]\n\n[b]\nx=1\n");
    IniFile ini(path());
    ini.writeString("a", "k", "v");
    EXPECT_EQ(ini.contents(), QByteArray("[a]\r\nk=v\r\n\r\n[b]\r\nx=1\r\n"));
}

// A missing file reports Status::Missing, reads give defaults and save creates it; the value
// stored with quotes around it reads back without them.
TEST_F(IniFileTest, MissingFileIsCreated)
{
    IniFile ini(path());
    EXPECT_EQ(ini.status(), IniFile::Status::Missing);
    EXPECT_EQ(ini.readInteger("quote", "Index", 1), 1);
    ini.writeString("quote", "PreString", "\" SA \"");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path()), QByteArray("[quote]\r\nPreString=\" SA \"\r\n"));
    EXPECT_EQ(IniFile(path()).readString("quote", "PreString", ""), " SA ");
}

// Each line break in a value becomes one space, CR LF as a pair and LF alone, so a saved value
// cannot start a new section or key.
TEST_F(IniFileTest, ValueCannotAddLines)
{
    IniFile ini(path());
    ini.writeString("s", "k", "one\r\n[evil]\nx=1");
    ASSERT_TRUE(ini.save());
    IniFile again(path());
    EXPECT_FALSE(again.hasSection("evil"));
    EXPECT_EQ(again.readString("s", "k", ""), "one [evil] x=1");
}

// Erasing is case-insensitive, and eraseSection removes the header together with all its keys.
TEST_F(IniFileTest, EraseRemovesKeysAndWholeSections)
{
    write("[users]\nANN=1\nBOB=2\n[other]\nx=1\n");
    IniFile ini(path());
    ini.eraseKey("users", "ann");
    EXPECT_EQ(ini.keys("users"), QStringList{"BOB"});
    ini.eraseSection("USERS");
    EXPECT_EQ(ini.contents(), QByteArray("[other]\r\nx=1\r\n"));
}

// save applies the permissions it is given, here only owner read and write.
TEST_F(IniFileTest, SavesWithTheGivenPermissions)
{
    IniFile ini(path("access.inf"));
    ini.writeString("users", "MANAGER", "x");
    ASSERT_TRUE(ini.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(path("access.inf").toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// When the folder does not exist, save returns false with a message, keeps the edits marked as
// modified and leaves nothing in the parent folder.
TEST_F(IniFileTest, FailedSaveReportsAndLeavesNoFile)
{
    IniFile ini(path("no/such/folder/config.ini"));
    ini.writeInteger("quote", "Index", 2);
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(ini.isModified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// A path that exists but cannot be read gives Status::Unreadable: reads give defaults and save
// refuses, leaving what is there in place.
TEST_F(IniFileTest, UnreadableFileGivesDefaultsAndIsNeverReplaced)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("config.ini")); // a folder cannot be read as a file
    IniFile ini(path());
    EXPECT_EQ(ini.status(), IniFile::Status::Unreadable);
    EXPECT_EQ(ini.readInteger("quote", "Index", 1), 1);
    ini.writeInteger("quote", "Index", 2);
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// Bytes that are not UTF-8 are read in a single-byte encoding, and the line survives a save that
// touched only another section.
TEST_F(IniFileTest, ReadsSingleByteFilesAndReadsThemBackAfterASave)
{
    write("[Company]\nName=Caf\xe9 Ltd\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("Company", "Name", ""), QString::fromUtf8("Caf\xc3\xa9 Ltd"));
    ini.writeInteger("General", "X", 1);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(IniFile(path()).readString("Company", "Name", ""), QString::fromUtf8("Caf\xc3\xa9 Ltd"));
}

TEST_F(IniFileTest, LinesOfAnotherEncodingAreKeptByteForByteAndOwnValuesWrittenInThatEncoding)
{
    // A Windows file: Latin letters and the euro sign of code page 1252.
    write("[Company]\r\nName=M\xfcller & S\xf6hne\r\n[General]\r\nVATRate=17.5\r\nNote=\x80 5\r\n");
    IniFile ini(path());
    // The non-UTF-8 bytes make the file's encoding the Windows code page.
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::WindowsCodePage);
    EXPECT_EQ(ini.readString("Company", "Name", ""), QString::fromUtf8("M\xc3\xbcller & S\xc3\xb6hne"));
    EXPECT_EQ(ini.readString("General", "Note", ""), QString::fromUtf8("\xe2\x82\xac 5"));
    ini.writeString("General", "VATRate", "20.0");
    ini.writeString("General", "Town", QString::fromUtf8("K\xc3\xb6ln"));
    // Nothing in code page 1252 holds an omega: that one line is UTF-8.
    ini.writeString("General", "Sign", QString::fromUtf8("\xce\xa9"));
    // Code page bytes that would read as UTF-8 ("\xc3\xa9") are written as UTF-8 too.
    ini.writeString("General", "Odd", QString::fromUtf8("\xc3\x83\xc2\xa9"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path()), QByteArray("[Company]\r\nName=M\xfcller & S\xf6hne\r\n[General]\r\nVATRate=20.0\r\n"
                                           "Note=\x80 5\r\nTown=K\xf6ln\r\nSign=\xce\xa9\r\n"
                                           "Odd=\xc3\x83\xc2\xa9\r\n"));
    // Reading the saved file afresh must give each new key's text back, whichever encoding its
    // line was written in.
    const IniFile again(path());
    for (const char* key : {"Town", "Sign", "Odd"})
        EXPECT_EQ(again.readString("General", key, ""), ini.readString("General", key, "")) << key;
}

// A leading byte order mark makes the file UTF-8: the mark stays at the start of contents() and is
// not part of the first section's name. A new file is UTF-8 without a mark.
TEST_F(IniFileTest, Utf8FilesAndNewFilesAreWrittenInUtf8KeepingTheByteOrderMark)
{
    write("\xef\xbb\xbf[Company]\nName=M\xc3\xbcller\n");
    IniFile ini(path());
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(ini.sections(), QStringList{"Company"});
    ini.writeString("Company", "Town", QString::fromUtf8("K\xc3\xb6ln"));
    EXPECT_EQ(ini.contents(), QByteArray("\xef\xbb\xbf[Company]\r\nName=M\xc3\xbcller\r\nTown=K\xc3\xb6ln\r\n"));

    IniFile fresh(path("new.ini"));
    fresh.writeString("Company", "Town", QString::fromUtf8("K\xc3\xb6ln"));
    EXPECT_EQ(fresh.contents(), QByteArray("[Company]\r\nTown=K\xc3\xb6ln\r\n"));
}

struct RangeCase {
    const char* value;
    int expected;
};

// The fixture with a table for the readInteger overload that takes lower and upper bounds.
class IniFileRangeTest : public IniFileTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(IniFileRangeTest, WholeNumbersOfAnySizeAreBroughtIntoTheRange)
{
    write(QByteArray("[quote]\r\nIndex=") + GetParam().value + "\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("quote", "Index", 7, 1, 999999), GetParam().expected) << GetParam().value;
}

// A whole number of any length is clamped into 1..999999: 0 and negatives give 1, anything larger
// gives 999999, and 0x10 gives 16. Text that is not wholly a whole number, such as 1e9 or a
// trailing x, gives the default 7.
INSTANTIATE_TEST_SUITE_P(Values, IniFileRangeTest,
                         ::testing::Values(RangeCase{"42", 42}, RangeCase{"0", 1}, RangeCase{"-5", 1},
                                           RangeCase{"99999999999", 999999}, RangeCase{"-99999999999", 1},
                                           RangeCase{"123456789012345678901234567890", 999999},
                                           RangeCase{"-123456789012345678901234567890", 1},
                                           RangeCase{"0xFFFFFFFFFFFFFFFFFFFF", 999999}, RangeCase{"0x10", 16},
                                           RangeCase{"1e9", 7}, RangeCase{"", 7}, RangeCase{"12abc", 7},
                                           RangeCase{"99999999999x", 7}));

// readBool still treats a number too long for an int as a number, so a long run of zeros is false
// and a long non-zero number is true.
TEST_F(IniFileTest, BooleansOfManyDigitsAreStillNumbers)
{
    write("[s]\r\nBig=99999999999\r\nHuge=123456789012345678901234567890\r\nZeros=000000000000000000000\r\n");
    IniFile ini(path());
    EXPECT_TRUE(ini.readBool("s", "Big", false));
    EXPECT_TRUE(ini.readBool("s", "Huge", false));
    EXPECT_FALSE(ini.readBool("s", "Zeros", true));
}

} // namespace
