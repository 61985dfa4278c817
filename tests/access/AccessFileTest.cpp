// The access file: first run, reading, writing only on change, and the file's
// permissions.
#include "AccessTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace kelvane::test {
namespace {

const QString General = QStringLiteral("General");
// The confirmation asked when there is no access file yet. The answer decides whether passwords
// are on.
const QString FirstRunQuestion = QStringLiteral("New access file detected, enable access passwords ?");

// Puts the texts into the edits (names beyond what the keyboard helpers type) and presses Ok.
void setTextsAndOk(FormBase& f, const QString& name, const QString& password)
{
    AccessRun::edit(f, "edUserName")->setText(name);
    AccessRun::edit(f, "edPassword")->setText(password);
    AccessRun::button(f, "bbOk")->click();
}

// Returns the owner, group and other permission bits, so a mode of 0100600 gives 0600. A path that
// cannot be stat-ed reads as 0, so it fails any 0600 check.
unsigned permissionBits(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

// First run answered No: MANAGER gets in with an empty password after one Confirmation. The file
// written then has passwords off, one manager user and no Password key, and only its owner can
// read or write it.
TEST(AccessFile, FirstRunAnsweredNoWritesManagerWithoutPassword)
{
    AccessRun run;
    run.t.ui.answer(No);
    EXPECT_EQ(run.login("MANAGER", ""), ModalResult::Ok);
    EXPECT_EQ(run.t.ui.messageTexts(), QStringList{FirstRunQuestion});
    EXPECT_EQ(run.t.ui.messages.front().kind, MessageKind::Confirmation);
    // The file is written when the run ends, and the checks below read what endRun left on disk.
    run.endRun();

    const IniFile file(run.accessPath());
    ASSERT_EQ(file.status(), IniFile::Status::Loaded);
    EXPECT_EQ(file.readString(General, "PasswordsOn", "?"), "0");
    EXPECT_EQ(file.readString(General, "Users", "?"), "1");
    EXPECT_EQ(file.readString("User1", "Name", "?"), "MANAGER");
    EXPECT_EQ(file.readString("User1", "Manager", "?"), "1");
    EXPECT_FALSE(file.hasKey("User1", "Password"));
    EXPECT_EQ(permissionBits(run.accessPath()), 0600u);
}

// Answered Yes, the manager password is asked for until it holds seven characters after trimming.
// A cancel asks again, "  abc123  " trims to six and asks again, and " abcd123 " trims to seven
// and is kept. It is stored scrambled after upper-casing, so "abcd123" logs in.
TEST(AccessFile, FirstRunAnsweredYesAsksUntilSevenCharacters)
{
    AccessRun run;
    run.t.ui.answer(Yes);
    // Cancelled, then six characters once trimmed, then seven.
    run.t.ui.inputAnswers = {std::nullopt, QStringLiteral("  abc123  "), QStringLiteral(" abcd123 ")};
    EXPECT_EQ(run.login("MANAGER", "abcd123"), ModalResult::Ok);
    const QString prompt = QStringLiteral("Manager Password: Enter password for MANAGER user :");
    EXPECT_EQ(run.t.ui.inputPrompts, (QStringList{prompt, prompt, prompt}));
    run.endRun();

    const IniFile file(run.accessPath());
    EXPECT_EQ(file.readString(General, "PasswordsOn", "?"), "1");
    EXPECT_EQ(file.readString("User1", "Password", "?"), ScramblePassword("ABCD123"));
    // The order of sections and keys in the written file is checked exactly.
    EXPECT_EQ(file.sections(), (QStringList{"General", "User1"}));
    EXPECT_EQ(file.keys(General), (QStringList{"PasswordsOn", "Users"}));
    EXPECT_EQ(file.keys("User1"), (QStringList{"Name", "Manager", "Password"}));
}

// A lone BOB is not a manager at login, yet once the file is rewritten (here after a password
// change), User1 is marked as manager.
TEST(AccessFile, TheOnlyUserIsWrittenAsManager)
{
    AccessRun run;
    run.writeAccessFile(accessFileText(true, {{"BOB", "BOBBOB"}}));
    ASSERT_EQ(run.login("BOB", "BOBBOB"), ModalResult::Ok);
    EXPECT_FALSE(run.form().FIsManager);
    ASSERT_EQ(run.show(TAccessControlForm::ChangePasswordMode,
                       [](FormBase& f) { AccessRun::typeAndOk(f, "", "NEWONE"); }),
              ModalResult::Ok);
    run.endRun();

    const IniFile file(run.accessPath());
    EXPECT_EQ(file.readString("User1", "Manager", "?"), "1");
    EXPECT_EQ(file.readString("User1", "Password", "?"), ScramblePassword("NEWONE"));
}

// With passwords off, a new user is written without a Password key while existing users keep
// theirs, and Users counts all three.
TEST(AccessFile, PasswordsOffWritesNoPasswordAndLeavesOldOnes)
{
    AccessRun run;
    run.writeAccessFile(accessFileText(false, {{"MANAGER", "MANAGER1"}, {"BOB", "BOBBOB"}}));
    ASSERT_EQ(run.login("MANAGER", ""), ModalResult::Ok);
    ASSERT_EQ(run.show(TAccessControlForm::AddUserMode,
                       [](FormBase& f) { AccessRun::typeAndOk(f, "CAROL", ""); }),
              ModalResult::Ok);
    run.endRun();

    const IniFile file(run.accessPath());
    EXPECT_EQ(file.readString(General, "PasswordsOn", "?"), "0");
    EXPECT_EQ(file.readString(General, "Users", "?"), "3");
    EXPECT_EQ(file.readString("User1", "Password", "?"), ScramblePassword("MANAGER1"));
    EXPECT_EQ(file.readString("User3", "Name", "?"), "CAROL");
    EXPECT_EQ(file.readString("User3", "Manager", "?"), "0");
    EXPECT_FALSE(file.hasKey("User3", "Password"));
}

// With Users=0 and passwords on, MANAGER gets in with the default password and is then written as
// User1, with the stored text checked below.
TEST(AccessFile, NoUsersGivesManagerTheDefaultPassword)
{
    AccessRun run;
    run.writeAccessFile("[General]\r\nPasswordsOn=1\r\nUsers=0\r\n");
    EXPECT_EQ(run.login("MANAGER", "58305830"), ModalResult::Ok);
    run.endRun();

    const IniFile file(run.accessPath());
    EXPECT_EQ(file.readString(General, "Users", "?"), "1");
    EXPECT_EQ(file.readString("User1", "Name", "?"), "MANAGER");
    EXPECT_EQ(file.readString("User1", "Password", "?"), "CB-C5-CF-CB-CF-C1-CB-C7");
}

// Each malformed file still lets MANAGER in with the default password, as a manager and with no
// message. MANAGER is then written as User1 when the run ends.
TEST(AccessFile, MalformedFilesStillLetTheManagerIn)
{
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"empty file", ""},
        {"count not a number", "[General]\r\nUsers=three\r\n"},
        {"negative count", "[General]\r\nUsers=-2\r\n[User1]\r\nName=BOB\r\n"},
        {"no General section", "[User1]\r\nName=BOB\r\n"},
        {"count beyond the sections", "[General]\r\nUsers=4\r\n"},
        {"count far beyond the file", "[General]\r\nUsers=2000000000\r\n"},
        {"sections without names", "[General]\r\nUsers=2\r\n[User1]\r\nPassword=00\r\n[User2]\r\nName=\r\n"},
        {"garbage lines", "=\r\n[\r\n[General\r\nUsers\r\n@@@=1\r\n\x01\x02\xff\r\n[General]\r\nUsers==1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AccessRun run;
        run.writeAccessFile(c.text);
        EXPECT_EQ(run.login("MANAGER", "58305830"), ModalResult::Ok);
        EXPECT_TRUE(run.form().FIsManager);
        EXPECT_TRUE(run.t.ui.messages.empty());
        run.endRun();
        // The manager is written, so the next run finds them too.
        EXPECT_EQ(IniFile(run.accessPath()).readString("User1", "Name", "?"), "MANAGER");
    }
}

TEST(AccessFile, CountBeyondTheSectionsReadsThoseThereInNumberOrder)
{
    AccessRun run;
    // The largest count there is, a gap at User2, sections out of order and in
    // another case, and sections that are not those of a user number.
    run.writeAccessFile("[General]\r\nUsers=2147483647\r\n[user3]\r\nName=bob\r\n[User1]\r\nName=manager\r\n"
                        "Password=" + ScramblePassword("MANAGER1").toUtf8()
                        + "\r\n[User02]\r\nName=two\r\n[User0]\r\nName=zero\r\n[User-1]\r\nName=minus\r\n");
    EXPECT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    // Names read are upper-cased, so "bob" and "manager" come back as BOB and MANAGER. [User02],
    // [User0] and [User-1] are not read, and the gap at User2 does not stop User3 from being
    // found.
    EXPECT_EQ(run.form().FUserNames, (QStringList{"MANAGER", "BOB"}));
}

// A stored password in lower case still matches, and so does the password typed in lower case.
TEST(AccessFile, LowerCaseHexadecimalPasswordStillMatches)
{
    AccessRun run;
    run.writeAccessFile("[General]\r\nUsers=1\r\n[User1]\r\nName=MANAGER\r\nPassword="
                        + ScramblePassword("SECRET").toLower().toUtf8() + "\r\n");
    EXPECT_EQ(run.login("MANAGER", "secret"), ModalResult::Ok);
}

// Deleting BOB moves CAROL up to User2 with her flag and password and sets Users to 2, but the old
// [User3] section is left in the file.
TEST(AccessFile, DeletingOneOfThreeUsersLeavesTheOldThirdSection)
{
    AccessRun run;
    run.writeAccessFile(accessFileText(true, {{"MANAGER", "MANAGER1"}, {"BOB", "BOBBOB"}, {"CAROL", "CAROL1"}}));
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    run.t.ui.answer(Yes);
    EXPECT_EQ(run.show(TAccessControlForm::DeleteUserMode,
                       [](FormBase& f) {
                           // Index 1 is BOB, as the list follows the user numbers.
                           AccessRun::users(f)->setCurrentIndex(1);
                           AccessRun::button(f, "bbOk")->click();
                       }),
              ModalResult::Ok);
    EXPECT_EQ(run.t.ui.lastMessage(), "Ok to delete user BOB ?");
    run.endRun();

    const IniFile file(run.accessPath());
    EXPECT_EQ(file.readString(General, "Users", "?"), "2");
    EXPECT_EQ(file.readString("User1", "Name", "?"), "MANAGER");
    EXPECT_EQ(file.readString("User1", "Manager", "?"), "1");
    EXPECT_EQ(file.readString("User2", "Name", "?"), "CAROL");
    EXPECT_EQ(file.readString("User2", "Manager", "?"), "0");
    EXPECT_EQ(file.readString("User2", "Password", "?"), ScramblePassword("CAROL1"));
    EXPECT_EQ(file.readString("User3", "Name", "?"), "CAROL");

    // A fresh run on the written file reads only the first two user sections, so CAROL appears
    // once and still logs in.
    AccessRun next;
    next.writeAccessFile(readFile(run.accessPath()));
    EXPECT_EQ(next.login("CAROL", "CAROL1"), ModalResult::Ok);
    EXPECT_EQ(next.form().FUserNames, (QStringList{"MANAGER", "CAROL"}));
}

// When the users are unchanged, the file's bytes are left as they were, comment and foreign
// section included, yet its permissions are narrowed from 0644 to 0600.
TEST(AccessFile, UnchangedUsersLeaveTheFileAsItWasButPrivate)
{
    AccessRun run;
    const QByteArray text = "; users\r\n" + accessFileText(true, {{"MANAGER", "MANAGER1"}}) + "[Other]\r\nKey=1\r\n";
    run.writeAccessFile(text);
    ::chmod(QFile::encodeName(run.accessPath()).constData(), 0644);
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    run.endRun();
    EXPECT_EQ(readFile(run.accessPath()), text);
    EXPECT_EQ(permissionBits(run.accessPath()), 0600u);
}

// Creating the form and ending the run without any login creates no file.
TEST(AccessFile, ProgramEndingBeforeLoginWritesNothing)
{
    AccessRun run;
    run.form();
    run.endRun();
    EXPECT_FALSE(QFileInfo::exists(run.accessPath()));
}

// Adding a user rewrites the file but keeps its leading comment and the extra key under User1. The
// typed "dave" is stored as DAVE, not a manager, and a fresh run on the written text lets DAVE in.
TEST(AccessFile, RewriteKeepsOtherLinesAndSections)
{
    AccessRun run;
    run.writeAccessFile("; kept\r\n" + accessFileText(true, {{"MANAGER", "MANAGER1"}}) + "Extra=yes\r\n");
    ::chmod(QFile::encodeName(run.accessPath()).constData(), 0644);
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    ASSERT_EQ(run.show(TAccessControlForm::AddUserMode,
                       [](FormBase& f) { AccessRun::typeAndOk(f, "dave", "davedave"); }),
              ModalResult::Ok);
    run.endRun();

    const QByteArray text = readFile(run.accessPath());
    EXPECT_TRUE(text.startsWith("; kept\r\n"));
    EXPECT_EQ(permissionBits(run.accessPath()), 0600u);
    const IniFile file(run.accessPath());
    EXPECT_EQ(file.readString("User1", "Extra", "?"), "yes");
    EXPECT_EQ(file.readString("User2", "Name", "?"), "DAVE");
    EXPECT_EQ(file.readString("User2", "Manager", "?"), "0");

    AccessRun next;
    next.writeAccessFile(text);
    EXPECT_EQ(next.login("DAVE", "DAVEDAVE"), ModalResult::Ok);
    EXPECT_FALSE(next.form().FIsManager);
}

// Turning the file's path into a folder after login makes the write at endRun fail, and the last
// message names the path.
TEST(AccessFile, WriteFailureIsReported)
{
    AccessRun run;
    run.writeAccessFile("[General]\r\nUsers=0\r\n");
    ASSERT_EQ(run.login("MANAGER", "58305830"), ModalResult::Ok);
    // The folder has become a place the file cannot be written to.
    QFile::remove(run.accessPath());
    QDir().mkpath(run.accessPath());
    run.endRun();
    EXPECT_EQ(run.t.ui.lastMessage(), "Unable to write to " + run.accessPath());
}

// Every manager-password prompt on a first run is masked, including the short one that is refused.
TEST(AccessFile, FirstRunManagerPasswordIsMaskedAsItIsTyped)
{
    AccessRun run;
    run.t.ui.answer(Yes);
    run.t.ui.inputAnswers = {QStringLiteral("short"), QStringLiteral("longenough")};
    EXPECT_EQ(run.login("MANAGER", "longenough"), ModalResult::Ok);
    EXPECT_EQ(run.t.ui.inputMasked, (std::vector<bool>{true, true}));
}

// When the path exists but is a folder or a link to a missing target, every login is refused, the
// default password included. Three identical warnings are recorded, with two beeps for the two
// refused Ok presses. No user is set, and the path is left as it was.
TEST(AccessFile, AFileThatExistsButCannotBeReadRefusesEveryLogin)
{
    const QString unreadable = QStringLiteral("No user can log in until this file can be read.");
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"a folder", [](const QString& path) { QDir().mkpath(path + "/inside"); }},
        {"a link to nowhere", [](const QString& path) { QFile::link(path + ".gone", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AccessRun run;
        c.make(run.accessPath());
        const ModalResult result = run.show(TAccessControlForm::LoginMode, [](FormBase& f) {
            // Neither the default password nor any other name gets in; only Exit works.
            AccessRun::typeAndOk(f, "MANAGER", TAccessControlForm::DefaultManagerPassword);
            AccessRun::typeAndOk(f, "BOB", "");
            EXPECT_TRUE(f.isOpen());
            AccessRun::button(f, "bbExit")->click();
        });
        EXPECT_EQ(result, ModalResult::Cancel);
        const QString message = "Unable to read " + run.accessPath() + "\n\n" + unreadable;
        EXPECT_EQ(run.t.ui.messageTexts(), QStringList(3, message));
        EXPECT_EQ(run.t.ui.messages.front().kind, MessageKind::Warning);
        EXPECT_EQ(run.t.ui.beeps.size(), 2u);
        EXPECT_TRUE(run.form().FCurrentUser.isEmpty());
        EXPECT_FALSE(run.form().FIsManager);
        run.endRun();
        // The file is left as it was: never replaced by a new one.
        EXPECT_FALSE(QFileInfo(run.accessPath()).isFile());
        EXPECT_TRUE(QFileInfo(run.accessPath()).isDir() || QFileInfo(run.accessPath()).isSymLink());
    }
}

// 99999999999 is beyond a 32-bit int, yet User1 is still read. The default password is refused as
// incorrect and the stored one logs in, leaving just that one message.
TEST(AccessFile, AUserCountTooLongForANumberStillReadsTheUsers)
{
    AccessRun run;
    run.writeAccessFile("[General]\r\nUsers=99999999999\r\n[User1]\r\nName=MANAGER\r\nPassword="
                        + ScramblePassword("MANAGER1").toUtf8() + "\r\n");
    EXPECT_EQ(run.show(TAccessControlForm::LoginMode,
                       [](FormBase& f) {
                           AccessRun::typeAndOk(f, "MANAGER", TAccessControlForm::DefaultManagerPassword);
                           AccessRun::typeAndOk(f, "MANAGER", "MANAGER1");
                       }),
              ModalResult::Ok);
    EXPECT_EQ(run.t.ui.messageTexts(), QStringList{"Incorrect password entered."});
}

// A comment line in single-byte Windows code page bytes survives the rewrite unchanged. The new
// name typed in lower case is written upper-cased in that code page, and a fresh run on the
// written text lets the upper-case name in.
TEST(AccessFile, LinesInTheWindowsCodePageAreKeptAndNamesWrittenInIt)
{
    AccessRun run;
    const QByteArray comment = "; Zugang f\xfcr M\xfcller & S\xf6hne\r\n";
    run.writeAccessFile(comment + accessFileText(true, {{"MANAGER", "MANAGER1"}}));
    ASSERT_EQ(run.login("MANAGER", "MANAGER1"), ModalResult::Ok);
    ASSERT_EQ(run.show(TAccessControlForm::AddUserMode,
                       [](FormBase& f) { setTextsAndOk(f, QString::fromUtf8("m\xc3\xbcller"), "SECRET"); }),
              ModalResult::Ok);
    run.endRun();
    const QByteArray text = readFile(run.accessPath());
    EXPECT_TRUE(text.startsWith(comment)) << text.constData();
    EXPECT_TRUE(text.contains("\r\nName=M\xdcLLER\r\n")) << text.constData();

    AccessRun next;
    next.writeAccessFile(text);
    EXPECT_EQ(next.show(TAccessControlForm::LoginMode,
                        [](FormBase& f) { setTextsAndOk(f, QString::fromUtf8("M\xc3\x9cLLER"), "SECRET"); }),
              ModalResult::Ok);
}

} // namespace
} // namespace kelvane::test
