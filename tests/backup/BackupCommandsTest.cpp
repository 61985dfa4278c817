#include "backup/BackupCommands.h"

#include "BackupTestSupport.h"
#include "backup/TBackupForm.h"
#include "data/TDatabaseTables.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

using namespace kelvane;
using namespace kelvane::test;

namespace {

const QString AreYouSure = QStringLiteral("Are you sure you want to recover your backup database ?");
const QString RestoreFailed = QStringLiteral("Not every database file could be restored.");

// The bytes of every database file of a folder.
using Snapshot = std::map<QString, QByteArray>;

class BackupCommandsTest : public ::testing::Test {
protected:
    BackupCommandsTest()
    {
        t.context.objects.set(&tables);
        createDatabase(database);
        tables.SetTablesActive(true);
        setCompanyName("Alpha");
    }

    ScriptedUi& ui() { return t.ui; }

    QString companyName()
    {
        tables.Company.refresh();
        tables.Company.first();
        return tables.Company.value("Company_Name").toString();
    }
    void setCompanyName(const QString& name)
    {
        if (tables.Company.isEmpty())
            tables.Company.append();
        else
            tables.Company.edit();
        tables.Company.setValue("Company_Name", name);
        tables.Company.post();
    }

    // The database files as they are on disk (the tables closed meanwhile).
    Snapshot snapshot(const QString& folder)
    {
        const bool wasOpen = tables.tablesActive();
        if (wasOpen)
            tables.SetTablesActive(false);
        Snapshot files;
        for (const QString& name : TDatabaseTables::DatabaseFiles())
            files[name] = readFile(folder + name);
        if (wasOpen)
            tables.SetTablesActive(true);
        return files;
    }

    void restore()
    {
        ui().answer(Yes);
        commands.RestoreDatabase();
    }

    TestContext t;
    TDatabaseTables tables{t.ui, {}, t.folder()};
    TBackupForm form{t.context};
    BackupCommands commands{t.context, form};
    QString database = t.path("database/");
    QString backupFolder = t.path("dbbackup/");
    QString restoreFolder = t.path("dbrestor/");
};

TEST_F(BackupCommandsTest, ARowChangedAfterABackupComesBackWithTheRestore)
{
    commands.BackupDatabaseCommand();
    EXPECT_TRUE(tables.tablesActive());
    setCompanyName("Beta");

    restore();
    EXPECT_TRUE(tables.tablesActive());
    EXPECT_EQ(companyName(), "Alpha");
    EXPECT_EQ(ui().messageTexts(), QStringList{AreYouSure});
    EXPECT_EQ(ui().modalWindows, (QStringList{"BackupForm", "BackupForm", "BackupForm"}));
    EXPECT_TRUE(ui().unhandledWindows.isEmpty());
}

TEST_F(BackupCommandsTest, RestoreFromAnEmptyBackupFolderWarnsOnceAndChangesNothing)
{
    QDir().mkpath(backupFolder);
    const Snapshot before = snapshot(database);
    restore();
    ASSERT_EQ(ui().messages.size(), 2u);
    EXPECT_EQ(ui().messages[1].kind, MessageKind::Warning);
    EXPECT_TRUE(ui().messages[1].text.contains("company.db")) << ui().messages[1].text.toStdString();
    EXPECT_TRUE(ui().modalWindows.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(restoreFolder));
    EXPECT_TRUE(tables.tablesActive());
    EXPECT_EQ(snapshot(database), before);
}

TEST_F(BackupCommandsTest, NoAtTheQuestionRestoresNothing)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    ui().answer(No);
    commands.RestoreDatabase();
    EXPECT_EQ(companyName(), "Beta");
    EXPECT_FALSE(QFileInfo::exists(restoreFolder));
}

TEST_F(BackupCommandsTest, TwoRestoresInARowKeepTheDatabaseAsItWasBeforeTheSecond)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    restore();
    setCompanyName("Gamma");
    const Snapshot beforeSecond = snapshot(database);

    restore();
    EXPECT_EQ(companyName(), "Alpha");
    EXPECT_EQ(snapshot(restoreFolder), beforeSecond);
}

TEST_F(BackupCommandsTest, RestoringFromTheRestoreFolderUndoesTheLastRestoreAndKeepsItsCopy)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    restore();
    const Snapshot beforeRestore = snapshot(restoreFolder);

    ui().clear();
    ui().folderAnswers.push_back(t.path("dbrestor"));
    commands.RestoreDatabaseFrom();
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(ui().modalWindows, QStringList{"BackupForm"});
    EXPECT_EQ(companyName(), "Beta");
    EXPECT_EQ(snapshot(restoreFolder), beforeRestore);
}

TEST_F(BackupCommandsTest, BackingUpIntoTheDatabaseFolderIsRefusedHoweverItIsSpelt)
{
    QFile::link(t.path("database"), t.path("shortcut"));
    for (const QString& spelling : {database, t.path("database"), t.path("./database/"),
                                    t.path("dbbackup/../database"), t.path("shortcut/")}) {
        ui().clear();
        ui().folderAnswers.push_back(spelling);
        commands.BackupDatabaseTo();
        EXPECT_EQ(ui().messageTexts(), QStringList{"You cannot backup to the active database directory."})
            << spelling.toStdString();
        EXPECT_TRUE(ui().modalWindows.isEmpty());
        EXPECT_TRUE(tables.tablesActive());
    }
}

TEST_F(BackupCommandsTest, BackupDatabaseToCopiesIntoTheChosenFolder)
{
    // Linux keeps case: "Database" is another folder.
    const QString chosen = t.path("Database");
    ui().folderAnswers.push_back(chosen);
    commands.BackupDatabaseTo();
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(ui().folderCaptions, QStringList{"Backup Database To"});
    EXPECT_EQ(snapshot(chosen + "/"), snapshot(database));
    EXPECT_TRUE(tables.tablesActive());

    ui().clear();
    commands.BackupDatabaseTo(); // cancelled
    EXPECT_TRUE(ui().modalWindows.isEmpty());
}

TEST_F(BackupCommandsTest, RestoreFromFloppyNeedsAMountedRemovableMedium)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    ui().clear();
    ui().answer(Yes);
    commands.RestoreFromFloppy();
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{"Are you sure you want to recover the database from floppy, insert floppy disk ?",
                           "No floppy disk or other removable medium is mounted."}));
    EXPECT_TRUE(ui().modalWindows.isEmpty());
    EXPECT_EQ(companyName(), "Beta");

    // With a stick holding the backup, the restore reads it.
    const QString stick = t.path("media/stick/");
    t.drives.removable << stick;
    t.drives.drives[stick] = ScriptedDrive::floppy(1 << 24);
    QDir().mkpath(t.path("media"));
    ASSERT_TRUE(QDir().rename(t.path("dbbackup"), t.path("media/stick")));
    ui().answer(Yes);
    commands.RestoreFromFloppy();
    EXPECT_EQ(companyName(), "Alpha");
    EXPECT_EQ(form.windowTitle(), "Restoring Backup Database From Floppy");
}

TEST_F(BackupCommandsTest, RestoreDatabaseFromAChosenFolder)
{
    const QString elsewhere = t.path("elsewhere");
    ui().folderAnswers.push_back(elsewhere);
    commands.BackupDatabaseTo();
    setCompanyName("Beta");

    // Its own folder is never a source; a folder without the database is refused.
    for (const QString& refused : {t.path("./database"), t.path("empty")}) {
        QDir().mkpath(t.path("empty"));
        ui().clear();
        ui().folderAnswers.push_back(refused);
        commands.RestoreDatabaseFrom();
        EXPECT_EQ(ui().messages.size(), 1u);
        EXPECT_TRUE(ui().modalWindows.isEmpty());
        EXPECT_EQ(companyName(), "Beta");
    }
    EXPECT_TRUE(ui().lastMessage().contains("company.db"));

    ui().clear();
    ui().folderAnswers.push_back(elsewhere);
    commands.RestoreDatabaseFrom();
    EXPECT_EQ(companyName(), "Alpha");
    EXPECT_EQ(form.windowTitle(), "Restoring Database From " + elsewhere + "/");
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(BackupCommandsTest, ARestoreThatFailsPartWayOffersTheDatabaseAsItWas)
{
    commands.BackupDatabaseCommand();
    // The backup's parts.db is too big to be written under the size limit.
    QFile parts(backupFolder + "parts.db");
    ASSERT_TRUE(parts.open(QIODevice::Append));
    parts.write(QByteArray(512 * 1024, '\0'));
    parts.close();

    for (Button putBack : {No, Yes}) {
        setCompanyName("Beta");
        ui().clear();
        ui().answers = {Yes, Ok, putBack};
        {
            FileSizeLimit limit(256 * 1024);
            commands.RestoreDatabase();
        }
        ASSERT_EQ(ui().messages.size(), putBack == Yes ? 3u : 4u) << ui().messageTexts().join("|").toStdString();
        EXPECT_EQ(ui().messages[1].text, "Copy failed : parts.db");
        EXPECT_EQ(ui().messages[2].kind, MessageKind::Confirmation);
        EXPECT_EQ(ui().messages[2].text, RestoreFailed + "\n\nPut back the database as it was before the restore ?");
        if (putBack == No) {
            // No half-written table, no temporary file: parts.db is simply missing.
            QStringList expected = TDatabaseTables::DatabaseFiles();
            expected.removeOne("parts.db");
            expected.sort();
            EXPECT_EQ(entriesOf(database), expected);
            // Put the database back for the second round.
            QFile::copy(restoreFolder + "parts.db", database + "parts.db");
            tables.SetTablesActive(false);
            tables.SetTablesActive(true);
        } else {
            EXPECT_EQ(companyName(), "Beta");
            EXPECT_TRUE(tables.tablesActive());
        }
    }
}

TEST_F(BackupCommandsTest, AnIncompleteDatabaseIsClosedAndRestoredWithoutASafetyCopy)
{
    commands.BackupDatabaseCommand();
    QFile::remove(database + "contacts.db");
    bool openWhileCopying = false;
    ui().onProcessEvents = [&] { openWhileCopying = openWhileCopying || tables.tablesActive(); };
    restore();
    EXPECT_FALSE(openWhileCopying);
    EXPECT_FALSE(QFileInfo::exists(restoreFolder));
    EXPECT_TRUE(tables.DatabaseFilesPresent(database));
    EXPECT_EQ(companyName(), "Alpha");
}

TEST_F(BackupCommandsTest, TheBackupAtExitNeverReplacesTheBackupWithAnIncompleteDatabase)
{
    commands.BackupDatabaseCommand();
    const Snapshot backup = snapshot(backupFolder);
    setCompanyName("Beta");
    QFile::remove(database + "po_items.db");
    ui().clear();
    commands.CloseTablesAtExit(true);
    EXPECT_FALSE(tables.tablesActive());
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_TRUE(ui().modalWindows.isEmpty());
    EXPECT_EQ(snapshot(backupFolder), backup);
}

TEST_F(BackupCommandsTest, TheBackupsAtLogoutAndExitFollowTheirSettings)
{
    commands.CloseTablesAtLogout(false);
    EXPECT_FALSE(tables.tablesActive());
    EXPECT_FALSE(QFileInfo::exists(backupFolder));

    tables.SetTablesActive(true);
    commands.CloseTablesAtLogout(true);
    EXPECT_FALSE(tables.tablesActive());
    EXPECT_EQ(snapshot(backupFolder), snapshot(database));

    tables.SetTablesActive(true);
    setCompanyName("Beta");
    commands.CloseTablesAtExit(true);
    EXPECT_FALSE(tables.tablesActive());
    EXPECT_EQ(snapshot(backupFolder), snapshot(database));
}

TEST_F(BackupCommandsTest, InstallCopiesAChosenCompleteDatabaseIntoTheDatabaseFolder)
{
    tables.SetTablesActive(false);
    ASSERT_TRUE(QDir().rename(t.path("database"), t.path("install")));

    // Cancelled, or a folder without the database: nothing installed.
    EXPECT_FALSE(commands.InstallFromFolder("Installing Database"));
    ui().folderAnswers.push_back(t.path("nowhere"));
    EXPECT_FALSE(commands.InstallFromFolder("Installing Database"));
    EXPECT_FALSE(QFileInfo::exists(database));
    EXPECT_EQ(ui().folderStarts, (QStringList{t.folder(), t.folder()})); // no backup folder yet

    QDir().mkpath(backupFolder);
    ui().folderAnswers.push_back(t.path("install"));
    EXPECT_TRUE(commands.InstallFromFolder("Installing Database"));
    EXPECT_EQ(ui().folderStarts.last(), backupFolder);
    EXPECT_EQ(form.windowTitle(), "Installing Database");
    tables.SetTablesActive(true);
    EXPECT_EQ(companyName(), "Alpha");
}

} // namespace
