// The access window: login, the four user-administration modes, Exit, Cancel,
// Help and the "/d" default password.
#include "AccessTestSupport.h"

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

using Mode = TAccessControlForm::Mode;

// The refusal text for a password under six characters, shared by the add-user cases and by every
// password-setting mode.
const QString TooShort = QStringLiteral("Password too short, must be at least 6 characters.");

// A run with MANAGER (password MANAGER1) and BOB (password BOBBOB), passwords on.
struct TwoUsers : AccessRun {
    // Writes the access file in the constructor, before any showing, so every test built on it
    // starts with these two users.
    explicit TwoUsers(bool passwordsOn = true)
    {
        writeAccessFile(accessFileText(passwordsOn, {{"MANAGER", "MANAGER1"}, {"BOB", "BOBBOB"}}));
    }
};

// Three login refusals: an unknown name, a wrong password and an empty one. Each case builds a
// fresh run, so the single message and single beep checked below belong to that case alone. After
// each refusal both edits are empty and only Exit closes the window, giving Cancel with no current
// user.
TEST(AccessControlForm, LoginRefusalsBeepAndClearBothFields)
{
    const struct {
        QString name, password, message;
    } cases[] = {
        {"ALICE", "ALICE1", "Unkown user name entered."},
        {"BOB", "WRONG1", "Incorrect password entered."},
        {"BOB", "", "Incorrect password entered."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TwoUsers run;
        const ModalResult result = run.show(Mode::LoginMode, [&](FormBase& f) {
            AccessRun::typeAndOk(f, c.name, c.password);
            EXPECT_TRUE(f.isOpen());
            EXPECT_EQ(AccessRun::edit(f, "edUserName")->text(), "");
            EXPECT_EQ(AccessRun::edit(f, "edPassword")->text(), "");
            AccessRun::button(f, "bbExit")->click();
        });
        EXPECT_EQ(result, ModalResult::Cancel);
        EXPECT_EQ(run.t.ui.messageTexts(), QStringList{c.message});
        // The refusal comes as an Information message, while the beep that goes with it is a
        // Warning.
        EXPECT_EQ(run.t.ui.messages.front().kind, MessageKind::Information);
        EXPECT_EQ(run.t.ui.beeps, std::vector<BeepKind>{BeepKind::Warning});
        EXPECT_TRUE(run.form().FCurrentUser.isEmpty());
    }
}

TEST(AccessControlForm, LoginSetsTheUserAndTheirMenus)
{
    TwoUsers run;
    // A lower-case name and password still log in, and the user is kept upper-cased as MANAGER
    // with the manager's menus on.
    ASSERT_EQ(run.login("manager", "manager1"), ModalResult::Ok);
    auto& form = run.form();
    EXPECT_EQ(form.FCurrentUser, "MANAGER");
    EXPECT_TRUE(form.FIsManager);
    EXPECT_TRUE(form.canChangePasswordMenu());
    EXPECT_TRUE(form.canDeleteUserMenu());
    EXPECT_TRUE(form.canUserPasswordMenu());
    // The password edit is emptied after a successful login as well, not only after a refusal.
    EXPECT_EQ(AccessRun::edit(form, "edPassword")->text(), "");

    // A second login on the same run replaces the current user. BOB is not a manager, so every
    // manager-only menu turns off, while changing one's own password stays on.
    ASSERT_EQ(run.login("BOB", "BOBBOB"), ModalResult::Ok);
    EXPECT_EQ(form.FCurrentUser, "BOB");
    EXPECT_FALSE(form.FIsManager);
    EXPECT_TRUE(form.canChangePasswordMenu());
    EXPECT_FALSE(form.canAddUserMenu());
    EXPECT_FALSE(form.canLoadPartsMenu());
    EXPECT_FALSE(form.canDeleteUserMenu());
    EXPECT_FALSE(form.canUserPasswordMenu());
}

TEST(AccessControlForm, PasswordsOffHidesThePasswordAndLetsAnyListedNameIn)
{
    // With passwords off, the password edit and its label are hidden and a listed name gets in
    // with an empty password. Neither password menu is offered, even to MANAGER, and no message is
    // shown at any step.
    TwoUsers run(false);
    const ModalResult result = run.show(Mode::LoginMode, [](FormBase& f) {
        EXPECT_FALSE(AccessRun::edit(f, "edPassword")->isVisibleTo(&f));
        EXPECT_FALSE(f.findChild<QLabel*>("lbPassword")->isVisibleTo(&f));
        AccessRun::typeAndOk(f, "BOB", "");
    });
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(run.form().FCurrentUser, "BOB");
    EXPECT_FALSE(run.form().canChangePasswordMenu());

    EXPECT_EQ(run.login("MANAGER", ""), ModalResult::Ok);
    EXPECT_FALSE(run.form().canChangePasswordMenu());
    EXPECT_FALSE(run.form().canUserPasswordMenu());
    EXPECT_TRUE(run.t.ui.messages.empty());
}

TEST(AccessControlForm, CaptionsAndControlsFollowTheMode)
{
    // cancel, exit, password, name and list give the expected visibility of bbCancel, bbExit,
    // edPassword, edUserName and the user list. focus is the object name that must hold the focus.
    // Only the login mode shows Exit instead of Cancel.
    const struct {
        int mode;
        QString caption;
        bool cancel, exit, password, name, list;
        const char* focus;
    } cases[] = {
        {Mode::LoginMode, "Access Control - LOGIN", false, true, true, true, false, "edUserName"},
        {Mode::AddUserMode, "Access Control - ADD USER", true, false, true, true, false, "edUserName"},
        {Mode::DeleteUserMode, "Access Control - DELETE USER", true, false, false, false, true, "cbUsers"},
        {Mode::UserPasswordMode, "Access Control - CHANGE USER PASSWORD", true, false, true, false, true, "cbUsers"},
        {Mode::ChangePasswordMode, "Access Control - CHANGE PASSWORD", true, false, true, true, false, "edPassword"},
    };
    // Every mode is shown after logging in as BOB, a non-manager: the table checks only the layout
    // each mode gives, not who may open it.
    TwoUsers run;
    ASSERT_EQ(run.login("BOB", "BOBBOB"), ModalResult::Ok);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        run.show(c.mode, [&](FormBase& f) {
            EXPECT_EQ(f.windowTitle(), c.caption);
            EXPECT_EQ(AccessRun::button(f, "bbCancel")->isVisibleTo(&f), c.cancel);
            EXPECT_EQ(AccessRun::button(f, "bbExit")->isVisibleTo(&f), c.exit);
            EXPECT_EQ(AccessRun::edit(f, "edPassword")->isVisibleTo(&f), c.password);
            EXPECT_EQ(AccessRun::edit(f, "edUserName")->isVisibleTo(&f), c.name);
            EXPECT_EQ(AccessRun::users(f)->isVisibleTo(&f), c.list);
            ASSERT_NE(f.focusWidget(), nullptr);
            EXPECT_EQ(f.focusWidget()->objectName(), c.focus);
            // Modes with a list offer both users, with MANAGER first and selected.
            if (c.list) {
                EXPECT_EQ(AccessRun::users(f)->currentText(), "MANAGER");
                EXPECT_EQ(AccessRun::users(f)->count(), 2);
            }
            // The name edit is disabled only when changing one's own password, and then it shows
            // the logged-in user.
            const bool changingOwn = c.mode == Mode::ChangePasswordMode;
            EXPECT_EQ(AccessRun::edit(f, "edUserName")->isEnabled(), !changingOwn);
            if (changingOwn) {
                EXPECT_EQ(AccessRun::edit(f, "edUserName")->text(), "BOB");
            }
            // Closes with whichever button the mode shows, so the next case starts a new showing.
            AccessRun::button(f, c.exit ? "bbExit" : "bbCancel")->click();
        });
    }
}

TEST(AccessControlForm, TypedTextIsUpperCaseAndThePasswordMasked)
{
    TwoUsers run;
    run.show(Mode::LoginMode, [](FormBase& f) {
        // The password is keyed straight into its edit before the name. Both come out upper-cased
        // as they are typed, so "ab1" reads back as "AB1", and the password stays masked.
        QTest::keyClicks(AccessRun::edit(f, "edPassword"), "ab1");
        AccessRun::type(AccessRun::edit(f, "edUserName"), "manager");
        EXPECT_EQ(AccessRun::edit(f, "edUserName")->text(), "MANAGER");
        EXPECT_EQ(AccessRun::edit(f, "edPassword")->text(), "AB1");
        EXPECT_EQ(AccessRun::edit(f, "edPassword")->echoMode(), QLineEdit::Password);
        AccessRun::button(f, "bbExit")->click();
    });
}

// Add-user refusals: a name of spaces only, an existing name given as " bob " (trimmed and
// upper-cased before the check, so the message names BOB), and a five-character password. Each
// leaves the window open with both edits cleared, beeps once, keeps two users and leaves
// FAccessChanged false.
TEST(AccessControlForm, AddUserRefusalsBeepAndClearBothFields)
{
    const struct {
        QString name, password, message;
    } cases[] = {
        {"   ", "CAROL1", "No user name entered."},
        {" bob ", "BOBBOB", "User already exists : BOB"},
        {"CAROL", "CARO1", TooShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TwoUsers run;
        ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
        const ModalResult result = run.show(Mode::AddUserMode, [&](FormBase& f) {
            AccessRun::typeAndOk(f, c.name, c.password);
            EXPECT_TRUE(f.isOpen());
            EXPECT_EQ(AccessRun::edit(f, "edUserName")->text(), "");
            EXPECT_EQ(AccessRun::edit(f, "edPassword")->text(), "");
            AccessRun::button(f, "bbCancel")->click();
        });
        EXPECT_EQ(result, ModalResult::Cancel);
        EXPECT_EQ(run.t.ui.messageTexts(), QStringList{c.message});
        EXPECT_EQ(run.t.ui.beeps, std::vector<BeepKind>{BeepKind::Warning});
        EXPECT_EQ(run.form().userCount(), 2);
        EXPECT_FALSE(run.form().FAccessChanged);
    }
}

// Every mode that sets a password refuses five characters and takes six. The first Ok is refused
// with TooShort and one beep. The second closes with Ok and marks the access as changed, and the
// new password then logs that user in even when typed in lower case.
TEST(AccessControlForm, SixCharacterPasswordsAreAcceptedInEveryMode)
{
    const struct {
        int mode;
        QString user; // whose password is set
    } cases[] = {
        {Mode::AddUserMode, "CAROL"},
        {Mode::UserPasswordMode, "BOB"},
        {Mode::ChangePasswordMode, "MANAGER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TwoUsers run;
        ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
        const ModalResult result = run.show(c.mode, [&](FormBase& f) {
            // In user-password mode the target comes from the list, as the name edit is hidden
            // there, so the list is set before Ok.
            if (c.mode == Mode::UserPasswordMode)
                AccessRun::users(f)->setCurrentText(c.user);
            AccessRun::typeAndOk(f, c.user, "SHORT");
            EXPECT_TRUE(f.isOpen());
            // Checked inside the showing, before the second Ok, so exactly the one refusal is on
            // record.
            EXPECT_EQ(run.t.ui.messageTexts(), QStringList{TooShort});
            EXPECT_EQ(run.t.ui.beeps, std::vector<BeepKind>{BeepKind::Warning});
            AccessRun::typeAndOk(f, c.user, "LONGER");
        });
        EXPECT_EQ(result, ModalResult::Ok);
        EXPECT_TRUE(run.form().FAccessChanged);
        EXPECT_EQ(run.login(c.user, "longer"), ModalResult::Ok);
    }
}

// Changing one's own password shows a masked confirmation edit. Two different entries give
// PasswordsDiffer, empty both password edits and keep the window open. A matching retry closes it,
// and BOB then logs in with the new password.
TEST(AccessControlForm, ChangePasswordAsksForTheNewPasswordTwice)
{
    TwoUsers run;
    ASSERT_EQ(run.login("BOB", "BOBBOB"), ModalResult::Ok);
    const ModalResult result = run.show(Mode::ChangePasswordMode, [&](FormBase& f) {
        EXPECT_TRUE(AccessRun::edit(f, "edConfirmPassword")->isVisibleTo(&f));
        EXPECT_EQ(AccessRun::edit(f, "edConfirmPassword")->echoMode(), QLineEdit::Password);
        AccessRun::type(AccessRun::edit(f, "edPassword"), "NEWONE");
        AccessRun::type(AccessRun::edit(f, "edConfirmPassword"), "NEWTWO");
        AccessRun::button(f, "bbOk")->click();
        EXPECT_TRUE(f.isOpen());
        EXPECT_EQ(run.t.ui.messageTexts(), QStringList{TAccessControlForm::PasswordsDiffer});
        EXPECT_EQ(AccessRun::edit(f, "edPassword")->text(), "");
        EXPECT_EQ(AccessRun::edit(f, "edConfirmPassword")->text(), "");
        // An empty name is passed because in this mode the name edit is disabled and already holds
        // BOB.
        AccessRun::typeAndOk(f, "", "NEWONE");
    });
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(run.login("BOB", "NEWONE"), ModalResult::Ok);

    // Other modes ask once.
    run.show(Mode::AddUserMode, [](FormBase& f) {
        EXPECT_FALSE(AccessRun::edit(f, "edConfirmPassword")->isVisibleTo(&f));
        AccessRun::button(f, "bbCancel")->click();
    });
}

// With no entry selected (index -1), Ok in user-password or delete mode is refused with a warning
// beep and the window stays open. The Ui record is cleared for each mode, so each loop checks its
// own single message. After both modes, nothing is marked changed.
TEST(AccessControlForm, UserPasswordNeedsASelectedUser)
{
    TwoUsers run;
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    for (int mode : {int(Mode::UserPasswordMode), int(Mode::DeleteUserMode)}) {
        run.t.ui.clear();
        run.show(mode, [](FormBase& f) {
            AccessRun::users(f)->setCurrentIndex(-1);
            AccessRun::type(AccessRun::edit(f, "edPassword"), "LONGER");
            AccessRun::button(f, "bbOk")->click();
            EXPECT_TRUE(f.isOpen());
            AccessRun::button(f, "bbCancel")->click();
        });
        EXPECT_EQ(run.t.ui.messageTexts(), QStringList{"Select User From List Before Selecting Ok."});
        EXPECT_EQ(run.t.ui.beeps, std::vector<BeepKind>{BeepKind::Warning});
    }
    EXPECT_FALSE(run.form().FAccessChanged);
}

// Two ways a delete is held back: choosing MANAGER gives a message at once, and choosing BOB asks
// for confirmation. Neither beeps, and after Cancel both names remain, in their order.
TEST(AccessControlForm, ManagerCannotBeDeletedAndNoKeepsTheWindowOpen)
{
    TwoUsers run;
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    const ModalResult result = run.show(Mode::DeleteUserMode, [&](FormBase& f) {
        AccessRun::users(f)->setCurrentText("MANAGER");
        AccessRun::button(f, "bbOk")->click();
        EXPECT_TRUE(f.isOpen());
        AccessRun::users(f)->setCurrentText("BOB");
        // The next confirmation is answered No, so the second Ok deletes nothing and the window
        // stays open.
        run.t.ui.answer(No);
        AccessRun::button(f, "bbOk")->click();
        EXPECT_TRUE(f.isOpen());
        AccessRun::button(f, "bbCancel")->click();
    });
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_EQ(run.t.ui.messageTexts(),
              (QStringList{"The MANAGER user cannot be deleted.", "Ok to delete user BOB ?"}));
    EXPECT_TRUE(run.t.ui.beeps.empty());
    EXPECT_EQ(run.form().FUserNames, (QStringList{"MANAGER", "BOB"}));
}

TEST(AccessControlForm, DeletedUserCanNoLongerLogIn)
{
    TwoUsers run;
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    // Answering Yes in advance lets Ok delete BOB and close the window with Ok.
    run.t.ui.answer(Yes);
    ASSERT_EQ(run.show(Mode::DeleteUserMode,
                       [](FormBase& f) {
                           AccessRun::users(f)->setCurrentText("BOB");
                           AccessRun::button(f, "bbOk")->click();
                       }),
              ModalResult::Ok);
    // MANAGER, who cannot be deleted, is the only user left, so the delete menu turns off.
    EXPECT_FALSE(run.form().canDeleteUserMenu());
    run.t.ui.clear();
    // BOB's old name and password are now refused as an unknown name.
    run.show(Mode::LoginMode, [](FormBase& f) {
        AccessRun::typeAndOk(f, "BOB", "BOBBOB");
        AccessRun::button(f, "bbExit")->click();
    });
    EXPECT_EQ(run.t.ui.messageTexts(), QStringList{"Unkown user name entered."});
}

// The login fills the default manager password only when the arguments are exactly the single
// "/d". Upper-case "/D", "/d" after another argument, or no argument at all leave the password
// empty. The name edit shows MANAGER in every case.
TEST(AccessControlForm, DefaultPasswordFillsOnlyForExactlySlashD)
{
    const struct {
        QStringList arguments;
        QString password;
    } cases[] = {
        {{"/d"}, "58305830"},
        {{"/D"}, ""},
        {{"database/", "/d"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        AccessRun run(c.arguments);
        // A file with no users, so the name edit offers MANAGER.
        run.writeAccessFile("[General]\r\nUsers=0\r\n");
        const ModalResult result = run.show(Mode::LoginMode, [&](FormBase& f) {
            EXPECT_EQ(AccessRun::edit(f, "edUserName")->text(), "MANAGER");
            EXPECT_EQ(AccessRun::edit(f, "edPassword")->text(), c.password);
            AccessRun::button(f, "bbOk")->click();
            // Without the filled password, Ok is refused and the window stays open, so Exit closes
            // it. The result below tells the two paths apart.
            if (f.isOpen())
                AccessRun::button(f, "bbExit")->click();
        });
        EXPECT_EQ(result, c.password.isEmpty() ? ModalResult::Cancel : ModalResult::Ok);
        if (c.password.isEmpty())
            continue;
        // Only the first showing fills it.
        run.show(Mode::LoginMode, [](FormBase& f) {
            EXPECT_EQ(AccessRun::edit(f, "edPassword")->text(), "");
            AccessRun::button(f, "bbExit")->click();
        });
    }
}

// Help records one keyword per click. Escape acts only where an Exit button is shown: at the login
// it ends the showing with Cancel, and in add-user mode it is ignored.
TEST(AccessControlForm, ExitCancelAndHelp)
{
    TwoUsers run;
    // Escape answers like Exit Kelvane at the login.
    EXPECT_EQ(run.show(Mode::LoginMode,
                       [](FormBase& f) {
                           AccessRun::button(f, "bbHelp")->click();
                           QTest::keyClick(AccessRun::edit(f, "edUserName"), Qt::Key_Escape);
                       }),
              ModalResult::Cancel);
    EXPECT_EQ(run.t.help.keywords, QStringList{"Acess Window"});

    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    const ModalResult result = run.show(Mode::AddUserMode, [](FormBase& f) {
        QTest::keyClick(AccessRun::edit(f, "edUserName"), Qt::Key_Escape);
        EXPECT_TRUE(f.isOpen()); // no Exit button here, so Escape does nothing
        AccessRun::type(AccessRun::edit(f, "edUserName"), "CAROL");
        AccessRun::type(AccessRun::edit(f, "edPassword"), "CAROL1");
        AccessRun::button(f, "bbCancel")->click();
        // The edits are read after Cancel has closed the window: Cancel clears the typed name and
        // password, and no user is added.
        EXPECT_EQ(AccessRun::edit(f, "edUserName")->text(), "");
        EXPECT_EQ(AccessRun::edit(f, "edPassword")->text(), "");
    });
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_EQ(run.form().userCount(), 2);
}

// After MANAGER logs in, a later showing keeps that name in the edit. Typing replaces the name
// instead of appending to it, so keying "bob" gives "BOB", not "MANAGERBOB".
TEST(AccessControlForm, TypingAtALaterShowingReplacesTheKeptName)
{
    TwoUsers run;
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    run.show(Mode::AddUserMode, [](FormBase& f) {
        QLineEdit* name = AccessRun::edit(f, "edUserName");
        EXPECT_EQ(name->text(), "MANAGER");
        QTest::keyClicks(name, "bob");
        EXPECT_EQ(name->text(), "BOB");
        AccessRun::button(f, "bbCancel")->click();
    });
}

} // namespace
} // namespace kelvane::test
