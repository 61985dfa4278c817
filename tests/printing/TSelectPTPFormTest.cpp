/*
 * Tests the template chooser and the description reader whose result it displays.
 * ReadTemplateDescription is checked against small files to see which line it takes as the
 * description. The ChooserWindow fixture builds a folder of templates and scripts the modal
 * SelectPTPForm through tc.ui.onModal. It then calls chooseTemplate, which returns the path
 * confirmed with OK, or nullopt when the window is cancelled. Each scripted lambda is registered
 * before chooseTemplate runs, because it acts on the window only while that window is open.
 */
#include "chooser/TSelectPTPForm.h"

#include "printing/TemplateDescription.h"
#include "support/TestContext.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// One parameter row: the raw bytes of a file and the description expected from them, where an
// empty string means no description was found.
struct DescriptionCase {
    const char* contents;
    const char* description;
};

class TemplateDescription : public ::testing::TestWithParam<DescriptionCase> {};

// Each case writes its bytes to a fresh t.ptp in the test context's folder, then compares the
// reader's result with the expected text read as UTF-8.
TEST_P(TemplateDescription, IsTheFirstTILineThatSaysAnything)
{
    test::TestContext tc;
    const QString file = test::writeFile(tc.path(QStringLiteral("t.ptp")), GetParam().contents);
    EXPECT_EQ(ReadTemplateDescription(file), QString::fromUtf8(GetParam().description));
}

// The rows in order: the TI text after a single blank is taken; a file with no TI has none; blank
// TI lines are skipped, a lower-case code still matches and the CR of a CR LF ending is dropped; a
// code must start in column one but needs no blank before its text, so TIQuote gives Quote; the
// Ctrl-Z byte ends the file before its TI; a leading byte-order mark is skipped.
INSTANTIATE_TEST_SUITE_P(Rules, TemplateDescription,
                         ::testing::Values(DescriptionCase{"TI Service sheet, A4 portrait\nTL 1 2 x\n", "Service sheet, A4 portrait"},
                                           DescriptionCase{"PO\nTL 10 20 No description\n", ""},
                                           DescriptionCase{"TI\r\nTI  \t \r\nti Second line\r\nTI Third\r\n", "Second line"},
                                           DescriptionCase{"PO\n tI not in column one\nTIQuote\n", "Quote"},
                                           DescriptionCase{"\x1aTI after the end\n", ""},
                                           DescriptionCase{"\xef\xbb\xbfTI Saved with a byte-order mark\n",
                                                           "Saved with a byte-order mark"}));

// A file that cannot be read yields an empty string rather than a message.
TEST(TemplateDescriptionFile, MissingFileHasNone)
{
    EXPECT_EQ(ReadTemplateDescription(QStringLiteral("/no/such/file.ptp")), QString());
}

// SetUp fills a templates folder with two .ptp files whose extensions differ in case, a .txt file
// that must not be listed, and a .ptp in the old subfolder that appears only once that folder is
// opened.
class ChooserWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::writeFile(tc.path(QStringLiteral("templates/Invoice.PTP")), "TI Invoice, A4 portrait\n");
        test::writeFile(tc.path(QStringLiteral("templates/service.ptp")), "PO\nTI Service sheet\n");
        test::writeFile(tc.path(QStringLiteral("templates/readme.txt")), "not a template\n");
        test::writeFile(tc.path(QStringLiteral("templates/old/quote.ptp")), "TI Old quote\n");
    }

    // Finds a control by its object name; if none is found, it records a non-fatal failure naming
    // the control and returns the null pointer.
    template <typename T>
    static T* control(FormBase& form, const char* name)
    {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Collects the item texts in list order, so a comparison also checks the order in which files
    // are shown.
    static QStringList items(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Clicks the centre of the named file's item on the viewport, as a mouse would; the ASSERT
    // returns from this helper alone when the name is not listed exactly once.
    static void clickFile(FormBase& form, const QString& name)
    {
        auto* files = control<QListWidget>(form, "FileListBox");
        const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
    }

    test::TestContext tc;
    // Built from the same context that chooseTemplate receives; some tests hand it to
    // tc.context.objects before running the chooser.
    TSelectPTPForm form{tc.context};
};

TEST_F(ChooserWindow, ClickedFileShowsItsPathAndDescriptionAndKeepsItsCase)
{
    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Select Invoice Print Template File"));
        // No file named yet: the working folder is shown.
        EXPECT_EQ(control<QLabel>(f, "lbDir")->text(), tc.folder());
        auto* folders = control<QListWidget>(f, "DirectoryListBox");
        // The match is on the ending and must be unique, so exactly one folder entry ends in
        // templates.
        const QList<QListWidgetItem*> sub = folders->findItems(QStringLiteral("templates"), Qt::MatchEndsWith);
        ASSERT_EQ(sub.size(), 1);
        // Emitting itemActivated acts as a double-click or Enter on the entry and opens that
        // folder.
        emit folders->itemActivated(sub[0]);
        // Only the two .ptp files are listed, whatever the case of their extension; readme.txt and
        // the file in the old subfolder are not.
        EXPECT_EQ(items(control<QListWidget>(f, "FileListBox")),
                  (QStringList{QStringLiteral("Invoice.PTP"), QStringLiteral("service.ptp")}));
        clickFile(f, QStringLiteral("Invoice.PTP"));
        // The label shows the full path and keeps the file's own capitals.
        EXPECT_EQ(control<QLabel>(f, "lbFilename")->text(), tc.path(QStringLiteral("templates/Invoice.PTP")));
        EXPECT_EQ(control<QLineEdit>(f, "edDescription")->text(), QStringLiteral("Invoice, A4 portrait"));
        control<QPushButton>(f, "bbOk")->click();
    });
    // The lambda above runs while this window is open, and its OK click makes the chosen path the
    // result.
    const std::optional<QString> chosen =
        chooseTemplate(tc.context, QStringLiteral("Select Invoice Print Template File"), QString());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, tc.path(QStringLiteral("templates/Invoice.PTP")));
    // A valid choice raises no message.
    EXPECT_TRUE(tc.ui.messages.empty());
}

// The keyboard works the folder list: typing a folder's first letters finds it,
// Enter opens it, and Escape answers like Cancel.
TEST_F(ChooserWindow, TypingFindsAFolderEnterOpensItEscapeCancels)
{
    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& f) {
        auto* folders = control<QListWidget>(f, "DirectoryListBox");
        QTest::keyClicks(folders, QStringLiteral("templ"));
        ASSERT_NE(folders->currentItem(), nullptr);
        // Typing a prefix moves the current item to the folder that starts with it.
        EXPECT_EQ(folders->currentItem()->text(), QStringLiteral("templates"));
        QTest::keyClick(folders, Qt::Key_Return);
        EXPECT_EQ(control<QLabel>(f, "lbDir")->text(), tc.path(QStringLiteral("templates/")));
        QTest::keyClick(folders, Qt::Key_Escape);
        // Escape closes the window, so the chooseTemplate call below returns nullopt, the same as
        // Cancel.
        EXPECT_FALSE(f.isOpen());
    });
    EXPECT_EQ(chooseTemplate(tc.context, QStringLiteral("Select Template File"), QString()), std::nullopt);
    // Checks that the scripted window was handled and not left unanswered.
    EXPECT_TRUE(tc.ui.unhandledWindows.isEmpty());
}

TEST_F(ChooserWindow, TheCurrentTemplateIsSelectedAndOkWithoutAFileAsksForOne)
{
    // Hands the fixture's form to the context before the chooser runs.
    tc.context.objects.set(&form);
    const QString current = tc.path(QStringLiteral("templates/service.ptp"));
    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& f) {
        // The caller's template: its folder, path and description, and its file selected.
        EXPECT_EQ(control<QLabel>(f, "lbDir")->text(), tc.path(QStringLiteral("templates/")));
        EXPECT_EQ(control<QLabel>(f, "lbFilename")->text(), current);
        EXPECT_EQ(control<QLineEdit>(f, "edDescription")->text(), QStringLiteral("Service sheet"));
        const QList<QListWidgetItem*> selected = control<QListWidget>(f, "FileListBox")->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->text(), QStringLiteral("service.ptp"));
        control<QPushButton>(f, "bbOk")->click();
    });
    EXPECT_EQ(chooseTemplate(tc.context, QStringLiteral("Select Service Print Template File"), current), current);
    EXPECT_TRUE(tc.ui.messages.empty());

    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& f) {
        // With no file selected, OK shows an information message and leaves the window open, so
        // only Cancel then closes it.
        control<QListWidget>(f, "FileListBox")->clearSelection();
        control<QPushButton>(f, "bbOk")->click();
        EXPECT_TRUE(f.isOpen());
        control<QPushButton>(f, "bbCancel")->click();
    });
    EXPECT_EQ(chooseTemplate(tc.context, QStringLiteral("Select Service Print Template File"), current), std::nullopt);
    ASSERT_EQ(tc.ui.messages.size(), 1u);
    EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(tc.ui.messages[0].text, QStringLiteral("Select a .ptp file from the PTP file list."));
}

TEST_F(ChooserWindow, MissingPathOpensOnTheLastFolderWithNoFileNamed)
{
    tc.context.objects.set(&form);
    // The path given to this first call opens the old folder, so quote.ptp can be clicked without
    // navigating there.
    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& f) {
        clickFile(f, QStringLiteral("quote.ptp"));
        control<QPushButton>(f, "bbOk")->click();
    });
    EXPECT_EQ(chooseTemplate(tc.context, QStringLiteral("Select Template File"), tc.path(QStringLiteral("templates/old/quote.ptp"))),
              tc.path(QStringLiteral("templates/old/quote.ptp")));
    // This second call names a file that does not exist: the window opens on the folder used last,
    // names no file, and still shows the Old quote description.
    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& f) {
        EXPECT_EQ(control<QLabel>(f, "lbDir")->text(), tc.path(QStringLiteral("templates/old/")));
        EXPECT_EQ(control<QLabel>(f, "lbFilename")->text(), QString());
        EXPECT_EQ(control<QLineEdit>(f, "edDescription")->text(), QStringLiteral("Old quote"));
        control<QPushButton>(f, "bbCancel")->click();
    });
    EXPECT_EQ(chooseTemplate(tc.context, QStringLiteral("Select Template File"), tc.path(QStringLiteral("gone.ptp"))),
              std::nullopt);
}

TEST_F(ChooserWindow, HelpButtonAndF1OpenTheTemplateFileTopic)
{
    tc.context.objects.set(&form);
    tc.ui.onModal(QStringLiteral("SelectPTPForm"), [&](FormBase& f) {
        // The button and F1 on the file list each request help with the same keyword, so two
        // entries are expected.
        control<QPushButton>(f, "bbHelp")->click();
        QTest::keyClick(control<QListWidget>(f, "FileListBox"), Qt::Key_F1);
        control<QPushButton>(f, "bbCancel")->click();
    });
    chooseTemplate(tc.context, QStringLiteral("Select Template File"), QString());
    EXPECT_EQ(tc.help.keywords, (QStringList{QStringLiteral("Template File"), QStringLiteral("Template File")}));
}

TEST(ChooserDrives, RootComesFirst)
{
    // The list of mounted drives must not be empty and must start with the root folder.
    const QStringList drives = TSelectPTPForm::mountedDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), QStringLiteral("/"));
}

} // namespace
} // namespace kelvane
