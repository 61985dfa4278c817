// kelvane-tool's window listing and demo folder.
#include "app/Application.h"
#include "app/TMainForm.h"
#include "tool/DemoBusiness.h"
#include "tool/UiDump.h"
#include "data/TDatabaseTables.h"
#include "ui/FormBase.h"
#include "support/TableRows.h"
#include "support/TestContext.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

#include <gtest/gtest.h>

namespace kelvane::test {
namespace {

// Finds a window in the dump by its name field; returns an empty object when none matches, so
// lookups on it give empty values and the checks fail instead of crashing.
QJsonObject windowNamed(const QJsonArray& windows, const QString& name)
{
    for (const auto& window : windows)
        if (window.toObject().value(QStringLiteral("name")).toString() == name)
            return window.toObject();
    return {};
}

// Gives the names of a window's menus in the order the dump lists them; the list is empty for a
// window with no menus array.
QStringList menuNames(const QJsonObject& window)
{
    QStringList names;
    for (const auto& menu : window.value(QStringLiteral("menus")).toArray())
        names << menu.toObject().value(QStringLiteral("name")).toString();
    return names;
}

TEST(DumpUi, ListsEveryWindowWithItsControlsAndTheMainMenus)
{
    TestContext tc;
    QJsonObject dump;
    {
        // The Application lives only inside this block, so the JSON dump must hold everything the
        // checks need after the windows are gone.
        Application app(tc.context);
        dump = DescribeWindows(app.windows());
    }
    const QJsonArray windows = dump.value(QStringLiteral("windows")).toArray();
    // The dump must list 21 windows; adding a window to the Application or removing one changes
    // this count.
    EXPECT_EQ(windows.size(), 21);

    const QJsonObject main = windowNamed(windows, QStringLiteral("MainForm"));
    EXPECT_EQ(main.value(QStringLiteral("class")).toString(), QStringLiteral("TMainForm"));
    EXPECT_EQ(menuNames(main), QStringList({"muFile", "moUsers", "moDatabase", "muReports", "moDevelopment", "moHelp"}));
    // Relies on the menu order checked above: the first menu is muFile, and its third entry must
    // be a separator.
    const QJsonObject file = main.value(QStringLiteral("menus")).toArray().first().toObject();
    const QJsonObject firstEntry = file.value(QStringLiteral("entries")).toArray().first().toObject();
    EXPECT_EQ(firstEntry.value(QStringLiteral("name")).toString(), QStringLiteral("moBackupDatabase"));
    EXPECT_EQ(firstEntry.value(QStringLiteral("caption")).toString(), QStringLiteral("&Backup Database"));
    EXPECT_TRUE(file.value(QStringLiteral("entries")).toArray().at(2).toObject().value(QStringLiteral("separator")).toBool());

    const QJsonObject about = windowNamed(windows, QStringLiteral("AboutForm"));
    EXPECT_EQ(about.value(QStringLiteral("caption")).toString(), QStringLiteral("About Kelvane"));
    // Set only when bbOk is found, so a dump that leaves the button out fails instead of passing
    // with no checks run.
    bool okListed = false;
    for (const auto& control : about.value(QStringLiteral("controls")).toArray()) {
        const QJsonObject c = control.toObject();
        if (c.value(QStringLiteral("name")).toString() == QLatin1String("bbOk")) {
            okListed = true;
            EXPECT_EQ(c.value(QStringLiteral("kind")).toString(), QStringLiteral("QPushButton"));
            EXPECT_EQ(c.value(QStringLiteral("caption")).toString(), QStringLiteral("&Ok"));
            EXPECT_TRUE(c.value(QStringLiteral("visible")).toBool());
            EXPECT_TRUE(c.value(QStringLiteral("enabled")).toBool());
        }
    }
    EXPECT_TRUE(okListed);
}

// "name caption hint" per entry, "-" per separator.
QStringList entryList(const QJsonArray& entries)
{
    QStringList list;
    for (const auto& value : entries) {
        const QJsonObject entry = value.toObject();
        // A separator gives "-", and any other entry gives "name caption / hint"; for example,
        // moHTML with caption &HTML and tooltip EXPORT AS HTML gives "moHTML &HTML / EXPORT AS
        // HTML".
        list << (entry.value(QStringLiteral("separator")).toBool()
                     ? QStringLiteral("-")
                     : entry.value(QStringLiteral("name")).toString() + ' ' + entry.value(QStringLiteral("caption")).toString()
                           + " / " + entry.value(QStringLiteral("hint")).toString());
    }
    return list;
}

TEST(DumpUi, MainWindowIsListedControlByControlAndEntryByEntryInOrder)
{
    TestContext tc;
    Application app(tc.context);
    const QJsonObject main = DescribeWindow(app.mainForm());

    QStringList controls;
    for (const auto& control : main.value(QStringLiteral("controls")).toArray())
        controls << control.toObject().value(QStringLiteral("name")).toString();
    // The controls must appear in this order: the toolbar, its speed buttons, then the company
    // image.
    EXPECT_EQ(controls, QStringList({"ToolBar", "sbBackupDatabase", "sbPrinterSetup", "sbCustomers", "sbParts",
                                     "sbSuppliers", "sbStoresManager", "sbServices", "sbInvoices", "sbQuotes",
                                     "sbPurchaseOrders", "CompanyImage"}));

    // Every menu of the menu bar, each entry as the window holds it; menu
    // entries carry no hints.
    const QJsonArray menus = main.value(QStringLiteral("menus")).toArray();
    // The expected menus come from the live QMenuBar, so the dump is checked against the window
    // itself; the sizes must match before both are indexed by i.
    const QList<QAction*> bar = app.mainForm().findChild<QMenuBar*>()->actions();
    ASSERT_EQ(menus.size(), bar.size());
    for (qsizetype i = 0; i < bar.size(); ++i) {
        QStringList expected;
        for (const QAction* action : bar[i]->menu()->actions())
            expected << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + ' ' + action->text() + " / ");
        const QJsonObject menu = menus[i].toObject();
        EXPECT_EQ(menu.value(QStringLiteral("name")).toString(), bar[i]->menu()->objectName());
        EXPECT_EQ(entryList(menu.value(QStringLiteral("entries")).toArray()), expected);
    }
    // Index 4 is moDevelopment, given the order checked in the first DumpUi test; the dump must
    // report it as not visible.
    EXPECT_FALSE(menus[4].toObject().value(QStringLiteral("visible")).toBool()); // Development
}

TEST(DumpUi, PopupMenusAndSubmenusAreListedWithTheirEntries)
{
    TestContext tc;
    // A bare FormBase with one popup menu as its child; the dump must find this menu even though
    // the window has no menu bar.
    FormBase form(tc.context);
    auto* popup = new QMenu(QStringLiteral("Grid"), &form);
    popup->setObjectName(QStringLiteral("pmGrid"));
    popup->addAction(QStringLiteral("&Copy ..."))->setObjectName(QStringLiteral("moCopy"));
    popup->addSeparator();
    QMenu* sub = popup->addMenu(QStringLiteral("&Export"));
    sub->setObjectName(QStringLiteral("moExport"));
    QAction* html = sub->addAction(QStringLiteral("&HTML"));
    html->setObjectName(QStringLiteral("moHTML"));
    // Only the submenu's action gets a tooltip, so only its line carries a hint.
    html->setToolTip(QStringLiteral("EXPORT AS HTML"));

    const QJsonArray menus = DescribeWindow(form).value(QStringLiteral("menus")).toArray();

    ASSERT_EQ(menus.size(), 1);
    const QJsonObject menu = menus[0].toObject();
    EXPECT_EQ(menu.value(QStringLiteral("name")).toString(), QStringLiteral("pmGrid"));
    const QJsonArray entries = menu.value(QStringLiteral("entries")).toArray();
    // The submenu is listed as an entry with entries of its own, at index 2 after the action and
    // the separator.
    EXPECT_EQ(entryList(entries), QStringList({"moCopy &Copy ... / ", "-", "moExport &Export / "}));
    EXPECT_EQ(entryList(entries[2].toObject().value(QStringLiteral("entries")).toArray()),
              QStringList{"moHTML &HTML / EXPORT AS HTML"});
}

TEST(DumpUi, TheToolPrintsValidJson)
{
    const QString tool = QStringLiteral(KELVANE_BINARY_DIR "/kelvane-tool");
    if (!QFileInfo::exists(tool))
        GTEST_SKIP() << "kelvane-tool is not built";
    // Unlike the in-process tests, this runs the built tool and parses its standard output as
    // JSON; standard error is shown if the exit code is not 0.
    QProcess process;
    process.start(tool, {QStringLiteral("dump-ui")});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    // A parse error stops the test before the menu check, which needs the top-level object.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject main =
        windowNamed(document.object().value(QStringLiteral("windows")).toArray(), QStringLiteral("MainForm"));
    EXPECT_TRUE(menuNames(main).contains(QStringLiteral("muFile")));
}

TEST(Demo, MakesAWorkingFolderWithACompleteDatabaseOfABusiness)
{
    TestContext tc;
    const QString demo = tc.path(QStringLiteral("demo"));
    // An empty string from MakeDemoFolder means success; any text is the error.
    ASSERT_EQ(MakeDemoFolder(QStringLiteral(KELVANE_EXAMPLES_DIR), demo), QString());

    EXPECT_TRUE(QFileInfo::exists(demo + QStringLiteral("/config.ini")));
    TDatabaseTables tables(tc.ui, {}, demo + '/');
    // Every database file must be present in the folder the tables report before they are opened.
    ASSERT_TRUE(tables.DatabaseFilesPresent(tables.DatabaseFolder()));
    ASSERT_TRUE(tables.SetTablesActive(true));
    EXPECT_GE(tables.Company.recordCount(), 3);
    // These are lower bounds, so the demo data can grow without breaking the test; here there must
    // be at least as many contacts as companies.
    EXPECT_GE(tables.Contacts.recordCount(), tables.Company.recordCount());
    EXPECT_GE(tables.Supplier.recordCount(), 2);
    EXPECT_GE(tables.Parts.recordCount(), 5);
    // Services with the parts used on them, some due within four weeks.
    EXPECT_GE(tables.Services.recordCount(), 3);
    // Each service must have at least one item; the item list is filtered by that service's index.
    for (tables.Services.first(); !tables.Services.eof(); tables.Services.next()) {
        tables.FilterItemList(tables.ServiceItemsList, tables.Services.intValue(QStringLiteral("Service_Index")));
        EXPECT_GE(tables.ServiceItemsList.recordCount(), 1);
    }
    // At least one service must be due within 28 days of today, with the date compared in SQL as
    // an ISO string; count() fails the test if the query gives no number.
    EXPECT_GE(count(tables, QStringLiteral("SELECT COUNT(*) FROM services WHERE Next_Service_Date <= '%1'")
                                .arg(QDate::currentDate().addDays(28).toString(Qt::ISODate))),
              1);
    // Every part belongs to a supplier that exists, every contact to a company.
    for (tables.Parts.first(); !tables.Parts.eof(); tables.Parts.next())
        EXPECT_TRUE(tables.Supplier.locate(QStringLiteral("Supplier_Index"), tables.Parts.value(QStringLiteral("Supplier_Index"))));
    // Each contact's Company_Index must be found by locate in Company.
    for (tables.Contacts.first(); !tables.Contacts.eof(); tables.Contacts.next())
        EXPECT_TRUE(tables.Company.locate(QStringLiteral("Company_Index"), tables.Contacts.value(QStringLiteral("Company_Index"))));
    // The scripted Ui must have received no message while the tables were opened and read.
    EXPECT_TRUE(tc.ui.messages.empty());
}

TEST(Demo, RefusesAFolderThatAlreadyHoldsADatabase)
{
    TestContext tc;
    const QString demo = tc.path(QStringLiteral("demo"));
    ASSERT_EQ(MakeDemoFolder(QStringLiteral(KELVANE_EXAMPLES_DIR), demo), QString());
    // The company file's bytes are kept to show that a second run leaves the existing database
    // untouched.
    const QByteArray before = readFile(demo + QStringLiteral("/database/company.db"));

    // A second run into the same folder must return an error text.
    EXPECT_FALSE(MakeDemoFolder(QStringLiteral(KELVANE_EXAMPLES_DIR), demo).isEmpty());
    EXPECT_EQ(readFile(demo + QStringLiteral("/database/company.db")), before);
}

} // namespace
} // namespace kelvane::test
