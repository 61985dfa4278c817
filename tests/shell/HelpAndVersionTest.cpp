// Help requests, version strings and the about window.
#include "shell/Help.h"
#include "shell/Messages.h"
#include "shell/TAboutForm.h"
#include "shell/VersionInfo.h"
#include "support/TestContext.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

TEST(ReadVersionString, NamedStringsAndEmptyForUnknownNames)
{
    // Name lookup ignores case, so both spellings give the product version.
    EXPECT_EQ(ReadVersionString(QStringLiteral("ProductVersion")), QStringLiteral("2.0"));
    EXPECT_EQ(ReadVersionString(QStringLiteral("productversion")), QStringLiteral("2.0"));
    // The e-mail string is only checked to contain an @ sign.
    EXPECT_TRUE(ReadVersionString(QStringLiteral("EMail")).contains('@'));
    // An unknown name and an empty name both give an empty string.
    EXPECT_EQ(ReadVersionString(QStringLiteral("NoSuchName")), QString());
    EXPECT_EQ(ReadVersionString(QString()), QString());
}

TEST(ShowHelp, OpensTheKeywordOrSaysWhyItCannot)
{
    struct Case {
        bool available, fileOpens;
        QStringList messages, keywords;
    };
    // With help available and the file opening, the keyword is recorded and no message is shown.
    // If help cannot load, or the file fails to open, only the matching information message
    // appears and no keyword is recorded.
    for (const Case& c : {Case{true, true, {}, {QStringLiteral("Options")}},
                          Case{false, true, {QStringLiteral("Failed to load hhctrl.ocx, cannot display help.")}, {}},
                          Case{true, false, {QStringLiteral("Help error with HTMLHelp() call.")}, {}}}) {
        TestContext tc;
        tc.help.isAvailable = c.available;
        tc.help.fileOpens = c.fileOpens;
        ShowHelp(tc.context, QStringLiteral("Options"));
        EXPECT_EQ(tc.ui.messageTexts(), c.messages);
        EXPECT_EQ(tc.help.keywords, c.keywords);
        for (const auto& m : tc.ui.messages) {
            EXPECT_EQ(m.kind, MessageKind::Information);
            EXPECT_EQ(m.buttons, Ok);
        }
    }
}

TEST(MessageWithHelp, HelpOpensTheTopicAndTheMessageStaysUntilAnswered)
{
    TestContext tc;
    // Each scripted Help answer opens the topic and shows the box again, so three boxes appear,
    // two keywords are recorded and the final answer is Yes.
    tc.ui.answers = {Help, Help, Yes};
    const Button answer = MessageWithHelp(tc.context, MessageKind::Confirmation, QStringLiteral("Go on ?"), Yes | No,
                                          QStringLiteral("Options"));
    EXPECT_EQ(answer, Yes);
    EXPECT_EQ(tc.help.keywords, QStringList({QStringLiteral("Options"), QStringLiteral("Options")}));
    ASSERT_EQ(tc.ui.messages.size(), 3u);
    // Help is added to the buttons the caller asked for.
    EXPECT_EQ(tc.ui.messages[0].buttons, Yes | No | Help);
    // The topic is cleared once the box is answered, so later help requests do not reuse it.
    EXPECT_TRUE(tc.context.messageHelpTopic.isEmpty());
}

TEST(MessageWithHelp, TheProgramsHelpButtonUsesTheTopicOfTheBoxOnScreen)
{
    TestContext tc;
    // A Ui whose boxes press Help once, as the program's Ui does for the user.
    struct TopicReadingUi : ScriptedUi {
        Context* context = nullptr;
        // Asking for message help while the box is up shows which topic is set at that moment.
        Button message(MessageKind kind, const QString& text, Buttons buttons) override
        {
            ShowMessageHelp(*context);
            return ScriptedUi::message(kind, text, buttons);
        }
    } ui;
    // A context built by hand around the custom ui, with the other services taken from tc.
    Context context{ui, tc.clock, tc.help, tc.printer, tc.drives, {}, tc.folder(), {}, {}, {}};
    ui.context = &context;

    ShowEditGuard(context, QStringLiteral("Parts Database Window"));
    // With no box on screen the message topic is empty, so this call opens Contents.
    ShowMessageHelp(context);

    EXPECT_EQ(tc.help.keywords,
              QStringList({QStringLiteral("Parts Database Window"), QStringLiteral("Contents")}));
}

TEST(SharedNotices, EditGuardAndProgramFilledFieldTexts)
{
    TestContext tc;
    ShowEditGuard(tc.context, QStringLiteral("Services Database Window"));
    // This notice takes only the ui and, unlike the edit guard, offers no Help button.
    ShowProgramFilledNotice(tc.ui);

    ASSERT_EQ(tc.ui.messages.size(), 2u);
    EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(tc.ui.messages[0].text, QStringLiteral("You must select the EDIT button before editing any field."));
    EXPECT_EQ(tc.ui.messages[0].buttons, Ok | Help);
    EXPECT_EQ(tc.ui.messages[1].kind, MessageKind::Information);
    EXPECT_EQ(tc.ui.messages[1].text,
              QStringLiteral("This field is automatically updated by Kelvane and cannot be edited."));
    EXPECT_EQ(tc.ui.messages[1].buttons, Ok);
}

class AboutFormTest : public ::testing::Test {
protected:
    TestContext tc;
    // Declared after tc because the form is built from tc.context.
    TAboutForm form{tc.context};

    template <typename T>
    T* control(const char* name)
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(AboutFormTest, ShowsVersionAndContactAndClosesWithOk)
{
    QString version, email;
    // The labels are read while the dialog is open, and OK then ends the run with Ok.
    tc.ui.onModal(QStringLiteral("AboutForm"), [&](FormBase&) {
        version = control<QLabel>("lbVerInfo")->text();
        email = control<QLabel>("lbEMail")->text();
        control<QPushButton>("bbOk")->click();
    });

    EXPECT_EQ(tc.ui.runModal(form), ModalResult::Ok);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About Kelvane"));
    EXPECT_EQ(control<QLabel>("lbVersion")->text(), QStringLiteral("Version :"));
    EXPECT_EQ(control<QPushButton>("bbOk")->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(version, QStringLiteral("2.0"));
    EXPECT_EQ(email, ReadVersionString(QStringLiteral("EMail")));
}

TEST_F(AboutFormTest, HelpButtonAndF1OpenContentsShiftF1DoesNothing)
{
    tc.ui.onModal(QStringLiteral("AboutForm"), [&](FormBase&) {
        control<QPushButton>("bbHelp")->click();
        QTest::keyClick(control<QPushButton>("bbOk"), Qt::Key_F1);
        // Shift+F1 and Alt+F1 open nothing; only the Help button and plain F1 each record
        // Contents.
        QTest::keyClick(control<QPushButton>("bbOk"), Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(&form, Qt::Key_F1, Qt::AltModifier);
        form.closeWith(ModalResult::Ok);
    });

    tc.ui.runModal(form);

    EXPECT_EQ(tc.help.keywords, QStringList({QStringLiteral("Contents"), QStringLiteral("Contents")}));
}

} // namespace
} // namespace kelvane::test
