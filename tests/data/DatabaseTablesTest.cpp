// The data module: command line, database files, activation, item lists and
// the SQL of reports.
#include "DataFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <unistd.h>

namespace kelvane::test {

namespace {

QStringList folderListing(const QString& folder)
{
    // Only files are listed, not folders, sorted by name, so two listings are equal only if no
    // file was added, removed or renamed in between.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(DatabaseTablesCommandLine, FolderAndDevelopmentSwitch)
{
    struct Case {
        QStringList arguments;
        QString folder; // "~/" stands for the working folder
        bool development;
    };
    // Taken together: the last argument that is not a switch gives the folder, "/D" or "/d" turns
    // on development mode but "/dx" does not, arguments starting with "--" are skipped,
    // backslashes become slashes, and relative paths resolve against "/work/here/", so
    // "../Other/./db" gives "/work/Other/db/".
    const Case cases[] = {
        {{}, "~/database/", false},
        {{"/srv/Data", "/D"}, "/srv/Data/", true},
        {{"/d", "D:\\Data"}, "~/D:/Data/", true},
        {{"first", "/srv/second/"}, "/srv/second/", false},
        {{"/dx", "Sub\\Tables"}, "~/Sub/Tables/", false},
        {{"../Other/./db"}, "/work/Other/db/", false},
        {{"/srv/db", "--style", "--working-folder=/srv"}, "/srv/db/", false},
        {{"--version", "/d"}, "~/database/", true},
    };
    // One context serves every case, so the check after the loop covers all eight constructions.
    TestContext context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Construction only reads the arguments; the tables stay inactive until SetTablesActive is
        // called.
        TDatabaseTables tables(context.ui, c.arguments, "/work/here/");
        EXPECT_EQ(tables.DatabaseFolder(), QString(c.folder).replace("~/", "/work/here/"));
        EXPECT_EQ(tables.DevelopmentMode(), c.development);
        EXPECT_FALSE(tables.tablesActive());
    }
    // Parsing the command line shows no message, even for arguments it does not know.
    EXPECT_TRUE(context.ui.messages.empty());
}

TEST(DatabaseTablesFiles, TheTenTableFilesInOrder)
{
    // The order matters: the presence check walks this list and names the first missing file it
    // reaches.
    EXPECT_EQ(TDatabaseTables::DatabaseFiles(),
              (QStringList{"company.db", "contacts.db", "parts.db", "purchase_orders.db", "po_items.db",
                           "serviceitems.db", "services.db", "supplier.db", "QuotesAndInvoices.db",
                           "QuoteInvoiceItems.db"}));
}

TEST(DatabaseTablesSources, EveryTableHasItsDataSourceWithItsAutomaticEditing)
{
    TestContext context;
    TDatabaseTables t(context.ui, {}, context.folder());
    // The members are references, so the test compares object identity: each source must point at
    // the very dataset member of the same TDatabaseTables.
    struct Case {
        DataSource& source;
        const char* name;
        Dataset& dataset;
        bool autoEdit;
    };
    // Among the twelve sources, only DataSourceServiceItems and QuoteInvoiceItemsDataSource edit
    // automatically.
    const Case cases[] = {
        {t.CompanyDataSource, "CompanyDataSource", t.Company, false},
        {t.DataSourceContacts, "DataSourceContacts", t.Contacts, false},
        {t.DataSourceSupplier, "DataSourceSupplier", t.Supplier, false},
        {t.PartsDataSource, "PartsDataSource", t.Parts, false},
        {t.DataSourceServices, "DataSourceServices", t.Services, false},
        {t.DataSourceServiceItems, "DataSourceServiceItems", t.ServiceItems, true},
        {t.QuotesAndInvoicesDataSet, "QuotesAndInvoicesDataSet", t.QuotesAndInvoices, false},
        {t.QuoteInvoiceItemsDataSource, "QuoteInvoiceItemsDataSource", t.QuoteInvoiceItems, true},
        {t.dsPurchaseOrders, "dsPurchaseOrders", t.PurchaseOrders, false},
        {t.dsPOItems, "dsPOItems", t.POItems, false},
        {t.DataSourceServiceItemsList, "DataSourceServiceItemsList", t.ServiceItemsList, false},
        {t.DataSourceQuoteItemsList, "DataSourceQuoteItemsList", t.QuoteItemsList, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.source.objectName(), c.name);
        EXPECT_EQ(c.source.dataset(), &c.dataset);
        EXPECT_EQ(c.source.autoEdit(), c.autoEdit);
    }
}

using DatabaseTablesTest = DataFixture;

TEST_F(DatabaseTablesTest, MissingFilesAreReportedOnceNamingTheFirst)
{
    // The tables are closed first so the files can be checked and deleted while nothing holds them
    // open.
    tables->SetTablesActive(false);
    EXPECT_TRUE(tables->DatabaseFilesPresent(databaseFolder()));
    EXPECT_TRUE(context.ui.messages.empty());

    for (const char* name : {"supplier.db", "contacts.db", "services.db"})
        ASSERT_TRUE(QFile::remove(databaseFolder() + name));
    // The folder is passed without its trailing slash to show that one is added; the expected
    // message shows the folder with the slash.
    QString withoutSlash = databaseFolder();
    withoutSlash.chop(1);
    EXPECT_FALSE(tables->DatabaseFilesPresent(withoutSlash));
    ASSERT_EQ(context.ui.messages.size(), 1u);
    EXPECT_EQ(context.ui.messages[0].kind, MessageKind::Warning);
    // Three files are missing, but the single warning names contacts.db, which comes before
    // services.db and supplier.db in DatabaseFiles().
    EXPECT_EQ(context.ui.messages[0].text, "Cannot find database file : contacts.db\n\nIn : " + databaseFolder());
}

// A table file the way a test case leaves it in place of the good one.
enum class FileState { Missing, Text, Folder, OtherTable, WithoutKey, WithoutField };

TEST_F(DatabaseTablesTest, ActivationFailureWarnsNamingTheComponentAndTheCauseAndCreatesNothing)
{
    struct Case {
        const char* file;
        FileState state;
        QByteArray contents; // for FileState::Text
        const char* component;
        const char* cause; // "~/" stands for the database folder
    };
    // An empty file opens in SQLite as an empty database, so it is reported as lacking the table,
    // not as "not a database"; for OtherTable, a copy of supplier.db stands in for services.db.
    const Case cases[] = {
        {"parts.db", FileState::Missing, {}, "Parts", "Cannot find the database file ~/parts.db."},
        {"parts.db", FileState::Text, "this is not a database, just some text\n", "Parts",
         "~/parts.db: file is not a database"},
        {"parts.db", FileState::Text, "", "Parts", "The file ~/parts.db holds no table Parts."},
        {"parts.db", FileState::Folder, {}, "Parts", "Cannot find the database file ~/parts.db."},
        {"parts.db", FileState::WithoutKey, {}, "Parts",
         "The table Parts in ~/parts.db has no automatic key: Part_Index is not its INTEGER PRIMARY KEY."},
        {"parts.db", FileState::WithoutField, {}, "Parts", "The table Parts in ~/parts.db has no field Unit_Size."},
        {"company.db", FileState::Missing, {}, "Company", "Cannot find the database file ~/company.db."},
        {"services.db", FileState::OtherTable, {}, "Services", "The file ~/services.db holds no table services."},
    };
    // Deactivating releases the files so each case can replace one of them.
    tables->SetTablesActive(false);
    // The spare database supplies a good copy to restore after each case and the supplier.db
    // copied in for the OtherTable case.
    const QString spare = context.path("spare/");
    createDatabase(spare);
    // The Parts table as another program might have made it.
    auto writeParts = [](const QString& path, const QString& sql) {
        Connection connection = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        execute(connection.get(), sql);
    };
    // The replacements below rely on createTableSql producing exactly the substrings " PRIMARY KEY
    // AUTOINCREMENT" and ", \"Unit_Size\" TEXT"; otherwise the table is written unchanged.
    const QString partsSql = createTableSql(*findTableDef("Parts"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.cause);
        const QString path = databaseFolder() + c.file;
        QFile::remove(path);
        switch (c.state) {
        case FileState::Missing: break;
        case FileState::Text: writeFile(path, c.contents); break;
        case FileState::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
        case FileState::OtherTable: QFile::copy(spare + "supplier.db", path); break;
        case FileState::WithoutKey:
            writeParts(path, QString(partsSql).replace(" PRIMARY KEY AUTOINCREMENT", ""));
            break;
        case FileState::WithoutField:
            writeParts(path, QString(partsSql).replace(", \"Unit_Size\" TEXT", ""));
            break;
        }
        // The file and the folder listing are saved before activation, so the checks below can
        // show that a failed activation creates and changes nothing.
        const QByteArray before = readFile(path);
        const QStringList listing = folderListing(databaseFolder());
        // Messages are cleared so that only the message from this activation is counted.
        context.ui.clear();

        EXPECT_FALSE(tables->SetTablesActive(true));
        ASSERT_EQ(context.ui.messages.size(), 1u);
        EXPECT_EQ(context.ui.messages[0].kind, MessageKind::Warning);
        // The expected text is built from the component and the cause, with "~/" turned into the
        // database folder.
        EXPECT_EQ(context.ui.lastMessage(), QString("Table activation problem with : %1\n\nContact Vostrel.\n\n%2")
                                                .arg(c.component, QString(c.cause).replace("~/", databaseFolder())));
        EXPECT_FALSE(tables->tablesActive());
        EXPECT_EQ(folderListing(databaseFolder()), listing);
        EXPECT_EQ(readFile(path), before);
        // In the Missing case, activation must not leave a new file behind.
        EXPECT_EQ(QFileInfo::exists(path), c.state != FileState::Missing);

        tables->SetTablesActive(false);
        // QFile::remove does not delete a folder, so the Folder case removes its folder
        // recursively before restoring the file.
        if (c.state == FileState::Folder)
            QDir(path).removeRecursively();
        QFile::remove(path);
        // Each case restores the good file from the spare, so the next case differs from a working
        // database in only one file.
        QFile::copy(spare + c.file, path);
    }
    // With every file restored, activation succeeds again without any message.
    context.ui.clear();
    EXPECT_TRUE(tables->SetTablesActive(true));
    EXPECT_TRUE(context.ui.messages.empty());
}

TEST_F(DatabaseTablesTest, AFolderNamedLikeATableFileCountsAsMissing)
{
    tables->SetTablesActive(false);
    ASSERT_TRUE(QFile::remove(databaseFolder() + "parts.db"));
    // A folder carrying the name parts.db fails the presence check just like a missing file.
    ASSERT_TRUE(QDir().mkpath(databaseFolder() + "parts.db"));
    EXPECT_FALSE(tables->DatabaseFilesPresent(databaseFolder()));
    EXPECT_EQ(context.ui.messageTexts(),
              QStringList{"Cannot find database file : parts.db\n\nIn : " + databaseFolder()});
}

// A write-protected table file opens for reading: the user is told at once
// which file it is, its navigators offer only moving, and a change that is
// tried all the same is refused naming the file. (Root writes any file, so
// the test needs an ordinary user.)
TEST_F(DatabaseTablesTest, AReadOnlyTableFileIsNamedAtActivationAndRefusesChanges)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    // The row is added while the file is still writable, so there is data to read once it is
    // read-only.
    addRow(tables->Supplier, {{"Supplier_Name", "Acme"}});
    tables->SetTablesActive(false);
    const QString path = databaseFolder() + "supplier.db";
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    context.ui.clear();

    // Activation still succeeds; the read-only file produces a single message naming its full
    // path.
    EXPECT_TRUE(tables->SetTablesActive(true));
    EXPECT_EQ(context.ui.messageTexts(),
              QStringList{"This database file is read-only, changes to it cannot be saved:\n\n" + path});
    EXPECT_TRUE(tables->Supplier.isReadOnly());
    // Only the dataset for the protected file becomes read-only; the others stay writable.
    EXPECT_FALSE(tables->Parts.isReadOnly());
    EXPECT_EQ(tables->Supplier.text("Supplier_Name"), "Acme");
    tables->Supplier.edit();
    tables->Supplier.setValue("Supplier_Name", "Other");
    try {
        tables->Supplier.post();
        ADD_FAILURE() << "posted to a read-only file";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), "The database file " + path + " is read-only: the change cannot be saved.");
    }
    // After the refused post the record is still being edited, so the user's change is kept until
    // cancel() discards it.
    EXPECT_TRUE(tables->Supplier.isEditing());
    tables->Supplier.cancel();
    tables->SetTablesActive(false);
    // Write permission is given back to the owner so the file can be deleted when the test folder
    // is removed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DatabaseTablesTest, ComponentsBeforeAFailureStayOpenAndTheRestClosed)
{
    tables->SetTablesActive(false);
    QFile::remove(databaseFolder() + "contacts.db");
    // With contacts.db missing, activation stops at Contacts: the components checked as open below
    // were opened before it and stay open, and those after it stay closed.
    EXPECT_FALSE(tables->SetTablesActive(true));
    EXPECT_TRUE(tables->Company.isActive());
    EXPECT_TRUE(tables->Parts.isActive());
    EXPECT_TRUE(tables->QuoteInvoiceItems.isActive());
    EXPECT_FALSE(tables->Contacts.isActive());
    EXPECT_FALSE(tables->Services.isActive());
    EXPECT_FALSE(tables->POItemsList.isActive());
    // Deactivating after a partial activation still closes every component and the store itself.
    EXPECT_TRUE(tables->SetTablesActive(false));
    EXPECT_FALSE(tables->Company.isActive());
    EXPECT_FALSE(tables->store().isOpen());
}

TEST_F(DatabaseTablesTest, QuotationsAndInvoicesAreFilteredFromTheStart)
{
    addRow(tables->QuotesAndInvoices, {{"Quote_Not_Invoice", true}, {"Reference_Number", "Q1"}});
    addRow(tables->QuotesAndInvoices, {{"Quote_Not_Invoice", false}, {"Reference_Number", "I1"}});
    // A second TDatabaseTables on the same folder shows that QuotesAndInvoices is filtered as soon
    // as it is constructed, before activation.
    TDatabaseTables fresh(context.ui, {}, context.folder());
    EXPECT_TRUE(fresh.QuotesAndInvoices.isFiltered());
    // A filter set before activation is applied when the dataset opens.
    fresh.QuotesAndInvoices.setFilter("Quote_Not_Invoice = false");
    ASSERT_TRUE(fresh.SetTablesActive(true));
    EXPECT_EQ(fresh.QuotesAndInvoices.recordCount(), 1);
    EXPECT_EQ(fresh.QuotesAndInvoices.text("Reference_Number"), "I1");
    // Changing the filter on an open dataset fetches the rows again at once, so "Q1" becomes
    // current.
    fresh.QuotesAndInvoices.setFilter("Quote_Not_Invoice = true");
    EXPECT_EQ(fresh.QuotesAndInvoices.text("Reference_Number"), "Q1");
}

TEST_F(DatabaseTablesTest, ItemListsHaveTheirColumnsAndStartEmpty)
{
    EXPECT_EQ(tables->ServiceItemsList.fieldNames(),
              (QStringList{"Part_Number", "Quantity", "Price", "Stock_Quantity", "Service_Index", "Part_Index",
                           "Service_Item_Index"}));
    EXPECT_EQ(tables->QuoteItemsList.fieldNames(),
              (QStringList{"Part_Number", "Quantity", "Discount_Percentage", "Price_Per_Unit", "Stock_Quantity",
                           "Quote_Invoice_Index", "Item_Index", "Part_Index"}));
    EXPECT_EQ(tables->POItemsList.fieldNames(),
              (QStringList{"Quantity", "Part_Number", "Price", "PO_Index", "PO_Item_Index", "Part_Index"}));
    EXPECT_EQ(tables->PartList.fieldNames(),
              (QStringList{"Part_Number", "Description", "Price_Per_Unit", "Stock_Quantity", "Part_Index",
                           "Supplier_Index"}));
    // Each list starts with a filter on -1, which no automatic key takes, so the list is open and
    // has no rows until FilterItemList sets the parent.
    EXPECT_EQ(tables->ServiceItemsList.filter(), "Service_Item_Index=-1");
    EXPECT_EQ(tables->QuoteItemsList.filter(), "Quote_Invoice_Index=-1");
    EXPECT_EQ(tables->POItemsList.filter(), "PO_Index=-1");
    for (Query* list : {&tables->ServiceItemsList, &tables->QuoteItemsList, &tables->POItemsList}) {
        EXPECT_TRUE(list->isActive());
        EXPECT_TRUE(list->isFiltered());
        EXPECT_EQ(list->recordCount(), 0);
        EXPECT_TRUE(list->isReadOnly());
    }
    // Field types come from the schema: Item_Index is the list's own key and Part_Index a link to
    // another table.
    EXPECT_EQ(tables->POItemsList.fieldType("Price"), FieldType::Number);
    EXPECT_EQ(tables->QuoteItemsList.fieldType("Item_Index"), FieldType::Index);
    EXPECT_EQ(tables->QuoteItemsList.fieldType("Part_Index"), FieldType::Link);
}

TEST_F(DatabaseTablesTest, FilterItemListShowsTheParentsItemsAsTheyAreNow)
{
    const int part = addPart(*tables, {.number = "P1", .supplier = 1, .stock = 3});
    const int order = addPurchaseOrder(*tables, {.number = "PO1"});
    addPOItem(*tables, {.order = order, .part = part, .quantity = 4, .price = 2.5});
    // This item belongs to the next order, so it must not show up in the list for order.
    addPOItem(*tables, {.order = order + 1, .part = part, .quantity = 9});

    Query& list = tables->POItemsList;
    // FilterItemList sets the filter to "PO_Index=<order>" and fetches again, giving one row here.
    tables->FilterItemList(list, order);
    EXPECT_EQ(list.filter(), QString("PO_Index=%1").arg(order));
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.intValue("Quantity"), 4);
    EXPECT_EQ(list.value("Part_Number").toString(), "P1");
    EXPECT_DOUBLE_EQ(list.value("Price").toDouble(), 2.5);

    // The item added after the first filter appears only because FilterItemList is called again.
    addPOItem(*tables, {.order = order, .part = part, .quantity = 5});
    tables->FilterItemList(list, order);
    EXPECT_EQ(list.recordCount(), 2);
    // Filtering on -1 empties the list once more.
    tables->FilterItemList(list, -1);
    EXPECT_EQ(list.recordCount(), 0);
}

TEST_F(DatabaseTablesTest, ReportSqlRunsOnStoredData)
{
    const int supplier = addSupplier(*tables, {.name = "Parts Ltd"});
    addPart(*tables, {.number = "P1", .supplier = supplier, .stock = 3});
    addPart(*tables, {.number = "P2", .supplier = supplier, .stock = 0});
    const int company = addCompany(*tables, {.name = "Acme", .postCode = "AB1 2CD"});
    addService(*tables, {.company = company, .reference = "S1"});
    // A fixed date makes the :DATE_NOW case match the quote dated on it and not the invoice dated
    // the day before.
    const QDate today(2026, 3, 14);
    addQuoteOrInvoice(*tables, {.quote = true, .reference = "Q1", .updateDate = today, .carriage = 4.5});
    addQuoteOrInvoice(*tables, {.quote = false, .reference = "I1", .updateDate = today.addDays(-1)});

    struct Case {
        const char* sql;
        int rows;
        QString firstColumn;
        QVariant firstValue;
    };
    // The cases show that the store accepts table names in any case, the keyword False, joins,
    // aliases and a trailing semicolon; the first part added to the empty table gets key 1.
    const Case cases[] = {
        {"SELECT * FROM parts", 2, "Part_Index", 1},
        {"SELECT Reference_Number FROM QuotesAndInvoices WHERE Quote_Not_Invoice = true", 1, "Reference_Number", "Q1"},
        {"SELECT Reference_Number FROM QuotesAndInvoices WHERE Quote_Not_Invoice = False", 1, "Reference_Number", "I1"},
        {"SELECT c.Company_Name AS Customer, s.Reference_Number FROM company c, services s "
         "WHERE c.Company_Index = s.Company_Index", 1, "Customer", "Acme"},
        {"SELECT Part_Number AS Part, Supplier_Name FROM Parts, Supplier "
         "WHERE Parts.Supplier_Index = Supplier.Supplier_Index AND Stock_Quantity > 0", 1, "Part", "P1"},
        {"SELECT Reference_Number FROM QuotesAndInvoices WHERE Update_Date = :DATE_NOW", 1, "Reference_Number", "Q1"},
        {"SELECT sum(Carriage_Price) AS Total FROM QuotesAndInvoices;", 1, "Total", 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Query report(tables->store(), "Report", c.sql);
        // The date is bound only when the query declares exactly the DATE_NOW parameter.
        if (report.paramNames() == QStringList{"DATE_NOW"})
            report.setParam("DATE_NOW", today);
        report.open();
        EXPECT_EQ(report.recordCount(), c.rows);
        EXPECT_EQ(report.fieldNames().value(0), c.firstColumn);
        EXPECT_EQ(report.value(c.firstColumn), c.firstValue);
    }

    // With SELECT *, each column keeps the type its field has in the schema, and a stored date
    // reads back as a QDate.
    Query typed(tables->store(), "Report", "SELECT * FROM QuotesAndInvoices");
    typed.open();
    EXPECT_EQ(typed.fieldType("Update_Date"), FieldType::Date);
    EXPECT_EQ(typed.value("Update_Date"), QVariant(today));
    EXPECT_EQ(typed.fieldType("Quote_Not_Invoice"), FieldType::Boolean);
    EXPECT_EQ(typed.fieldType("Carriage_Price"), FieldType::Money);
    EXPECT_EQ(typed.fieldType("Labour_Rate"), FieldType::Number);
    EXPECT_EQ(typed.fieldType("Quote_Invoice_Index"), FieldType::Index);
}

TEST_F(DatabaseTablesTest, RefusedSqlRaisesTheStoreErrorWithSqlitesMessage)
{
    Query report(tables->store(), "Report", "SELECT * FROM no_such_table");
    try {
        report.open();
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        // The message is SQLite's own text, and the error keeps the SQL that failed.
        EXPECT_EQ(error.message(), "no such table: no_such_table");
        EXPECT_EQ(error.sql(), "SELECT * FROM no_such_table");
    }
    EXPECT_FALSE(report.isActive());
    addPart(*tables, {.number = "KEEP", .supplier = 1, .stock = 1});
    for (const char* notAQuery : {"SELECT 1; DELETE FROM parts", "DELETE FROM parts", "UPDATE parts SET Stock_Quantity = 0",
                                  "ATTACH DATABASE 'extra.db' AS extra", "PRAGMA parts.journal_mode=WAL",
                                  "DROP TABLE parts"}) {
        SCOPED_TRACE(notAQuery);
        Query query(tables->store(), "Report", notAQuery);
        EXPECT_THROW(query.open(), StoreError);
    }
    // The part is unchanged after these attempts, so none of the refused statements did anything
    // first.
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM parts WHERE Stock_Quantity = 1"), 1);
    // The refused ATTACH created no file in either folder.
    EXPECT_FALSE(QFile::exists(databaseFolder() + "extra.db"));
    EXPECT_FALSE(QFile::exists(context.folder() + "extra.db"));
    // A leading comment and leading blanks still count as a query.
    Query commented(tables->store(), "Report", "-- stock\n  SELECT Part_Number FROM parts");
    commented.open();
    EXPECT_EQ(commented.recordCount(), 1);

    Query params(tables->store(), "Report", "SELECT :SUPPLIER_NAME, :date_now, :SUPPLIER_NAME");
    // Each parameter name is listed once, in order of first use, with its case kept.
    EXPECT_EQ(params.paramNames(), (QStringList{"SUPPLIER_NAME", "date_now"}));
}

} // namespace kelvane::test

namespace kelvane::test {

TEST(DatabaseTablesFolder, AFolderNameWithBlanksAndUriCharactersOpens)
{
    TestContext context;
    // The name holds a blank, "#", "?", "%" and a non-ASCII letter, characters that SQLite URI
    // filenames treat specially, so the folder must be opened as a plain path.
    const QString folder = context.path("My Data #1?x=%20 é/");
    createDatabase(folder);
    TDatabaseTables tables(context.ui, {folder}, context.folder());
    EXPECT_EQ(tables.DatabaseFolder(), folder);
    ASSERT_TRUE(tables.SetTablesActive(true)) << context.ui.lastMessage().toStdString();
    tables.Supplier.append();
    tables.Supplier.setValue("Supplier_Name", "Kept");
    tables.Supplier.post();
    tables.SetTablesActive(false);
    // After posting and deactivating, the folder holds exactly the ten table files and no leftover
    // files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 10);
}

} // namespace kelvane::test
