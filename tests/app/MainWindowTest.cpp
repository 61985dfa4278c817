// The main window after start-up: the preconditions of the Database entries,
// the Development menu, the logo's height rule, F1, Printer Setup and the
// editor windows it shows.
#include "AppFixture.h"

#include "shell/FollowMainWindow.h"
#include "documents/TQuotesForm.h"
#include "fakes/ScriptedUi.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace kelvane::test {
namespace {

// Every test starts logged in as MANAGER over an empty database, and start-up messages are cleared
// so each test sees only what it caused.
class MainWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        makeDatabase();
        start();
        ASSERT_TRUE(tables().tablesActive());
        // Without this the messages raised during start-up would be counted in each test's
        // expectations.
        tc.ui.clear();
    }

    // One row of each table a precondition looks at.
    void addOneSupplier() { addSupplier(tables(), {.name = QStringLiteral("Ferris Valves")}); }
    // The part names supplier 1 and the contact names company 1, but neither helper adds that row,
    // so a case can hold a part without any supplier or a contact without a company.
    void addOnePart() { addPart(tables(), {.number = QStringLiteral("PV-100"), .supplier = 1, .stock = 4}); }
    void addOneCompany() { addCompany(tables(), {.name = QStringLiteral("Brook Farm")}); }
    void addOneContact() { addContact(tables(), {.company = 1, .name = QStringLiteral("Ann Brook")}); }
};

// After the login the main window has the keyboard again: the login opened
// before it had ever been active.
TEST_F(MainWindowTest, MainWindowIsActiveAfterTheLogin)
{
    // Lets pending activation events arrive before the active window is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &mainForm());
}

// Alt+U underlines both the Users menu and S&UPPLIER, Alt+R both Reports and
// P&RINTER: every press opens the menu.
TEST_F(MainWindowTest, AltLetterSharedWithAToolButtonOpensTheMenu)
{
    auto* menuBar = mainForm().findChild<QMenuBar*>(QStringLiteral("MainMenu"));
    mainForm().activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &mainForm());
    // Each key is pressed twice, and the active menu and any open popup are reset between presses,
    // so every press starts from the same closed state.
    for (const auto& [key, name] : {std::pair{Qt::Key_U, "moUsers"}, std::pair{Qt::Key_R, "muReports"}}) {
        for (int press = 1; press <= 2; ++press) {
            QTest::keyClick(&mainForm(), key, Qt::AltModifier);
            EXPECT_EQ(menuBar->activeAction(), menu(name)->menuAction()) << name << " press " << press;
            menuBar->setActiveAction(nullptr);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
    }
}

// Which tables get one row before the entry runs, and the outcome: either one Information message
// with Ok and no window, or no message and exactly the named modal window.
struct PreconditionCase {
    const char* entry;
    bool supplier, part, company, contact;
    const char* message; // nullptr: the window opens
    const char* window;
};

// Builds on the started main window, so each case starts from an empty database with MANAGER
// logged in.
class PreconditionTest : public MainWindowTest, public ::testing::WithParamInterface<PreconditionCase> {};

TEST_P(PreconditionTest, EntryRefusesWithItsMessageOrOpensItsWindow)
{
    const PreconditionCase& c = GetParam();
    if (c.supplier)
        addOneSupplier();
    if (c.part)
        addOnePart();
    if (c.company)
        addOneCompany();
    if (c.contact)
        addOneContact();

    action(c.entry)->trigger();

    if (c.message) {
        ASSERT_EQ(tc.ui.messages.size(), 1u);
        EXPECT_EQ(tc.ui.messages[0].kind, MessageKind::Information);
        EXPECT_EQ(tc.ui.messages[0].buttons, Ok);
        EXPECT_EQ(tc.ui.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_TRUE(tc.ui.modalWindows.isEmpty());
    } else {
        EXPECT_TRUE(tc.ui.messages.empty());
        EXPECT_EQ(tc.ui.modalWindows, QStringList{QString::fromLatin1(c.window)});
    }
}

// Cases for one entry differ a table at a time; for example moServices with a supplier, a part and
// a company but no contact is refused for having no customers, so customers are counted from
// Contacts, and the last moServices case opens with no supplier at all.
INSTANTIATE_TEST_SUITE_P(
    DatabaseMenu, PreconditionTest,
    ::testing::Values(
        PreconditionCase{"moCustomers", false, false, false, false, nullptr, "CustomerForm"},
        PreconditionCase{"moSuppliers", false, false, false, false, nullptr, "SupplierForm"},
        PreconditionCase{"moParts", false, false, true, true,
                         "No suppliers, add suppliers before updating the parts database.", nullptr},
        PreconditionCase{"moParts", true, false, false, false, nullptr, "PartForm"},
        PreconditionCase{"moStoresManager", true, false, true, true, "No parts in the database.", nullptr},
        PreconditionCase{"moStoresManager", false, true, false, false, nullptr, "StoreManagerForm"},
        PreconditionCase{"moServices", true, true, true, false,
                         "No customers in database to provide services for.", nullptr},
        PreconditionCase{"moServices", true, false, true, true, "No parts in database for servicing.", nullptr},
        PreconditionCase{"moServices", false, true, true, true, nullptr, "ServiceForm"},
        PreconditionCase{"moInvoices", true, true, true, false, "No customers in database to invoice.", nullptr},
        PreconditionCase{"moInvoices", true, false, true, true, "No parts in database for invoices.", nullptr},
        PreconditionCase{"moInvoices", false, true, true, true, nullptr, "QuotesForm"},
        PreconditionCase{"moQuotes", true, true, true, false, "No customers in database to quote.", nullptr},
        PreconditionCase{"moQuotes", true, false, true, true, "No parts in database for quotess.", nullptr},
        PreconditionCase{"moQuotes", false, true, true, true, nullptr, "QuotesForm"},
        PreconditionCase{"moPurchaseOrders", false, true, true, true,
                         "No suppliers in database to place PO for.", nullptr},
        PreconditionCase{"moPurchaseOrders", true, false, true, true, "No parts in database to place PO for.",
                         nullptr},
        PreconditionCase{"moPurchaseOrders", true, true, false, false, nullptr, "POForm"}));

// A company without a contact: each button refuses with the same message as its menu entry, in the
// order clicked.
TEST_F(MainWindowTest, ToolButtonsCheckTheSamePreconditions)
{
    addOneCompany();
    mainForm().findChild<QToolButton*>(QStringLiteral("sbServices"))->click();
    mainForm().findChild<QToolButton*>(QStringLiteral("sbQuotes"))->click();

    EXPECT_EQ(tc.ui.messageTexts(), QStringList({QStringLiteral("No customers in database to provide services for."),
                                                 QStringLiteral("No customers in database to quote.")}));
}

// The filter leaves the one contact out (its company is 1, the filter asks for -1), yet the window
// opens, so the precondition counts every row of the table.
TEST_F(MainWindowTest, PreconditionsCountTheWholeTableNotTheFilteredRows)
{
    addOneCompany();
    addOneContact();
    addOnePart();
    tables().Contacts.setFilter(QStringLiteral("Company_Index=-1"));
    tables().Contacts.setFiltered(true);

    action("moServices")->trigger();

    EXPECT_TRUE(tc.ui.messages.empty());
    EXPECT_EQ(tc.ui.modalWindows, QStringList{QStringLiteral("ServiceForm")});
}

TEST_F(MainWindowTest, InvoicesAndQuotesSetTheModeOfTheOneWindow)
{
    addOneCompany();
    addOneContact();
    addOnePart();
    std::vector<bool> modes;
    auto record = [&](FormBase& form) {
        // QuoteMode is read while the window is on screen; Invoices must set it false and Quotes
        // true on the one QuotesForm.
        modes.push_back(static_cast<TQuotesForm&>(form).QuoteMode);
        form.closeWith(ModalResult::Cancel);
    };
    // Two handlers, one for each opening of the same window.
    tc.ui.onModal(QStringLiteral("QuotesForm"), record);
    tc.ui.onModal(QStringLiteral("QuotesForm"), record);

    action("moInvoices")->trigger();
    action("moQuotes")->trigger();

    EXPECT_EQ(modes, (std::vector<bool>{false, true}));
}

TEST_F(MainWindowTest, EditorWindowsAreGivenTheMainWindowToFollow)
{
    QWidget* followed = nullptr;
    tc.ui.onModal(QStringLiteral("CustomerForm"), [&](FormBase& form) {
        // The editor window holds a MainWindowFollower child, and its mainWindow must be the main
        // form itself.
        followed = form.findChild<MainWindowFollower*>()->mainWindow();
        form.closeWith(ModalResult::Cancel);
    });

    action("moCustomers")->trigger();

    EXPECT_EQ(followed, &mainForm());
}

TEST_F(MainWindowTest, F1WithoutModifiersOpensTheContents)
{
    // Only a bare F1 opens the contents; with Shift or Ctrl the keyword list stays at its single
    // entry.
    QTest::keyClick(&mainForm(), Qt::Key_F1);
    EXPECT_EQ(tc.help.keywords, QStringList{QStringLiteral("Contents")});

    QTest::keyClick(&mainForm(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(&mainForm(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(tc.help.keywords, QStringList{QStringLiteral("Contents")});
}

TEST_F(MainWindowTest, HelpMenuOpensContentsAndTheAboutWindow)
{
    action("moContents")->trigger();
    action("moAbout")->trigger();

    EXPECT_EQ(tc.help.keywords, QStringList{QStringLiteral("Contents")});
    EXPECT_EQ(tc.ui.modalWindows, QStringList{QStringLiteral("AboutForm")});
}

TEST_F(MainWindowTest, PrinterSetupShowsTheSystemDialog)
{
    EXPECT_TRUE(action("moPrinterSetup")->isEnabled());
    action("moPrinterSetup")->trigger();
    // printerSetupCalls counts the scripted Ui's printer dialogs; one call and no message means
    // the dialog was shown without a refusal.
    EXPECT_EQ(tc.ui.printerSetupCalls, 1);
    EXPECT_TRUE(tc.ui.messages.empty());
}

TEST_F(MainWindowTest, OptionsWindowIsShownAndTheDevelopmentMenuStaysHidden)
{
    action("moKelvaneOptions")->trigger();

    EXPECT_EQ(tc.ui.modalWindows, QStringList{QStringLiteral("Options")});
    // With no command-line arguments the Development menu stays hidden even after another window
    // has been shown.
    EXPECT_FALSE(menu("moDevelopment")->menuAction()->isVisible());
}

class DevelopmentMenuTest : public AppFixture, public ::testing::WithParamInterface<std::pair<QStringList, bool>> {
protected:
    // The parameter's argument list goes to the fixture's constructor, so the test context sees
    // that command line; /d and /D both turn the Development menu on.
    DevelopmentMenuTest() : AppFixture(GetParam().first) {}
};

TEST_P(DevelopmentMenuTest, VisibleOnlyInDevelopmentMode)
{
    makeDatabase();
    start();
    EXPECT_EQ(menu("moDevelopment")->menuAction()->isVisible(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Arguments, DevelopmentMenuTest,
                         ::testing::Values(std::pair{QStringList{}, false},
                                           std::pair{QStringList{QStringLiteral("/d")}, true},
                                           std::pair{QStringList{QStringLiteral("/D")}, true}));

class NoPrinterTest : public AppFixture {};

TEST_F(NoPrinterTest, PrinterSetupIsDisabledWithoutAPrinter)
{
    // The printer list is emptied before start, so the menu entry and the tool button are disabled
    // from the start.
    tc.printer.names.clear();
    makeDatabase();
    start();

    EXPECT_FALSE(action("moPrinterSetup")->isEnabled());
    EXPECT_FALSE(mainForm().findChild<QToolButton*>(QStringLiteral("sbPrinterSetup"))->isEnabled());
}

TEST_F(NoPrinterTest, PrinterRemovedDuringTheRunIsRefusedWithABeep)
{
    makeDatabase();
    start();
    // Emptied after start, so the entry is still enabled; the click itself must find no printer,
    // beep a warning, show the message and never open the dialog.
    tc.printer.names.clear();

    action("moPrinterSetup")->trigger();
    EXPECT_EQ(tc.ui.beeps, std::vector<BeepKind>{BeepKind::Warning});
    EXPECT_EQ(tc.ui.messageTexts(), QStringList{QStringLiteral("No Printers Configured Under Windows.")});
    EXPECT_EQ(tc.ui.printerSetupCalls, 0);
}

class LogoTest : public AppFixture {
protected:
    // Windows are created but start() is not called, so there is no login and the main window is
    // shown only when a test asks for it.
    void SetUp() override
    {
        makeDatabase();
        create();
    }
};

TEST_F(LogoTest, PictureTwiceAsWideAsHighMakesTheClientHalfAsHighAsWide)
{
    // A 400 by 200 picture saved as company.jpg in the working folder, where LoadCompanyLogo finds
    // it.
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::white);
    ASSERT_TRUE(logo.save(tc.path(QStringLiteral("company.jpg")), "JPEG"));

    mainForm().showForm();
    mainForm().LoadCompanyLogo();

    EXPECT_TRUE(mainForm().logoLoaded());
    // The client height follows the picture's proportion: width times 200 divided by 400 gives
    // half the width.
    EXPECT_EQ(mainForm().clientHeight(), mainForm().clientWidth() / 2);
    EXPECT_TRUE(tc.ui.messages.empty());
    // The window stays centred on the screen at its new height.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // A tolerance of one pixel allows for halving an odd frame size when centring.
    EXPECT_LE((mainForm().frameGeometry().center() - screenCentre).manhattanLength(), 1);
}

TEST_F(LogoTest, HeightIsRoundedHalfToEven)
{
    struct Case {
        int clientWidth, width, height, expected;
    };
    // logoClientHeight gives clientWidth times height over width, rounded half to even: 5*1/2 =
    // 2.5 gives 2, 7/2 = 3.5 gives 4, 9/2 = 4.5 gives 4, 760*2/3 = 506.67 gives 507, and 100*3/1
    // gives 300.
    for (const Case c : {Case{5, 2, 1, 2}, Case{7, 2, 1, 4}, Case{9, 2, 1, 4}, Case{760, 3, 2, 507},
                         Case{760, 760, 380, 380}, Case{100, 1, 3, 300}}) {
        EXPECT_EQ(TMainForm::logoClientHeight(c.clientWidth, c.width, c.height), c.expected)
            << c.clientWidth << " " << c.width << "x" << c.height;
    }
}

TEST_F(LogoTest, FileThatCannotBeLoadedIsNamedAndTheWindowKeepsItsSize)
{
    struct Case {
        const char* file;
        QByteArray contents;
    };
    // company.jpg is removed first, so in the second case only company.wmf is there to load; the
    // message must name the full path of whichever file failed.
    for (const Case& c : {Case{"company.jpg", "not a picture"}, Case{"company.wmf", "\xd7\xcd\xc6\x9a"}}) {
        SCOPED_TRACE(c.file);
        QFile::remove(tc.path(QStringLiteral("company.jpg")));
        const QString path = writeFile(tc.path(QString::fromLatin1(c.file)), c.contents);
        const QSize before = mainForm().size();
        tc.ui.clear();

        mainForm().LoadCompanyLogo();

        EXPECT_EQ(tc.ui.messageTexts(), QStringList{QStringLiteral("Problem with company logo file :\n\n") + path});
        EXPECT_EQ(tc.ui.messages.at(0).kind, MessageKind::Warning);
        EXPECT_FALSE(mainForm().logoLoaded());
        // A failed load leaves the logo unloaded and the window at the size it had before.
        EXPECT_EQ(mainForm().size(), before);
    }
}

TEST_F(LogoTest, NoLogoFileChangesNothing)
{
    // No logo file exists in the working folder: no message and no change of size.
    const QSize before = mainForm().size();
    mainForm().LoadCompanyLogo();
    EXPECT_TRUE(tc.ui.messages.empty());
    EXPECT_EQ(mainForm().size(), before);
}

} // namespace
} // namespace kelvane::test
