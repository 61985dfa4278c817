// Smoke tests of the program's Ui: a modal window's life, the busy cursor, and
// a message box driven from inside its own modal loop.
#include "ui/FormBase.h"
#include "ui/QtUi.h"
#include "support/TestContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace kelvane::test {

namespace {

class SelfClosingForm : public FormBase {
public:
    using FormBase::FormBase;
    QStringList steps;

protected:
    void formShow() override { steps << "show"; }
    void firstActivation() override
    {
        steps << (isVisible() ? "activate (visible)" : "activate (hidden)");
        QMetaObject::invokeMethod(this, [this] { closeWith(ModalResult::Ok); }, Qt::QueuedConnection);
    }
    void formClose() override { steps << "close"; }
};

// Notes whether the window was on the screen when it was activated.
class ExposureNotingForm : public FormBase {
public:
    using FormBase::FormBase;
    bool exposedAtActivation = false;

protected:
    void firstActivation() override
    {
        exposedAtActivation = windowHandle() && windowHandle()->isExposed();
        closeWith(ModalResult::Ok);
    }
};

QAbstractButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

TEST(QtUi, RunModalShowsActivatesAndWaitsForTheClose)
{
    TestContext test;
    QtUi ui;
    SelfClosingForm form(test.context);
    EXPECT_EQ(ui.runModal(form), ModalResult::Ok);
    EXPECT_EQ(form.steps, (QStringList{"show", "activate (visible)", "close"}));
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
}

// Without a window manager nothing else gives the keyboard back to the window
// that was active before the modal one.
TEST(QtUi, RunModalActivatesThePreviousWindowAgain)
{
    TestContext test;
    QtUi ui;
    QWidget main;
    main.show();
    main.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &main);
    SelfClosingForm form(test.context);
    ui.runModal(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
}

// A window that works at once when activated (the searching window) must be
// on the screen by then, or it stays blank while it works.
TEST(QtUi, RunModalActivatesOnceTheWindowIsOnTheScreen)
{
    TestContext test;
    QtUi ui;
    ExposureNotingForm form(test.context);
    EXPECT_EQ(ui.runModal(form), ModalResult::Ok);
    EXPECT_TRUE(form.exposedAtActivation);
}

TEST(QtUi, BusyCursorNests)
{
    QtUi ui;
    ui.setBusy(true);
    ui.setBusy(true);
    ui.setBusy(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui.setBusy(false); // one too many does no harm
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtUi, MessageOffersTheNamedButtonsAndHelpLeavesItOpen)
{
    QtUi ui;
    int helpShown = 0;
    ui.setHelpHandler([&] { ++helpShown; });
    QStringList captions;
    QString text;
    bool openAfterHelp = false;
    int step = 0;
    QTimer robot;
    QObject::connect(&robot, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (step == 0) {
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            buttonWithText(*box, "&Help")->click();
            step = 1;
        } else if (step == 1) {
            openAfterHelp = box->isVisible();
            buttonWithText(*box, "&No")->click();
            step = 2;
        }
    });
    robot.start(0);
    const Button answer = ui.message(MessageKind::Confirmation, "Delete it?", Yes | No | Help);
    robot.stop();
    EXPECT_EQ(answer, No);
    EXPECT_EQ(helpShown, 1);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(text, "Delete it?");
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Help", "&No", "&Yes"}));
}

// Every button answers its underlined letter, with Alt or alone, as message
// boxes do elsewhere.
TEST(QtUi, MessageButtonsAnswerTheirLetters)
{
    struct Case {
        Buttons buttons;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Button answer;
    };
    // None of the answers is what closing the box would give.
    const Case cases[] = {
        {Yes | No | Cancel, Qt::Key_N, Qt::AltModifier, No},
        {Yes | No, Qt::Key_Y, Qt::NoModifier, Yes},
        {Yes | No | Cancel, Qt::Key_Y, Qt::AltModifier, Yes},
        {Ok | Cancel, Qt::Key_O, Qt::AltModifier, Ok},
        {Ok | Ignore, Qt::Key_I, Qt::AltModifier, Ignore},
        {Yes | No | Cancel, Qt::Key_N, Qt::NoModifier, No},
        {Ok | Ignore | Cancel, Qt::Key_I, Qt::NoModifier, Ignore},
    };
    QtUi ui;
    for (const Case& c : cases) {
        QStringList captions;
        QElapsedTimer sinceKey;
        QTimer robot;
        QObject::connect(&robot, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (QApplication::activeWindow() != box) {
                box->activateWindow();
                return;
            }
            if (!captions.isEmpty()) {
                // The button shows itself pressed for a moment before it
                // answers; a key that answered nothing closes the box at last.
                if (sinceKey.hasExpired(10000))
                    box->done(0);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            QTest::keyClick(box, c.key, c.modifiers);
            sinceKey.start();
        });
        robot.start(0);
        const Button answer = ui.message(MessageKind::Confirmation, "Go on?", c.buttons);
        robot.stop();
        EXPECT_EQ(answer, c.answer) << captions.join(' ').toStdString();
        for (const QString& caption : captions)
            EXPECT_TRUE(caption.startsWith('&')) << caption.toStdString();
    }
}

} // namespace kelvane::test
