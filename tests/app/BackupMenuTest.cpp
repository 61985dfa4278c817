// The File menu's backup and restore entries, the backup tool button and the
// backup at logout, run from the main window.
#include "AppFixture.h"

#include <QToolButton>

namespace kelvane::test {
namespace {

class BackupMenuTest : public AppFixture {
protected:
    // A folder under the working folder; backupComplete asks the tables whether all the database
    // files are present there, so it stays false until a backup has been written.
    QString backupFolder() const { return tc.path(QStringLiteral("dbbackup/")); }
    bool backupComplete() { return tables().DatabaseFilesPresent(backupFolder()); }
};

TEST_F(BackupMenuTest, TheToolButtonBacksUpAndReopensTheTables)
{
    makeDatabase();
    start();

    // After copying, the button must leave the tables open again and raise no message; the
    // streamed text names the last message if one appears.
    mainForm().findChild<QToolButton*>(QStringLiteral("sbBackupDatabase"))->click();

    EXPECT_TRUE(backupComplete());
    EXPECT_TRUE(tables().tablesActive());
    EXPECT_TRUE(tc.ui.messages.empty()) << tc.ui.lastMessage().toStdString();
}

TEST_F(BackupMenuTest, RestoreDatabasePutsTheBackedUpRowsBack)
{
    makeDatabase();
    start();
    // One supplier goes in before the backup and one after it, so a working restore leaves exactly
    // one row, and the locate proves that it is the earlier one.
    addSupplier(tables(), {.name = QStringLiteral("Before")});
    action("moBackupDatabase")->trigger();
    addSupplier(tables(), {.name = QStringLiteral("After")});

    // The queued Yes answers the confirmation that restore asks first; the message list must then
    // hold that question and nothing else.
    tc.ui.answer(Yes);
    action("RestoreDatabase")->trigger();

    EXPECT_EQ(tc.ui.messageTexts(), QStringList{QStringLiteral("Are you sure you want to recover your backup database ?")});
    ASSERT_TRUE(tables().tablesActive());
    EXPECT_EQ(tables().Supplier.recordCount(), 1);
    EXPECT_TRUE(tables().Supplier.locate(QStringLiteral("Supplier_Name"), QStringLiteral("Before")));
}

TEST_F(BackupMenuTest, BackupToTheDatabaseFolderIsRefused)
{
    makeDatabase();
    start();
    // The folder chooser is answered with the live database folder itself, which must be refused
    // while the tables stay open.
    tc.ui.folderAnswers.push_back(databaseFolder());

    action("moBackupDatabaseTo")->trigger();

    EXPECT_EQ(tc.ui.lastMessage(), QStringLiteral("You cannot backup to the active database directory."));
    EXPECT_TRUE(tables().tablesActive());
}

TEST_F(BackupMenuTest, LogoutWithBackupOnLogoutBacksUpBeforeTheLogin)
{
    makeDatabase();
    writeFile(tc.path(QStringLiteral("config.ini")), "[General]\r\nBackupOnLogout=1\r\n");
    start();
    ASSERT_FALSE(backupComplete());

    bool backedUpBeforeLogin = false;
    // The check runs while the login window is on screen, so it proves the backup was written
    // before the login and not after it.
    tc.ui.onModal(QStringLiteral("AccessControlForm"), [&](FormBase& form) {
        backedUpBeforeLogin = backupComplete();
        form.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    });
    action("moLogout")->trigger();

    EXPECT_TRUE(backedUpBeforeLogin);
    EXPECT_TRUE(tables().tablesActive());
}

} // namespace
} // namespace kelvane::test
