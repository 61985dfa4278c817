// The program's own options and the working folder of a desktop start: made
// and filled from the examples when new, never touched when it exists.
#include "app/StartOptions.h"
#include "app/WorkingFolder.h"

#include "support/TestContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

TEST(StartOptions, OptionsAreTakenOutAndTheRestLeftForTheDataModule)
{
    // Each case gives the arguments, the working folder expected, the arguments left over, whether
    // --version was asked for, and the error text, empty when there is none.
    struct Case {
        QStringList arguments;
        QString workingFolder; // empty: none given; "~/" stands for the home folder
        QStringList rest;
        bool version;
        QString error;
    };
    // The cases cover both "--working-folder value" and "--working-folder=value"; a bare "~" that
    // becomes the home folder; "./~x" left as it is, since only a leading "~/" is expanded;
    // --style and --version both taken out, leaving "data"; and a missing value, which gives an
    // error while "db" before it is still left over.
    const Case cases[] = {
        {{}, {}, {}, false, {}},
        {{"--working-folder", "/srv/work", "/d", "db"}, "/srv/work", {"/d", "db"}, false, {}},
        {{"/d", "--working-folder=~/Kelvane"}, "~/Kelvane", {"/d"}, false, {}},
        {{"--working-folder", "~"}, "~/", {}, false, {}},
        {{"--working-folder", "./~x"}, "./~x", {}, false, {}},
        {{"--style", "--version", "data"}, {}, {"data"}, true, {}},
        {{"db", "--working-folder"}, {}, {"db"}, false, "--working-folder needs a folder"},
        {{"--working-folder="}, {}, {}, false, "--working-folder needs a folder"},
    };
    const QString home = QDir::homePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const StartOptions options = ParseStartOptions(c.arguments);
        QString expected = c.workingFolder;
        // With home "/home/u", "~/x" becomes "/home/u/x": mid(1) drops only the tilde and keeps
        // the slash.
        if (expected.startsWith(QLatin1String("~/")))
            expected = home + expected.mid(1);
        EXPECT_EQ(options.workingFolder.has_value(), !c.workingFolder.isEmpty());
        // cleanPath on both sides lets "/home/u/" and "/home/u" compare equal, and value_or gives
        // an empty string when no folder was parsed.
        EXPECT_EQ(QDir::cleanPath(options.workingFolder.value_or(QString())), QDir::cleanPath(expected));
        EXPECT_EQ(options.arguments, c.rest);
        EXPECT_EQ(options.showVersion, c.version);
        EXPECT_EQ(options.error, c.error);
    }
}

// The constructor writes an examples tree of seven files, some in subfolders; only the settings
// file, the two .ptp templates and the sql file are expected to be copied.
class WorkingFolderTest : public ::testing::Test {
protected:
    WorkingFolderTest()
    {
        writeFile(examples + QStringLiteral("config.ini"), "[Company]\r\nName=Example\r\n");
        writeFile(examples + QStringLiteral("quote.ptp"), "quote\r\n");
        writeFile(examples + QStringLiteral("invoice.ptp"), "invoice\r\n");
        writeFile(examples + QStringLiteral("sql/stock.sql"), "SELECT 1\r\n");
        writeFile(examples + QStringLiteral("access.inf"), "[General]\r\n");
        writeFile(examples + QStringLiteral("company.jpg"), "logo");
        writeFile(examples + QStringLiteral("pricelists/valves.csv"), "a,b\r\n");
    }

    // Every file under the folder, by its relative name.
    static QStringList files(const QString& folder)
    {
        QStringList names;
        // Hidden files are included so nothing left behind escapes the check, and subfolders are
        // walked so names read like "sql/stock.sql"; sorting makes the comparison independent of
        // listing order.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(folder).relativeFilePath(it.next());
        names.sort();
        return names;
    }

    // tc is declared before examples so it is built first, because examples is initialised from
    // tc.path.
    TestContext tc;
    QString examples = tc.path(QStringLiteral("share/kelvane/examples/"));
};

TEST_F(WorkingFolderTest, ANewFolderGetsTheExampleSettingsTemplatesAndReportsOnly)
{
    const QString folder = tc.path(QStringLiteral("home/Kelvane"));
    // An empty string means success; on failure MakeWorkingFolder returns the message to show.
    EXPECT_EQ(MakeWorkingFolder(folder, examples), QString());

    EXPECT_EQ(files(folder), QStringList({"config.ini", "invoice.ptp", "quote.ptp", "sql/stock.sql"}));
    EXPECT_EQ(readFile(folder + QStringLiteral("/sql/stock.sql")), "SELECT 1\r\n");
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/config.ini")).isWritable());
    // Nothing is left beside it.
    EXPECT_EQ(QDir(tc.path(QStringLiteral("home"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Kelvane"});
}

TEST_F(WorkingFolderTest, AnExistingFolderIsNeverTouched)
{
    const QString folder = tc.path(QStringLiteral("Kelvane/"));
    writeFile(folder + QStringLiteral("config.ini"), "[Company]\r\nName=Mine\r\n");
    QDir().mkpath(tc.path(QStringLiteral("Empty")));

    // An existing folder, even an empty one, gives success and is left exactly as found.
    EXPECT_EQ(MakeWorkingFolder(folder, examples), QString());
    EXPECT_EQ(MakeWorkingFolder(tc.path(QStringLiteral("Empty")), examples), QString());

    EXPECT_EQ(files(folder), QStringList{"config.ini"});
    EXPECT_EQ(readFile(folder + QStringLiteral("config.ini")), "[Company]\r\nName=Mine\r\n");
    EXPECT_TRUE(files(tc.path(QStringLiteral("Empty"))).isEmpty());
}

TEST_F(WorkingFolderTest, WithoutExamplesTheFolderIsMadeEmptyAndAFileInTheWayIsRefused)
{
    // An examples folder that does not exist still gives success, with the new folder made and
    // left empty.
    EXPECT_EQ(MakeWorkingFolder(tc.path(QStringLiteral("New")), tc.path(QStringLiteral("nowhere/"))), QString());
    EXPECT_TRUE(QFileInfo(tc.path(QStringLiteral("New"))).isDir());

    writeFile(tc.path(QStringLiteral("File")), "x");
    EXPECT_EQ(MakeWorkingFolder(tc.path(QStringLiteral("File")), examples),
              QStringLiteral("The working folder is not a folder : ") + tc.path(QStringLiteral("File")));
    EXPECT_EQ(readFile(tc.path(QStringLiteral("File"))), "x");
}

} // namespace
} // namespace kelvane::test
