// The main window's menus and tool bar as the user sees them: entries in order,
// captions with their accelerators, separators and hints.
#include "AppFixture.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

namespace kelvane::test {
namespace {

// Each test gets a freshly created main window from the fixture's create(), so nothing done to the
// menus in one test is seen by the next.
class MenuTest : public AppFixture {
protected:
    void SetUp() override { create(); }

    // "name caption" per entry, "-" per separator.
    QStringList entries(const char* menuName)
    {
        QStringList list;
        // actions() gives the entries in the order the menu shows them, and text() keeps the '&'
        // before the accelerator letter, so one expected list checks order, captions and
        // accelerators together; a separator adds only "-" because its name and caption carry
        // nothing to check.
        for (QAction* action : menu(menuName)->actions())
            list << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + ' ' + action->text());
        return list;
    }
};

TEST_F(MenuTest, MenuBarHoldsTheMenusInOrder)
{
    QStringList menus;
    // Each action on the menu bar stands for one menu: its menu() gives the menu's object name,
    // which entries() uses to find the menu, and its own text() gives the caption shown on the
    // bar.
    for (QAction* action : mainForm().findChild<QMenuBar*>()->actions())
        menus << action->menu()->objectName() + ' ' + action->text();
    EXPECT_EQ(menus, QStringList({"muFile &File", "moUsers &Users", "moDatabase &Database", "muReports &Reports",
                                  "moDevelopment &Development", "moHelp &Help"}));
}

TEST_F(MenuTest, EntriesCaptionsAndSeparators)
{
    // The File and Reports menus' object names start with "mu" and the others with "mo"; entries()
    // must be given those names exactly as they stand.
    EXPECT_EQ(entries("muFile"),
              QStringList({"moBackupDatabase &Backup Database", "moBackupDatabaseTo Backup Database &To ...", "-",
                           "RestoreDatabase &Restore Database", "moRestoreFromFloppy Restore From &Floppy",
                           "moRestoreDatabaseFrom Restore Database From ...", "-",
                           "moKelvaneOptions &Kelvane Options", "moPrinterSetup &Printer Setup", "-",
                           "moLoadPartsDatabases &Load Parts Databases", "-", "moExitKelvane E&xit Kelvane"}));
    EXPECT_EQ(entries("moUsers"),
              QStringList({"moLogout &Logout", "-", "moChangePassword Change &Password", "-",
                           "moAddUser &Add User", "moDeleteUser &Delete User", "moUserPassword &User Password"}));
    EXPECT_EQ(entries("moDatabase"),
              QStringList({"moCustomers &Customers", "moParts &Parts", "moSuppliers &Suppliers", "-",
                           "moStoresManager Stores &Manager", "-", "moServices &Services", "moInvoices &Invoices",
                           "moQuotes &Quotes", "moPurchaseOrders &Purchase Orders"}));
    EXPECT_EQ(entries("moDevelopment"),
              QStringList({"moBrowseParts Browse &Parts", "moBrowseContacts Browse Co&ntacts",
                           "moBrowseCompany Browse &Company", "moBrowseSuppliers Browse S&uppliers", "-",
                           "moBrowseQuotes Browse &Quotes", "moBrowseQuoteItems Browse Q&uote Items", "-",
                           "moBrowseServices Browse &Services", "moBrowseServiceItems Browse S&ervice Items", "-",
                           "moBrowseInvoices Browse &Invoices", "moBrowseInvoiceItems Browse Invoice Items", "-",
                           "moBrowsePurchaseOrders Browse &Purchase Orders", "moBrowsePOItems Browse P&O Items"}));
    EXPECT_EQ(entries("moHelp"), QStringList({"moContents &Contents", "-", "moAbout &About"}));
}

TEST_F(MenuTest, ToolBarButtonsWithCaptionsAndHints)
{
    QStringList buttons;
    // findChildren collects every QToolButton under the widget named "ToolBar" in the order of its
    // children, so the expected list also checks the button order; the part after " / " is the
    // tool tip, the hint shown on hovering.
    for (QToolButton* button : mainForm().findChild<QWidget*>(QStringLiteral("ToolBar"))->findChildren<QToolButton*>())
        buttons << button->objectName() + ' ' + button->text() + " / " + button->toolTip();
    EXPECT_EQ(buttons, QStringList({"sbBackupDatabase &BACKUP / BACKUP DATABASE",
                                    "sbPrinterSetup P&RINTER / SETUP PRINTER",
                                    "sbCustomers &CUSTOMER / CUSTOMER DATABASE", "sbParts &PARTS / PARTS DATABASE",
                                    "sbSuppliers S&UPPLIER / SUPPLIER DATABASE",
                                    "sbStoresManager S&TORES / STORES MANAGER",
                                    "sbServices &SERVICE / SERVICES DATABASE",
                                    "sbInvoices &INVOICE / INVOICES DATABASE", "sbQuotes &QUOTE / QUOTES DATABASE",
                                    "sbPurchaseOrders P&O / PURCHASE ORDERS DATABASE"}));
}

TEST_F(MenuTest, WindowHasAFixedSizeAndNoMaximiseButton)
{
    // Equal minimum and maximum sizes leave the user no way to resize the window; the maximise
    // hint must be cleared while the minimise hint stays, and the label that shows the company
    // picture must exist.
    EXPECT_EQ(mainForm().minimumSize(), mainForm().maximumSize());
    EXPECT_FALSE(mainForm().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(mainForm().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_NE(mainForm().findChild<QLabel*>(QStringLiteral("CompanyImage")), nullptr);
}

} // namespace
} // namespace kelvane::test
