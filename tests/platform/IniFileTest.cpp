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

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("config.ini")) const
    {
        return QDir(dir.path()).filePath(name);
    }
    QString write(const QByteArray& contents) { return writeFile(path(), contents); }

    QTemporaryDir dir;
};

struct IntegerCase {
    const char* value;
    int expected;
};

class IniFileIntegerTest : public IniFileTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IniFileIntegerTest, ReadsWholeNumbersOrTheDefault)
{
    write(QByteArray("[General]\r\nValue=") + GetParam().value + "\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("general", "VALUE", -7), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, IniFileIntegerTest,
                         ::testing::Values(IntegerCase{"42", 42}, IntegerCase{" 12 ", 12},
                                           IntegerCase{"-3", -3}, IntegerCase{"0x1F", 31},
                                           IntegerCase{"0XfF", 255}, IntegerCase{"0x", -7},
                                           IntegerCase{"12abc", -7}, IntegerCase{"1.5", -7},
                                           IntegerCase{"", -7}, IntegerCase{"abc", -7},
                                           IntegerCase{"99999999999", -7}));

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

TEST_F(IniFileTest, ReadsFloatsWithAPointOrTheDefault)
{
    write("[g]\nRate=17.25\nBad=17,5\nWord=abc\nInf=inf\n");
    IniFile ini(path());
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Rate", 1.0), 17.25);
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Bad", 1.0), 1.0);
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Word", 1.0), 1.0);
    EXPECT_DOUBLE_EQ(ini.readFloat("g", "Inf", 1.0), 1.0);
}

TEST_F(IniFileTest, IgnoresCommentsKeysOutsideSectionsAndLaterDuplicates)
{
    write("Loose=1\n; [quote]\n;Index=5\n[quote]\n; Index=6\nIndex=7\n[QUOTE]\nIndex=8\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("quote", "Index", 0), 7);
    EXPECT_FALSE(ini.hasKey("", "Loose"));
    EXPECT_EQ(ini.keys("quote"), QStringList{"Index"});
    EXPECT_EQ(ini.sections(), QStringList{"quote"});
}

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

TEST_F(IniFileTest, KeyAddedToASectionWithoutKeysFollowsItsHeader)
{
    write("[a]\n\n[b]\nx=1\n");
    IniFile ini(path());
    ini.writeString("a", "k", "v");
    EXPECT_EQ(ini.contents(), QByteArray("[a]\r\nk=v\r\n\r\n[b]\r\nx=1\r\n"));
}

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

TEST_F(IniFileTest, ValueCannotAddLines)
{
    IniFile ini(path());
    ini.writeString("s", "k", "one\r\n[evil]\nx=1");
    ASSERT_TRUE(ini.save());
    IniFile again(path());
    EXPECT_FALSE(again.hasSection("evil"));
    EXPECT_EQ(again.readString("s", "k", ""), "one [evil] x=1");
}

TEST_F(IniFileTest, EraseRemovesKeysAndWholeSections)
{
    write("[users]\nANN=1\nBOB=2\n[other]\nx=1\n");
    IniFile ini(path());
    ini.eraseKey("users", "ann");
    EXPECT_EQ(ini.keys("users"), QStringList{"BOB"});
    ini.eraseSection("USERS");
    EXPECT_EQ(ini.contents(), QByteArray("[other]\r\nx=1\r\n"));
}

TEST_F(IniFileTest, SavesWithTheGivenPermissions)
{
    IniFile ini(path("access.inf"));
    ini.writeString("users", "MANAGER", "x");
    ASSERT_TRUE(ini.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(path("access.inf").toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IniFileTest, FailedSaveReportsAndLeavesNoFile)
{
    IniFile ini(path("no/such/folder/config.ini"));
    ini.writeInteger("quote", "Index", 2);
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(ini.isModified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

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

TEST_F(IniFileTest, ReadsLatin1FilesAndWritesUtf8)
{
    write("[Company]\nName=Caf\xe9 Ltd\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("Company", "Name", ""), QString::fromUtf8("Caf\xc3\xa9 Ltd"));
    ini.writeInteger("General", "X", 1);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(IniFile(path()).readString("Company", "Name", ""), QString::fromUtf8("Caf\xc3\xa9 Ltd"));
}

} // namespace
