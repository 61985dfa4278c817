// The login at start and after logout, and the Users and File menu entries it
// sets for the user who logged in.
#include "AppFixture.h"

#include <QComboBox>

namespace kelvane::test {
namespace {

// Helpers for driving the Users menu entries over a started program; each test builds its own
// database and access file.
class LoginMenuTest : public AppFixture {
protected:
    bool enabled(const char* name) { return action(name)->isEnabled(); }

    // Runs a Users menu entry, answering its access window with the handler.
    void runUsersEntry(const char* entry, std::function<void(FormBase&)> handler)
    {
        // The handler is queued before the trigger, because the entry opens the access window
        // modally and the scripted Ui answers that window from its queue.
        tc.ui.onModal(QStringLiteral("AccessControlForm"), std::move(handler));
        action(entry)->trigger();
    }

    // Sets the text directly rather than through keystrokes, and never fills a confirmation edit,
    // then presses Ok.
    static void addUser(FormBase& form, const QString& name, const QString& password)
    {
        form.findChild<QLineEdit*>(QStringLiteral("edUserName"))->setText(name);
        form.findChild<QLineEdit*>(QStringLiteral("edPassword"))->setText(password);
        form.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    }
};

// start() writes the default file with passwords off and logs MANAGER in with no password; with
// passwords off both password entries are disabled, while the user administration entries stay
// enabled.
TEST_F(LoginMenuTest, PasswordsOffLetsAListedNameInAndDisablesThePasswordEntries)
{
    makeDatabase();
    start();

    EXPECT_TRUE(mainForm().isOpen());
    EXPECT_TRUE(tables().tablesActive());
    EXPECT_FALSE(enabled("moChangePassword"));
    EXPECT_FALSE(enabled("moUserPassword"));
    EXPECT_TRUE(enabled("moAddUser"));
    EXPECT_TRUE(enabled("moDeleteUser"));
    EXPECT_TRUE(enabled("moLoadPartsDatabases"));
}

TEST_F(LoginMenuTest, AnOrdinaryUserCannotAdministerUsers)
{
    makeDatabase();
    // Both users share the password value that the ScramblePassword known-answer test lists for
    // 58305830, the text the login types.
    writeAccessFile("[General]\r\nPasswordsOn=1\r\nUsers=2\r\n[User1]\r\nName=MANAGER\r\n"
                    "Password=CB-C5-CF-CB-CF-C1-CB-C7\r\n[User2]\r\nName=CLERK\r\n"
                    "Password=CB-C5-CF-CB-CF-C1-CB-C7\r\n");
    queueLogin(QStringLiteral("CLERK"), QStringLiteral("58305830"));
    start();

    EXPECT_TRUE(tables().tablesActive());
    EXPECT_TRUE(enabled("moChangePassword"));
    // CLERK gets in with a correct password, but only Change Password is allowed; each
    // administration entry must be off.
    for (const char* entry : {"moAddUser", "moDeleteUser", "moUserPassword", "moLoadPartsDatabases"})
        EXPECT_FALSE(enabled(entry)) << entry;
}

TEST_F(LoginMenuTest, DeleteUserFollowsANewUserOnlyAtTheNextLogin)
{
    makeDatabase();
    writeAccessFile("[General]\r\nPasswordsOn=1\r\nUsers=1\r\n[User1]\r\nName=MANAGER\r\n"
                    "Password=CB-C5-CF-CB-CF-C1-CB-C7\r\n");
    // Only MANAGER is in the file, so Delete User starts disabled: nobody else could be deleted.
    queueLogin(QStringLiteral("MANAGER"), QStringLiteral("58305830"));
    start();
    ASSERT_TRUE(tables().tablesActive());
    EXPECT_FALSE(enabled("moDeleteUser"));
    EXPECT_TRUE(enabled("moUserPassword"));

    runUsersEntry("moAddUser", [](FormBase& form) { addUser(form, QStringLiteral("CLERK"), QStringLiteral("SECRET")); });
    // Adding CLERK does not change the entry's state straight away; the state is set at login, so
    // Delete User stays off until the next one.
    EXPECT_FALSE(enabled("moDeleteUser"));

    // The login is queued before Logout because the logout opens the login window modally.
    queueLogin(QStringLiteral("MANAGER"), QStringLiteral("58305830"));
    action("moLogout")->trigger();
    EXPECT_TRUE(enabled("moDeleteUser"));

    // Deleting the second user leaves MANAGER alone: Delete User is disabled at once.
    runUsersEntry("moDeleteUser", [](FormBase& form) {
        auto* users = form.findChild<QComboBox*>(QStringLiteral("cbUsers"));
        users->setCurrentIndex(users->findText(QStringLiteral("CLERK")));
        form.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    });
    // The confirmation names the chosen user; afterwards only MANAGER is left, and the entry is
    // disabled without waiting for a login, unlike after Add User.
    EXPECT_EQ(tc.ui.lastMessage(), QStringLiteral("Ok to delete user CLERK ?"));
    EXPECT_FALSE(enabled("moDeleteUser"));
}

TEST_F(LoginMenuTest, ExitAtTheLoginEndsTheProgramWithTheTablesClosed)
{
    makeDatabase();
    writeAccessFile();
    // Marking the login as queued keeps start() from queueing its default MANAGER login over this
    // handler.
    loginQueued_ = true;
    tc.ui.onModal(QStringLiteral("AccessControlForm"),
                  [](FormBase& form) { form.findChild<QPushButton*>(QStringLiteral("bbExit"))->click(); });
    start();

    EXPECT_FALSE(mainForm().isOpen());
    EXPECT_FALSE(tables().tablesActive());
}


TEST_F(LoginMenuTest, TheTablesAreClosedWhileTheLoginWindowIsUp)
{
    makeDatabase();
    writeAccessFile();
    loginQueued_ = true;
    // Starts true so the expectation also fails if the handler never runs.
    bool activeDuringLogin = true;
    auto loginWatchingTables = [&](FormBase& form) {
        activeDuringLogin = tables().tablesActive();
        form.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    };
    tc.ui.onModal(QStringLiteral("AccessControlForm"), loginWatchingTables);
    start();
    EXPECT_FALSE(activeDuringLogin);
    ASSERT_TRUE(tables().tablesActive());

    activeDuringLogin = true;
    // Queued again, because the logout opens a second login window; the tables must be closed
    // during it and reopened after Ok.
    tc.ui.onModal(QStringLiteral("AccessControlForm"), loginWatchingTables);
    action("moLogout")->trigger();
    EXPECT_FALSE(activeDuringLogin);
    EXPECT_TRUE(tables().tablesActive());
}

TEST_F(LoginMenuTest, ExitAtTheLoginAfterLogoutEndsTheProgram)
{
    makeDatabase();
    start();
    // Exit at the login that follows a logout ends the program just like Exit at the first login.
    tc.ui.onModal(QStringLiteral("AccessControlForm"),
                  [](FormBase& form) { form.findChild<QPushButton*>(QStringLiteral("bbExit"))->click(); });

    action("moLogout")->trigger();

    EXPECT_FALSE(mainForm().isOpen());
    EXPECT_FALSE(tables().tablesActive());
}

TEST_F(LoginMenuTest, EachUsersEntryOpensTheAccessWindowInItsMode)
{
    makeDatabase();
    writeAccessFile("[General]\r\nPasswordsOn=1\r\nUsers=2\r\n[User1]\r\nName=MANAGER\r\n"
                    "Password=CB-C5-CF-CB-CF-C1-CB-C7\r\n[User2]\r\nName=CLERK\r\n");
    queueLogin(QStringLiteral("MANAGER"), QStringLiteral("58305830"));
    start();

    // Each entry's caption names its mode; Cancel closes every window so the next entry starts
    // from the main window again.
    const std::pair<const char*, const char*> entries[] = {
        {"moChangePassword", "Access Control - CHANGE PASSWORD"},
        {"moAddUser", "Access Control - ADD USER"},
        {"moDeleteUser", "Access Control - DELETE USER"},
        {"moUserPassword", "Access Control - CHANGE USER PASSWORD"},
    };
    for (const auto& [entry, caption] : entries) {
        QString shown;
        runUsersEntry(entry, [&shown](FormBase& form) {
            shown = form.windowTitle();
            form.findChild<QPushButton*>(QStringLiteral("bbCancel"))->click();
        });
        EXPECT_EQ(shown, QString::fromLatin1(caption)) << entry;
    }
}

} // namespace
} // namespace kelvane::test
