// The start-up sequence of the main window: a complete database, a database
// folder with a file missing (restore), no database folder (install), and the
// program ending when any of them fails.
#include "AppFixture.h"

#include "fakes/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace kelvane::test {
namespace {

// Compared word for word with the question shown when there is no database folder at all.
const QString kInstallQuestion = QStringLiteral(
    "Database not found. Install Database ?\n"
    "An empty database can be found on the install CD\n"
    "or downloaded from www.kelvane.example");

// Builds the warning expected for one missing file; the folder is passed exactly as the test's
// databaseFolder() or install path gives it, trailing slash included.
QString missingFileWarning(const QString& file, const QString& folder)
{
    return QStringLiteral("Cannot find database file : ") + file + QStringLiteral("\n\nIn : ") + folder;
}

class StartUpTest : public AppFixture {
protected:
    void writeLogo(int width, int height)
    {
        QImage logo(width, height, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        // The main window looks for its logo as company.jpg in the test folder; ASSERT_TRUE inside
        // a void helper only leaves the helper, so a failed save still lets the calling test run
        // on.
        ASSERT_TRUE(logo.save(tc.path(QStringLiteral("company.jpg")), "JPEG"));
    }
};

TEST_F(StartUpTest, CompleteDatabaseAsksNothingShowsTheLogoAndLogsIn)
{
    makeDatabase();
    // config.ini uses CRLF line ends, and the Company Name written here must appear after the dash
    // in the window title.
    writeFile(tc.path(QStringLiteral("config.ini")), "[Company]\r\nName=Acme Pumps\r\n");
    writeLogo(300, 100);
    start();

    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(mainForm().isOpen());
    EXPECT_EQ(mainForm().windowTitle(), QStringLiteral("Kelvane V2.0 - Acme Pumps"));
    EXPECT_TRUE(mainForm().logoLoaded());
    EXPECT_TRUE(tables().tablesActive());
    // The backup and restore folders sit in the test folder as dbbackup/ and dbrestor/, each with
    // a trailing slash.
    EXPECT_EQ(mainForm().BackupFolder, tc.path(QStringLiteral("dbbackup/")));
    EXPECT_EQ(mainForm().RestoreFolder, tc.path(QStringLiteral("dbrestor/")));
}

TEST_F(StartUpTest, ARestoreCutShortAfterItsSetWasWholeIsFinishedBeforeTheDatabaseIsLookedAt)
{
    // The program ended after the restored set was staged and marked whole,
    // before contacts.db was put in place.
    makeDatabase();
    // The staging folder beside the database, with its .complete marker listing contacts.db,
    // stands for a set staged and marked whole; start() has to move contacts.db into place and
    // remove the staging folder before checking the files, or the missing-file warning would
    // appear.
    const QString staging = databaseFolder() + QStringLiteral(".kelvane-staging/");
    QDir().mkpath(staging);
    ASSERT_TRUE(QFile::rename(databaseFolder() + QStringLiteral("contacts.db"), staging + QStringLiteral("contacts.db")));
    writeFile(staging + QStringLiteral(".complete"), "contacts.db\n");
    start();

    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(tables().tablesActive());
    EXPECT_TRUE(QFile::exists(databaseFolder() + QStringLiteral("contacts.db")));
    EXPECT_FALSE(QFile::exists(staging));
}

TEST_F(StartUpTest, OneFileMissingWarnsOnceAsksToRestoreAndEndsOnNo)
{
    makeDatabase();
    QFile::remove(databaseFolder() + QStringLiteral("contacts.db"));
    // Answers are taken in order: Ok dismisses the missing-file warning and No answers the restore
    // question, which leads to the termination warning.
    tc.ui.answers = {Ok, No};
    start();

    // ASSERT stops the test here when the count is wrong, so the indexing below never reads past
    // the end.
    ASSERT_EQ(tc.ui.messages.size(), 3u) << tc.ui.messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(tc.ui.messages[0].text, missingFileWarning(QStringLiteral("contacts.db"), databaseFolder()));
    EXPECT_EQ(tc.ui.messages[1].kind, MessageKind::Confirmation);
    EXPECT_EQ(tc.ui.messages[1].text, QStringLiteral("Restore Database ?"));
    EXPECT_EQ(tc.ui.messages[1].buttons, Yes | No);
    EXPECT_EQ(tc.ui.messages[2].kind, MessageKind::Warning);
    EXPECT_EQ(tc.ui.messages[2].text, QStringLiteral("There are database files missing from : ") + databaseFolder()
                                          + QStringLiteral("\n\nKelvane will terminate."));
    EXPECT_EQ(tc.ui.messages[2].buttons, Ok | Help);
    EXPECT_FALSE(mainForm().isOpen());
    EXPECT_FALSE(tables().tablesActive());
}

TEST_F(StartUpTest, HelpOnTheTerminationWarningOpensTheContentsAndKeepsTheWarning)
{
    makeDatabase();
    QFile::remove(databaseFolder() + QStringLiteral("parts.db"));
    // The termination warning is answered with Help, which asks the help for "Contents" and shows
    // the same warning again, and then with Ok; hence the warning text is counted twice.
    tc.ui.answers = {No, Ok, Help, Ok};
    start();

    EXPECT_EQ(tc.help.keywords, QStringList{QStringLiteral("Contents")});
    EXPECT_EQ(tc.ui.messageTexts().count(QStringLiteral("There are database files missing from : ") + databaseFolder()
                                         + QStringLiteral("\n\nKelvane will terminate.")),
              2);
    EXPECT_FALSE(mainForm().isOpen());
}

TEST_F(StartUpTest, RestoreFromACompleteFolderLoadsTheLogoAndLogsIn)
{
    makeDatabase();
    makeDatabase(tc.path(QStringLiteral("dbbackup/")));
    QFile::remove(databaseFolder() + QStringLiteral("supplier.db"));
    writeLogo(200, 100);
    tc.ui.answers = {Ok, Yes};
    // The chooser is answered with the folder spelt without a slash, although it was opened at
    // dbbackup/ with one.
    tc.ui.folderAnswers.push_back(tc.path(QStringLiteral("dbbackup")));
    start();

    EXPECT_EQ(tc.ui.messageTexts(),
              QStringList({missingFileWarning(QStringLiteral("supplier.db"), databaseFolder()),
                           QStringLiteral("Restore Database ?")}));
    EXPECT_EQ(tc.ui.folderStarts, QStringList{tc.path(QStringLiteral("dbbackup/"))});
    EXPECT_TRUE(QFile::exists(databaseFolder() + QStringLiteral("supplier.db")));
    EXPECT_TRUE(mainForm().logoLoaded());
    EXPECT_TRUE(tables().tablesActive());
    EXPECT_TRUE(mainForm().isOpen());
}

TEST_F(StartUpTest, RestoreWithTheChooserCancelledFailsAndEnds)
{
    makeDatabase();
    QFile::remove(databaseFolder() + QStringLiteral("services.db"));
    // No folder answer is queued, so the restore's folder chooser is cancelled and the restore
    // fails.
    tc.ui.answers = {Ok, Yes};
    start();

    ASSERT_FALSE(tc.ui.messages.empty());
    EXPECT_EQ(tc.ui.messages.back().text,
              QStringLiteral("The database restore has failed.\n\nKelvane will terminate."));
    EXPECT_EQ(tc.ui.messages.back().buttons, Ok | Help);
    EXPECT_FALSE(mainForm().isOpen());
}

TEST_F(StartUpTest, NoDatabaseFolderAndInstallRefusedEnds)
{
    tc.ui.answer(No);
    start();

    // With no database folder the install question is the only message; No ends the program before
    // any folder chooser opens, as the empty captions show.
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{kInstallQuestion});
    EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Confirmation);
    EXPECT_TRUE(tc.ui.folderCaptions.isEmpty());
    EXPECT_FALSE(mainForm().isOpen());
}

TEST_F(StartUpTest, NoDatabaseFolderYesThenChooserCancelledEnds)
{
    tc.ui.answer(Yes);
    start();

    EXPECT_EQ(tc.ui.messageTexts(), QStringList{kInstallQuestion});
    EXPECT_EQ(tc.ui.folderCaptions.size(), 1);
    // With no backup folder and no packaged database, the chooser opens at the test's start
    // folder.
    EXPECT_EQ(tc.ui.folderStarts, QStringList{tc.folder()});
    EXPECT_FALSE(mainForm().isOpen());
    EXPECT_FALSE(tables().tablesActive());
}

TEST_F(StartUpTest, InstallFromAFolderLackingAFileNamesItAndEnds)
{
    const QString install = tc.path(QStringLiteral("install/"));
    makeDatabase(install);
    QFile::remove(install + QStringLiteral("po_items.db"));
    tc.ui.answer(Yes);
    tc.ui.folderAnswers.push_back(install);
    start();

    EXPECT_EQ(tc.ui.messageTexts(),
              QStringList({kInstallQuestion, missingFileWarning(QStringLiteral("po_items.db"), install)}));
    // The database folder is never made, so nothing is copied from an install folder that lacks a
    // file.
    EXPECT_FALSE(QFileInfo::exists(databaseFolder()));
    EXPECT_FALSE(mainForm().isOpen());
}

TEST_F(StartUpTest, InstallFromACompleteFolderLogsInWithoutTheLogo)
{
    const QString install = tc.path(QStringLiteral("install/"));
    makeDatabase(install);
    writeLogo(200, 100);
    tc.ui.answer(Yes);
    tc.ui.folderAnswers.push_back(install);
    start();

    EXPECT_EQ(tc.ui.messageTexts(), QStringList{kInstallQuestion});
    EXPECT_TRUE(tables().DatabaseFilesPresent(databaseFolder()));
    EXPECT_TRUE(tables().tablesActive());
    // Here the logo file exists, yet it is not loaded after an install, unlike after the restore
    // above.
    EXPECT_FALSE(mainForm().logoLoaded());
    EXPECT_TRUE(mainForm().isOpen());
}

TEST_F(StartUpTest, AFirstStartInstallsTheEmptyDatabaseOfTheProgramAtOneOkAndLogsIn)
{
    const QString packaged = tc.path(QStringLiteral("share/kelvane/database/"));
    makeDatabase(packaged);
    // The chooser opens at emptyDatabaseFolder, as folderStarts shows, so answering that same
    // folder means the user installs with one Ok and no browsing.
    tc.context.emptyDatabaseFolder = packaged;
    tc.ui.answer(Yes);
    tc.ui.folderAnswers.push_back(packaged); // OK where the chooser opened
    start();

    EXPECT_EQ(tc.ui.messageTexts(), QStringList{kInstallQuestion});
    EXPECT_EQ(tc.ui.folderStarts, QStringList{packaged});
    EXPECT_TRUE(tables().DatabaseFilesPresent(databaseFolder()));
    EXPECT_TRUE(tables().tablesActive());
    EXPECT_TRUE(mainForm().isOpen());
}

TEST_F(StartUpTest, EndingWithoutADatabaseLeavesTheLastBackupAlone)
{
    writeFile(tc.path(QStringLiteral("config.ini")), "[General]\r\nBackupOnExit=1\r\n");
    const QString backup = tc.path(QStringLiteral("dbbackup/"));
    makeDatabase(backup);
    // The backup's bytes are read before start, so the check below proves that ending without a
    // database, even with BackupOnExit=1, neither rewrites nor removes the backup.
    const QByteArray before = readFile(backup + QStringLiteral("company.db"));
    tc.ui.answer(No);
    start();

    EXPECT_FALSE(mainForm().isOpen());
    EXPECT_TRUE(tables().DatabaseFilesPresent(backup));
    EXPECT_EQ(readFile(backup + QStringLiteral("company.db")), before);
}

TEST_F(StartUpTest, ExitClosesTheTablesAndTheWindow)
{
    makeDatabase();
    start();
    ASSERT_TRUE(tables().tablesActive());

    action("moExitKelvane")->trigger();

    EXPECT_FALSE(mainForm().isOpen());
    EXPECT_FALSE(tables().tablesActive());
}

TEST_F(StartUpTest, ExitWithBackupOnExitCopiesTheDatabaseIntoTheBackupFolder)
{
    makeDatabase();
    writeFile(tc.path(QStringLiteral("config.ini")), "[General]\r\nBackupOnExit=1\r\n");
    start();

    action("moExitKelvane")->trigger();

    EXPECT_FALSE(mainForm().isOpen());
    EXPECT_FALSE(tables().tablesActive());
    EXPECT_TRUE(tables().DatabaseFilesPresent(tc.path(QStringLiteral("dbbackup/"))));
}

TEST_F(StartUpTest, LogoutClosesTheTablesAndLogsInAgain)
{
    makeDatabase();
    start();
    // An appended Company row left unposted stands for an edit in progress; after logout and a
    // second login the table must be back in Browse state.
    tables().Company.append();
    tables().Company.setValue(QStringLiteral("Company_Name"), QStringLiteral("Unposted"));

    // queueLogin supplies the second login, so the access control window is shown twice: once at
    // start and once after logout.
    queueLogin(QStringLiteral("CLERK"));
    action("moLogout")->trigger();

    EXPECT_TRUE(mainForm().isOpen());
    EXPECT_EQ(tc.ui.modalWindows.count(QStringLiteral("AccessControlForm")), 2);
    EXPECT_TRUE(tables().tablesActive());
    EXPECT_EQ(tables().Company.state(), DatasetState::Browse);
}

} // namespace
} // namespace kelvane::test
