/*
 * Tests the backup, restore and install commands against a real database folder opened through
 * TDatabaseTables, with a scripted UI answering each question and folder chooser. The fixture
 * creates and opens the database with the company name "Alpha"; tests back it up, change the name
 * to "Beta" and read it back to see which set is in place. A restore first makes a safety copy of
 * the current database in dbrestor/ and then copies the chosen backup in, both through the form's
 * copy engine. The engine's beforeStep hook lets a test fail a named step, and runKilledBeforeStep
 * ends a run before a given step, after which FinishInterruptedCopies stands for the next start.
 * Snapshots compare the bytes of every database file with the tables closed.
 */
#include "backup/BackupCommands.h"

#include "BackupTestSupport.h"
#include "backup/BackupManifest.h"
#include "backup/CopyEngine.h"
#include "backup/TBackupForm.h"
#include "data/TDatabaseTables.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Message texts are compared exactly; the manifest's file name comes from BackupManifest, so the
// tests follow whatever name it uses.
const QString AreYouSure = QStringLiteral("Are you sure you want to recover your backup database ?");
const QString RestoreFailed = QStringLiteral("Not every database file could be restored.");
const QString Manifest = BackupManifest::FileName;

// The database files, and any others given, in name order.
QStringList sortedDatabaseFiles(const QStringList& others = {})
{
    // Sorted so the list can be compared with a sorted listing of a folder; others adds names such
    // as the manifest.
    QStringList names = TDatabaseTables::DatabaseFiles() + others;
    names.sort();
    return names;
}

// Copies the files of a folder (not its subfolders) into another.
void copyFolder(const QString& from, const QString& to)
{
    // Both paths must end in a slash, since names are appended directly; QFile::copy does not
    // overwrite an existing file, so callers empty the target first.
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(from + name, to + name);
}

// The bytes of every database file of a folder.
using Snapshot = std::map<QString, QByteArray>;

// Members are built in declaration order: tables needs t, form needs t.context, and commands needs
// both, so that order must stay.
class BackupCommandsTest : public ::testing::Test {
protected:
    BackupCommandsTest()
    {
        // The tables are registered in the context's objects before the database is created and
        // opened.
        t.context.objects.set(&tables);
        createDatabase(database);
        tables.SetTablesActive(true);
        setCompanyName("Alpha");
    }

    ScriptedUi& ui() { return t.ui; }

    QString companyName()
    {
        // Refreshed and moved to the first row on each call, so the value read reflects whatever a
        // restore or install has just put in place.
        tables.Company.refresh();
        tables.Company.first();
        return tables.Company.value("Company_Name").toString();
    }
    void setCompanyName(const QString& name)
    {
        // An empty Company table, as in a freshly installed database, gets a new row; otherwise
        // the current row is edited, and post writes the change before any backup reads the files.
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
        // Tables that are open during a snapshot are closed so the files are read as written, then
        // reopened, leaving the caller's state as it was.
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
        // Yes answers the "Are you sure" question the restore starts with.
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
    // Three BackupForm windows: the backup itself, then the restore's safety copy and its copy of
    // the backup.
    EXPECT_EQ(ui().modalWindows, (QStringList{"BackupForm", "BackupForm", "BackupForm"}));
    EXPECT_TRUE(ui().unhandledWindows.isEmpty());
}

TEST_F(BackupCommandsTest, RestoreFromAnEmptyBackupFolderWarnsOnceAndChangesNothing)
{
    QDir().mkpath(backupFolder);
    const Snapshot before = snapshot(database);
    restore();
    // After the question comes a single warning naming company.db; no copy window opens and
    // dbrestor/ is never made, so the check happens before the safety copy.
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
    // The second restore's safety copy replaces dbrestor/ with the database as it was just before
    // that restore, "Gamma", not with the copy the first restore made.
    EXPECT_EQ(snapshot(restoreFolder), beforeSecond);
}

TEST_F(BackupCommandsTest, RestoringFromTheRestoreFolderUndoesTheLastRestoreAndKeepsItsCopy)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    restore();
    const Snapshot beforeRestore = snapshot(restoreFolder);

    ui().clear();
    // Restoring from dbrestor/ asks nothing and shows one copy window, with no safety copy made
    // over the folder being read, so its contents stay as they were.
    ui().folderAnswers.push_back(t.path("dbrestor"));
    commands.RestoreDatabaseFrom();
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(ui().modalWindows, QStringList{"BackupForm"});
    EXPECT_EQ(companyName(), "Beta");
    EXPECT_EQ(snapshot(restoreFolder), beforeRestore);
}

TEST_F(BackupCommandsTest, BackingUpIntoTheDatabaseFolderIsRefusedHoweverItIsSpelt)
{
    // A symbolic link to the database folder; every spelling below, with or without a slash, with
    // "." or "..", or through the link, must be recognised as the database folder.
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
    // The chooser's answer has no trailing slash; the files still land directly in that folder.
    EXPECT_EQ(snapshot(chosen + "/"), snapshot(database));
    EXPECT_TRUE(tables.tablesActive());

    ui().clear();
    // No folder answer is queued, so the chooser is cancelled and no copy window opens.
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
    // The stick is scripted as a mounted removable drive, and the backup folder is moved to its
    // mount point, where the floppy restore finds the backup.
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
        // Each refused folder gives one message and no copy window; the last message, from the
        // empty folder, names company.db.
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
    // The title shows the chosen folder with a slash appended.
    EXPECT_EQ(form.windowTitle(), "Restoring Database From " + elsewhere + "/");
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(BackupCommandsTest, ARestoreThatFailsPartWayLeavesTheDatabaseAsItWas)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    const Snapshot before = snapshot(database);
    // The safety copy copies parts.db first; the restore's own copy of it fails.
    int partsCopies = 0;
    // The counter lets the first "copy parts.db" step, the safety copy's, pass and fails the
    // second, the restore's: partsCopies 1 returns true and 2 returns false.
    form.engine().beforeStep = [&](const QString& step) { return !(step == "copy parts.db" && ++partsCopies == 2); };
    ui().clear();
    restore();
    EXPECT_EQ(ui().messageTexts(), (QStringList{AreYouSure, "Copy failed : parts.db",
                                                "Nothing has been restored. The database in : " + database
                                                    + " is as it was."}));
    EXPECT_TRUE(snapshot(database) == before);
    // The failed restore adds no file to the database folder and leaves none behind.
    EXPECT_EQ(entriesOf(database), sortedDatabaseFiles());
    EXPECT_TRUE(tables.tablesActive());
    EXPECT_EQ(companyName(), "Beta");
}

TEST_F(BackupCommandsTest, ARestoreThatHadToGiveUpTheDatabaseFirstOffersTheSafetyCopyBack)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    const Snapshot before = snapshot(database);
    // The database's disk has room for the restored set only once the current one is gone.
    qint64 used = 0;
    for (const auto& [name, bytes] : before)
        used += bytes.size();
    // The third figure is one and a half times the database's bytes, for example 1500 when the
    // files hold 1000.
    t.drives.drives[database] = ScriptedDrive{DriveKind::Fixed, 0, used + used / 2, true};
    int partsCopies = 0;
    form.engine().beforeStep = [&](const QString& step) { return !(step == "copy parts.db" && ++partsCopies == 2); };
    ui().clear();
    ui().answers = {Yes, Yes, Yes}; // sure; replace without keeping; put the database back
    commands.RestoreDatabase();
    const QStringList texts = ui().messageTexts();
    ASSERT_EQ(texts.size(), 5) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[1].startsWith("There is not enough room on : " + database + " for the restored database"));
    // The room question defaults to No, so only an explicit Yes gives up the current database
    // before the copy.
    EXPECT_EQ(ui().messages[1].defaultButton, No);
    EXPECT_EQ(texts[2], "Copy failed : parts.db");
    EXPECT_EQ(texts[3], "Nothing has been restored, and the database in : " + database + " had already been deleted.");
    // The last Yes answers this question, and the database is put back byte for byte.
    EXPECT_EQ(texts[4], RestoreFailed + "\n\nPut back the database as it was before the restore ?");
    EXPECT_TRUE(snapshot(database) == before);
    EXPECT_EQ(companyName(), "Beta");
}

TEST_F(BackupCommandsTest, AFailedSafetyCopyAsksBeforeRestoringWithoutOne)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    const Snapshot before = snapshot(database);
    // A full drive at dbrestor/ makes the safety copy fail with the disk space warning.
    t.drives.drives[restoreFolder] = ScriptedDrive::full();
    const QString question = "The safety copy of the current database could not be made in : " + restoreFolder
                             + "\n\nRestore without a safety copy ? Every change made to the database since the "
                               "backup of 14-Mar-2026 10:30 will be lost, with no copy to go back to.";

    // No, also as the default: nothing is restored.
    ui().clear();
    // restore() queues a single Yes, for the first question; the no-safety-copy question must be a
    // confirmation defaulting to No, and it leaves the database untouched.
    restore();
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{AreYouSure, "Not enough disk space for backup on : " + restoreFolder, question}));
    EXPECT_EQ(ui().messages[2].kind, MessageKind::Confirmation);
    EXPECT_EQ(ui().messages[2].defaultButton, No);
    EXPECT_TRUE(snapshot(database) == before);
    EXPECT_TRUE(tables.tablesActive());
    EXPECT_EQ(companyName(), "Beta");

    // Yes: the user has chosen to restore without a way back.
    ui().clear();
    // Yes for the first question, Ok for the disk space warning, Yes to go on without a safety
    // copy.
    ui().answers = {Yes, Ok, Yes};
    commands.RestoreDatabase();
    EXPECT_EQ(ui().messageTexts().last(), question);
    EXPECT_EQ(companyName(), "Alpha");
}

TEST_F(BackupCommandsTest, ARestoreChecksTheBackupAgainstItsManifestBeforeTouchingAnything)
{
    commands.BackupDatabaseCommand();
    setCompanyName("Beta");
    tables.SetTablesActive(false);
    const Snapshot before = snapshot(database);
    const QByteArray manifest = readFile(backupFolder + Manifest);
    const QByteArray backedUpCompany = readFile(backupFolder + "company.db");
    const QString head = "The backup in : " + backupFolder;
    const QString nothing = "\n\nNothing has been restored.";
    // Each case spoils the backup in one way; the manifest is text with CRLF lines of name=value,
    // so renaming "po_items.db=" hides that table and turning "Finished=1" into 0 marks the backup
    // unfinished.
    const struct {
        const char* what;
        std::function<void()> spoil;
        QString problem; // empty: restored
    } cases[] = {
        {"a table of another backup", [&] { writeFile(backupFolder + "company.db", readFile(database + "company.db")); },
         head + " is a mix of two backups: company.db is not the one this backup wrote." + nothing},
        {"a table the manifest does not list",
         [&] { writeFile(backupFolder + Manifest, QByteArray(manifest).replace("\r\npo_items.db=", "\r\nother.db=")); },
         head + " is incomplete: po_items.db is missing." + nothing},
        {"an unfinished backup",
         [&] { writeFile(backupFolder + Manifest, QByteArray(manifest).replace("Finished=1", "Finished=0")); },
         head + " was not finished, or is only part of a backup spread over several disks." + nothing},
        {"a manifest that is not one", [&] { writeFile(backupFolder + Manifest, "\x01\x02 garbage"); },
         "The list of files of the backup in : " + backupFolder + " cannot be read, so the backup cannot be checked."
             + nothing},
        {"an older backup without a manifest", [&] { QFile::remove(backupFolder + Manifest); }, QString()},
    };
    // Each pass first puts back the good manifest and company.db, so only one spoil applies at a
    // time; the case that restores comes last, since it changes the database the earlier cases
    // compare against.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(backupFolder + Manifest, manifest);
        writeFile(backupFolder + "company.db", backedUpCompany);
        c.spoil();
        ui().clear();
        restore();
        // Tables are closed after each restore so the files can be compared and spoiled directly.
        tables.SetTablesActive(false);
        if (c.problem.isEmpty()) {
            EXPECT_EQ(ui().messageTexts(), QStringList{AreYouSure});
            EXPECT_EQ(readFile(database + "company.db"), backedUpCompany);
            continue;
        }
        EXPECT_EQ(ui().messageTexts(), (QStringList{AreYouSure, c.problem}));
        EXPECT_TRUE(ui().modalWindows.isEmpty()); // not even the safety copy
        EXPECT_FALSE(QFileInfo::exists(restoreFolder));
        EXPECT_TRUE(snapshot(database) == before);
    }
}

TEST_F(BackupCommandsTest, ABackupKilledAtAnyStepLeavesTheLastBackupOrTheNewOne)
{
    commands.BackupDatabaseCommand();
    const Snapshot oldBackup = snapshot(backupFolder);
    const QByteArray oldManifest = readFile(backupFolder + Manifest);
    setCompanyName("Beta");
    tables.SetTablesActive(false);
    const Snapshot current = snapshot(database);
    const QString saved = t.path("saved-backup/");
    copyFolder(backupFolder, saved);

    // Each pass starts from the saved old backup and kills the backup one step later, until a run
    // finishes; after FinishInterruptedCopies the backup folder must hold the old set or the new
    // one whole, with a manifest that checks Whole, and the database must be untouched.
    int killed = 0, keptOld = 0;
    for (int step = 0;; ++step) {
        QDir(backupFolder).removeRecursively();
        copyFolder(saved, backupFolder);
        const ChildEnd end = runKilledBeforeStep(step, form.engine(), [&] { commands.BackupDatabaseCommand(); });
        if (end == ChildEnd::Finished)
            break;
        ASSERT_EQ(end, ChildEnd::Killed) << step;
        ++killed;
        // The next start finishes or clears away what the killed run left.
        commands.FinishInterruptedCopies();
        const Snapshot backup = snapshot(backupFolder);
        ASSERT_TRUE(backup == oldBackup || backup == current) << step;
        if (backup == oldBackup) {
            ++keptOld;
            EXPECT_EQ(readFile(backupFolder + Manifest), oldManifest) << step;
        }
        EXPECT_EQ(entriesOf(backupFolder), sortedDatabaseFiles({Manifest})) << step;
        EXPECT_EQ(CheckAgainstManifest(backupFolder, TDatabaseTables::DatabaseFiles()).result, ManifestCheck::Whole);
        EXPECT_TRUE(snapshot(database) == current) << step;
    }
    // More than 30 kill points, some keeping the old backup and some the new one, show that the
    // switch happens part way through the steps.
    EXPECT_GT(killed, 30);
    EXPECT_GT(keptOld, 0);
    EXPECT_LT(keptOld, killed);
}

TEST_F(BackupCommandsTest, ARestoreKilledAtAnyStepLeavesTheDatabaseAsItWasOrRestored)
{
    commands.BackupDatabaseCommand();
    const Snapshot backup = snapshot(backupFolder);
    setCompanyName("Beta");
    tables.SetTablesActive(false);
    const Snapshot current = snapshot(database);
    const QString saved = t.path("saved-database/");
    copyFolder(database, saved);

    int killed = 0, restored = 0;
    // Each pass resets the database from the saved copy and removes dbrestor/, so every run starts
    // from the same state with one Yes queued.
    for (int step = 0;; ++step) {
        QDir(database).removeRecursively();
        QDir(restoreFolder).removeRecursively();
        copyFolder(saved, database);
        ui().answers = {Yes};
        // The safety copy's steps come first, then the restore's.
        const ChildEnd end = runKilledBeforeStep(step, form.engine(), [&] { commands.RestoreDatabase(); });
        ui().answers.clear();
        if (end == ChildEnd::Finished)
            break;
        ASSERT_EQ(end, ChildEnd::Killed) << step;
        ++killed;
        commands.FinishInterruptedCopies();
        // The database is one whole set, and opens with every row it had.
        const Snapshot now = snapshot(database);
        // Either set whole, never a mix, and the matching company name comes back once the tables
        // are opened.
        ASSERT_TRUE(now == current || now == backup) << step;
        EXPECT_EQ(entriesOf(database), sortedDatabaseFiles()) << step;
        ASSERT_TRUE(tables.SetTablesActive(true));
        EXPECT_EQ(companyName(), now == backup ? "Alpha" : "Beta") << step;
        tables.SetTablesActive(false);
        // The bool adds 1 when the restored set is in place.
        restored += now == backup;
        // The safety copy is the database as it was, or not there at all.
        if (QFileInfo::exists(restoreFolder + "company.db")) {
            EXPECT_TRUE(snapshot(restoreFolder) == current) << step;
        }
        // The backup restored from is untouched.
        EXPECT_TRUE(snapshot(backupFolder) == backup) << step;
    }
    // More than 60 kill points cover the safety copy and the restore, with some runs ending
    // restored and some not.
    EXPECT_GT(killed, 60);
    EXPECT_GT(restored, 0);
    EXPECT_LT(restored, killed);
}

TEST_F(BackupCommandsTest, ACopyLeftUnfinishableAtStartIsReportedAndItsFilesKept)
{
    const QString staging = CopyEngine::StagingFolder(backupFolder);
    // The marker lists company.db as staged, but a folder named company.db in the backup folder
    // blocks the move, so the copy cannot be finished.
    writeFile(staging + ".complete", "company.db\n");
    writeFile(staging + "company.db", "new");
    QDir().mkpath(backupFolder + "company.db/inside"); // in the way of the new file
    commands.FinishInterruptedCopies();
    EXPECT_EQ(ui().messageTexts(), QStringList{"A copy into : " + backupFolder
                                               + " was interrupted and cannot be finished. Its new files are kept in : "
                                               + staging});
    // The staged file is kept as it was rather than deleted.
    EXPECT_EQ(readFile(staging + "company.db"), "new");
}

TEST_F(BackupCommandsTest, AnIncompleteDatabaseIsClosedAndRestoredWithoutASafetyCopy)
{
    commands.BackupDatabaseCommand();
    QFile::remove(database + "contacts.db");
    bool openWhileCopying = false;
    // Called whenever the UI processes events during the copy; it records whether the tables were
    // ever open then.
    ui().onProcessEvents = [&] { openWhileCopying = openWhileCopying || tables.tablesActive(); };
    restore();
    EXPECT_FALSE(openWhileCopying);
    // With the database already incomplete there is no safety copy, so dbrestor/ is never made.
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
    // true asks for the backup at exit; with po_items.db gone the backup is skipped without any
    // message or copy window.
    commands.CloseTablesAtExit(true);
    EXPECT_FALSE(tables.tablesActive());
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_TRUE(ui().modalWindows.isEmpty());
    EXPECT_EQ(snapshot(backupFolder), backup);
}

TEST_F(BackupCommandsTest, TheBackupsAtLogoutAndExitFollowTheirSettings)
{
    // With false the tables close and no backup is made; with true the backup folder matches the
    // database byte for byte, also after a later change backed up at exit.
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
    // The call above had no folder answer, so its chooser was cancelled; "nowhere" holds no
    // database.
    ui().folderAnswers.push_back(t.path("nowhere"));
    EXPECT_FALSE(commands.InstallFromFolder("Installing Database"));
    EXPECT_FALSE(QFileInfo::exists(database));
    // Both choosers open at the test folder while no backup folder exists; once one does, the
    // chooser opens there.
    EXPECT_EQ(ui().folderStarts, (QStringList{t.folder(), t.folder()})); // no backup folder yet

    QDir().mkpath(backupFolder);
    ui().folderAnswers.push_back(t.path("install"));
    EXPECT_TRUE(commands.InstallFromFolder("Installing Database"));
    EXPECT_EQ(ui().folderStarts.last(), backupFolder);
    EXPECT_EQ(form.windowTitle(), "Installing Database");
    tables.SetTablesActive(true);
    EXPECT_EQ(companyName(), "Alpha");
}

TEST_F(BackupCommandsTest, InstallOpensAtTheEmptyDatabaseOfTheProgramUntilThereIsABackup)
{
    tables.SetTablesActive(false);
    ASSERT_TRUE(QDir(database).removeRecursively());
    const QString packaged = t.path("share/kelvane/database/");
    t.context.emptyDatabaseFolder = packaged;

    // Not there (a program not installed): the chooser opens at the start folder.
    EXPECT_FALSE(commands.InstallFromFolder("Installing Database"));
    // Before this, with nothing at the packaged folder, the chooser opened at the start folder and
    // was cancelled.
    createDatabase(packaged);
    ui().folderAnswers.push_back(packaged);
    EXPECT_TRUE(commands.InstallFromFolder("Installing Database"));
    QDir().mkpath(backupFolder);
    // Once a backup folder exists it is preferred to the packaged folder, and with no answer
    // queued the install is cancelled.
    EXPECT_FALSE(commands.InstallFromFolder("Installing Database"));

    EXPECT_EQ(ui().folderStarts, (QStringList{t.folder(), packaged, backupFolder}));
    EXPECT_TRUE(tables.DatabaseFilesPresent(database));
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(" | ").toStdString();
    tables.SetTablesActive(true);
    // The packaged database is made by createDatabase without the fixture's company row, so
    // Company is empty after the install.
    EXPECT_TRUE(tables.Company.isEmpty());
}

} // namespace
