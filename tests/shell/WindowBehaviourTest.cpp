// Behaviour the windows share: appearing centred on the screen, following the
// main window's size state and refusing to close while editing.
#include "shell/CloseRefusal.h"
#include "shell/FollowMainWindow.h"
#include "ui/FormBase.h"
#include "support/TestContext.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

// The form gets its size from the layout's 300 by 200 minimum. Its frame centre must then lie
// within one pixel of the centre of the primary screen's available area.
TEST(WindowPlacement, WindowIsCentredOnTheScreenAtTheSizeItShowsWith)
{
    TestContext tc;
    FormBase form(tc.context);
    auto* layout = new QVBoxLayout(&form);
    auto* content = new QWidget(&form);
    content->setMinimumSize(300, 200);
    layout->addWidget(content);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();

    form.showForm();

    EXPECT_GE(form.width(), 300); // the layout's size, not a default one
    EXPECT_LE((form.frameGeometry().center() - screenCentre).manhattanLength(), 1);

    // Later showings keep the place the user moved the window to.
    form.closeForm(ModalResult::Ok);
    // The move between showings checks that a later showForm keeps the user's position instead of
    // centring again.
    form.move(10, 20);
    form.showForm();
    EXPECT_EQ(form.pos(), QPoint(10, 20));
    form.closeForm(ModalResult::Ok);

    // A window centred at each showing comes back to the centre.
    form.setCentredEachShowing(true);
    // The same move is made again, but the form must now return to the screen centre.
    form.move(10, 20);
    form.showForm();
    EXPECT_LE((form.frameGeometry().center() - screenCentre).manhattanLength(), 1);
    form.closeForm(ModalResult::Ok);
}

TEST(FollowMainWindow, MinimisingAndRestoringCarryTheMainWindow)
{
    QWidget mainWindow;
    QWidget editor(nullptr, Qt::Dialog);
    // Both a follower and a main window reference are set up here. The next two tests drop one
    // each and expect the main window left alone.
    new MainWindowFollower(editor);
    GiveMainWindow(editor, &mainWindow);

    editor.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(mainWindow.windowState() & Qt::WindowMinimized);

    editor.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(mainWindow.windowState(), Qt::WindowNoState);

    editor.setWindowState(Qt::WindowMinimized);
    // Going from minimised straight to maximised leaves the main window restored, not maximised.
    editor.setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(mainWindow.windowState(), Qt::WindowNoState);
}

TEST(FollowMainWindow, WithoutAMainWindowNothingHappens)
{
    QWidget mainWindow;
    QWidget editor(nullptr, Qt::Dialog);
    // GiveMainWindow is not called, so the follower has no main window to carry along.
    new MainWindowFollower(editor);

    editor.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(mainWindow.windowState(), Qt::WindowNoState);

    // Calling the follow function directly with a null main window must also return quietly.
    FollowMainWindow(nullptr, Qt::WindowMinimized); // no main window: no effect, no crash
}

TEST(FollowMainWindow, WindowsThatDoNotFollowIgnoreTheReference)
{
    QWidget mainWindow;
    QWidget dialog(nullptr, Qt::Dialog);
    // A main window reference without a MainWindowFollower changes nothing when the dialog is
    // minimised.
    GiveMainWindow(dialog, &mainWindow);
    dialog.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(mainWindow.windowState(), Qt::WindowNoState);
}

TEST(CloseRefusal, EveryReasonThatAppliesIsToldAndRefuses)
{
    // Each case sets which of three reasons apply and whether the close should be allowed. The
    // third reason has an empty message, so it refuses without telling the user anything.
    struct Case {
        bool contactEditing, companyEditing, silentReason;
        bool mayClose;
        QStringList messages;
    };
    const QString contact = QStringLiteral(
        "You are editing a CONTACT entry.\n\nYou cannot close the window while editing, either CANCEL or UPDATE the entry.");
    const QString company = QStringLiteral(
        "You are editing a COMPANY entry.\n\nYou cannot close the window while editing, either CANCEL or UPDATE the entry.");
    // The five cases are: nothing applies, contact editing alone, company editing alone, both (two
    // messages in that order), and the silent reason alone (refused with no message).
    for (const Case& c : {Case{false, false, false, true, {}}, Case{true, false, false, false, {contact}},
                          Case{false, true, false, false, {company}}, Case{true, true, false, false, {contact, company}},
                          Case{false, false, true, false, {}}}) {
        // A new context for each case keeps one case's messages out of the next case's comparison.
        TestContext tc;
        const bool mayClose = MayCloseWindow(
            tc.ui, {{[&] { return c.contactEditing; }, EditingEntryMessage(QStringLiteral("CONTACT"))},
                    {[&] { return c.companyEditing; }, EditingEntryMessage(QStringLiteral("COMPANY"))},
                    {[&] { return c.silentReason; }, QString()}});
        // Any one applying reason is enough to refuse the close. Every applying reason with a
        // message is told.
        EXPECT_EQ(mayClose, c.mayClose);
        EXPECT_EQ(tc.ui.messageTexts(), c.messages);
    }
}

} // namespace
} // namespace kelvane::test
