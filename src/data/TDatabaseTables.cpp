/*
 * Builds the program's single data module. It reads the database folder and the development switch
 * from the command line, and creates one shared Store. On that Store it builds every Table, the
 * item-list and part-list Queries, and the DataSources that point at them. SetTablesActive opens
 * or closes all datasets in one fixed order; after opening it warns about read-only files, and
 * after closing it also closes the Store. Data sources are found by the names registered in
 * namedDataSources. FilterItemList ties an item list to one parent document by rewriting its
 * filter.
 */
#include "data/TDatabaseTables.h"

#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace kelvane {

namespace {

// Joins each service item to its part, so the list carries the part number and current stock
// beside the item's quantity and price. Service_Index is the column FilterItemList filters on.
const QString ServiceItemsSql = QStringLiteral(
    "SELECT parts.Part_Number, serviceitems.Quantity, serviceitems.Price, parts.Stock_Quantity,\n"
    "       serviceitems.Service_Index, serviceitems.Part_Index, serviceitems.Service_Item_Index\n"
    "FROM serviceitems, parts\n"
    "WHERE serviceitems.Part_Index = parts.Part_Index\n"
    "ORDER BY serviceitems.Service_Item_Index");

// Same join for quotation and invoice lines, adding the discount. Quote_Invoice_Index is the link
// field FilterItemList uses.
const QString QuoteItemsSql = QStringLiteral(
    "SELECT Parts.Part_Number, QuoteInvoiceItems.Quantity, QuoteInvoiceItems.Discount_Percentage,\n"
    "       QuoteInvoiceItems.Price_Per_Unit, Parts.Stock_Quantity, QuoteInvoiceItems.Quote_Invoice_Index,\n"
    "       QuoteInvoiceItems.Item_Index, QuoteInvoiceItems.Part_Index\n"
    "FROM QuoteInvoiceItems, Parts\n"
    "WHERE QuoteInvoiceItems.Part_Index = Parts.Part_Index\n"
    "ORDER BY QuoteInvoiceItems.Item_Index");

// The aliases give the purchase-order lines the same Quantity and Price column names as the other
// item lists. PO_Index is the link field.
const QString POItemsSql = QStringLiteral(
    "SELECT PO_Items.PO_Quantity AS Quantity, Parts.Part_Number, PO_Items.PO_Price AS Price,\n"
    "       PO_Items.PO_Index, PO_Items.PO_Item_Index, PO_Items.Part_Index\n"
    "FROM PO_Items, Parts\n"
    "WHERE PO_Items.Part_Index = Parts.Part_Index\n"
    "ORDER BY PO_Items.PO_Item_Index");

// The whole parts table for picking a part, in Part_Index order.
const QString PartListSql = QStringLiteral(
    "SELECT Part_Number, Description, Price_Per_Unit, Stock_Quantity, Part_Index, Supplier_Index\n"
    "FROM Parts\n"
    "ORDER BY Part_Index");

// Appends '/' only when it is missing, so "db" and "db/" both give "db/".
QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Lower-cases before comparing, so "/D" and "/d" both count.
bool isDevelopmentSwitch(const QString& argument)
{
    return argument.toLower() == QLatin1String("/d");
}

// The switch may stand anywhere among the arguments.
bool developmentSwitch(const QStringList& arguments)
{
    for (const auto& argument : arguments)
        if (isDevelopmentSwitch(argument))
            return true;
    return false;
}

// An option ("--working-folder", "--version", ...) is never a folder name.
bool isOption(const QString& argument)
{
    return argument.startsWith(QLatin1String("--"));
}

// The last argument that is not the development switch nor an option names
// the folder; relative names are taken from the working folder. The case is
// kept (the file system tells case apart) and backslashes become slashes.
QString folderFromCommandLine(const QStringList& arguments, const QString& workingFolder)
{
    // Each qualifying argument overwrites the last one. For {"/d", "data", "--version", "other"}
    // the folder is "other".
    std::optional<QString> named;
    for (const auto& argument : arguments)
        if (!isDevelopmentSwitch(argument) && !isOption(argument))
            named = argument;
    // With no folder argument and working folder "/srv/app", the result is "/srv/app/database/".
    if (!named)
        return withSlash(workingFolder) + QStringLiteral("database/");
    QString folder = *named;
    // Backslashes become slashes before the relative test, so that QDir reads a path like
    // "data\live" correctly.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For "data\live" with working folder "/srv/app", this gives "/srv/app/data/live/". cleanPath
    // drops "." and ".." segments and any trailing slash, which is why withSlash comes after it.
    if (QDir::isRelativePath(folder))
        folder = QDir(workingFolder).absoluteFilePath(folder);
    return withSlash(QDir::cleanPath(folder));
}

} // namespace

// Members initialise in declaration order. The header puts databaseFolder_ before the Store built
// from it, the Store before every dataset holding it by reference, and the data sources, which
// point at datasets, last. A table name missing from the data model makes the Table constructor
// throw, and that throw escapes here.
TDatabaseTables::TDatabaseTables(Ui& ui, const QStringList& arguments, const QString& workingFolder,
                                 QObject* parent)
    : QObject(parent),
      ui_(ui),
      databaseFolder_(folderFromCommandLine(arguments, workingFolder)),
      developmentMode_(developmentSwitch(arguments)),
      store_(std::make_unique<Store>(databaseFolder_)),
      Company(*store_, QStringLiteral("Company"), QStringLiteral("company")),
      Contacts(*store_, QStringLiteral("Contacts"), QStringLiteral("contacts")),
      Supplier(*store_, QStringLiteral("Supplier"), QStringLiteral("supplier")),
      Parts(*store_, QStringLiteral("Parts"), QStringLiteral("Parts")),
      Services(*store_, QStringLiteral("Services"), QStringLiteral("services")),
      ServiceItems(*store_, QStringLiteral("ServiceItems"), QStringLiteral("serviceitems")),
      QuotesAndInvoices(*store_, QStringLiteral("QuotesAndInvoices"), QStringLiteral("QuotesAndInvoices")),
      QuoteInvoiceItems(*store_, QStringLiteral("QuoteInvoiceItems"), QStringLiteral("QuoteInvoiceItems")),
      PurchaseOrders(*store_, QStringLiteral("PurchaseOrders"), QStringLiteral("purchase_orders")),
      POItems(*store_, QStringLiteral("POItems"), QStringLiteral("po_items")),
      ServiceItemsList(*store_, QStringLiteral("ServiceItemsList"), ServiceItemsSql),
      QuoteItemsList(*store_, QStringLiteral("QuoteItemsList"), QuoteItemsSql),
      POItemsList(*store_, QStringLiteral("POItemsList"), POItemsSql),
      PartList(*store_, QStringLiteral("PartList"), PartListSql),
      CompanyDataSource(&Company),
      DataSourceContacts(&Contacts),
      DataSourceSupplier(&Supplier),
      PartsDataSource(&Parts),
      DataSourceServices(&Services),
      DataSourceServiceItems(&ServiceItems),
      QuotesAndInvoicesDataSet(&QuotesAndInvoices),
      QuoteInvoiceItemsDataSource(&QuoteInvoiceItems),
      dsPurchaseOrders(&PurchaseOrders),
      dsPOItems(&POItems),
      DataSourceServiceItemsList(&ServiceItemsList),
      DataSourceQuoteItemsList(&QuoteItemsList)
{
    // The Qt object names of the data sources are the same strings findDataSource matches, so both
    // lookups agree.
    setObjectName(QStringLiteral("DatabaseTables"));
    for (const auto& [source, sourceName] : namedDataSources())
        source->setObjectName(QString::fromLatin1(sourceName));
    DataSourceServiceItems.setAutoEdit(true);
    QuoteInvoiceItemsDataSource.setAutoEdit(true);

    // The item lists show nothing until a window gives them a parent.
    ServiceItemsList.setFilter(QStringLiteral("Service_Item_Index=-1"));
    ServiceItemsList.setFiltered(true);
    QuoteItemsList.setFilter(QStringLiteral("Quote_Invoice_Index=-1"));
    QuoteItemsList.setFiltered(true);
    POItemsList.setFilter(QStringLiteral("PO_Index=-1"));
    POItemsList.setFiltered(true);
    // Quotations and invoices are only ever shown one kind at a time: the
    // window sets the filter text, which applies at once.
    QuotesAndInvoices.setFiltered(true);
}

TDatabaseTables::~TDatabaseTables()
{
    // Close before the members go, so that no dataset outlives the connection.
    store_->close();
}

// Rebuilt on each call. POItemsList and PartList have no data source here, so findDataSource can
// never return one for them.
std::vector<std::pair<DataSource*, const char*>> TDatabaseTables::namedDataSources()
{
    return {
        {&CompanyDataSource, "CompanyDataSource"},
        {&DataSourceContacts, "DataSourceContacts"},
        {&DataSourceSupplier, "DataSourceSupplier"},
        {&PartsDataSource, "PartsDataSource"},
        {&DataSourceServices, "DataSourceServices"},
        {&DataSourceServiceItems, "DataSourceServiceItems"},
        {&QuotesAndInvoicesDataSet, "QuotesAndInvoicesDataSet"},
        {&QuoteInvoiceItemsDataSource, "QuoteInvoiceItemsDataSource"},
        {&dsPurchaseOrders, "dsPurchaseOrders"},
        {&dsPOItems, "dsPOItems"},
        {&DataSourceServiceItemsList, "DataSourceServiceItemsList"},
        {&DataSourceQuoteItemsList, "DataSourceQuoteItemsList"},
    };
}

// Linear, case-sensitive search. The first entry with a matching name wins.
DataSource* TDatabaseTables::findDataSource(const QString& name)
{
    for (const auto& [source, sourceName] : namedDataSources())
        if (name == QLatin1String(sourceName))
            return source;
    return nullptr;
}

// Built once on first use, from schemaTables in its order.
const QStringList& TDatabaseTables::DatabaseFiles()
{
    static const QStringList files = [] {
        QStringList names;
        for (const auto& table : schemaTables())
            names << table.fileName;
        return names;
    }();
    return files;
}

// Keeps checking after a miss, so the result covers every file. The allPresent flag limits the
// warning to the first missing file: with two files missing, the user sees one warning and the
// call returns false.
bool TDatabaseTables::DatabaseFilesPresent(const QString& folder)
{
    const QString dir = withSlash(folder);
    bool allPresent = true;
    for (const auto& name : DatabaseFiles()) {
        // A folder of that name is no table file.
        if (QFileInfo(dir + name).isFile())
            continue;
        if (allPresent)
            ui_.warning(paragraphs(QStringLiteral("Cannot find database file : ") + name, QStringLiteral("In : ") + dir));
        allPresent = false;
    }
    return allPresent;
}

// Closing uses this same order, not its reverse.
std::vector<Dataset*> TDatabaseTables::activationOrder()
{
    return {&Company,    &Parts,          &QuoteInvoiceItems, &Contacts,       &Services,
            &ServiceItems, &Supplier,     &ServiceItemsList,  &QuoteItemsList, &QuotesAndInvoices,
            &PurchaseOrders, &POItems,    &PartList,          &POItemsList};
}

// Stops at the first failure. Datasets earlier in the order keep the new state and later ones keep
// the old one, so tablesActive reports false after a failed opening.
bool TDatabaseTables::SetTablesActive(bool active)
{
    for (Dataset* dataset : activationOrder()) {
        try {
            dataset->setActive(active);
        } catch (const std::exception& error) {
            // The cause follows as a paragraph of its own: what is wrong with
            // which file is what lets the user or Vostrel put it right.
            const auto* storeError = dynamic_cast<const StoreError*>(&error);
            // A StoreError carries its own message. Any other exception's what() text is decoded
            // from the local 8-bit encoding.
            const QString cause = storeError ? storeError->message() : QString::fromLocal8Bit(error.what());
            ui_.warning(paragraphs(paragraphs(QStringLiteral("Table activation problem with : ") + dataset->name(),
                                              QStringLiteral("Contact Vostrel.")),
                                   cause));
            return false;
        }
    }
    // The read-only warning comes only once every dataset has opened.
    if (active) {
        warnAboutReadOnlyFiles();
    } else {
        // Closed tables are exactly their files: let go of the connection too.
        store_->close();
    }
    return true;
}

// Asks the Store about each schema table and lists full paths. One file gets the singular heading
// and several get the plural one.
void TDatabaseTables::warnAboutReadOnlyFiles()
{
    QStringList files;
    for (const auto& table : schemaTables())
        if (store_->isReadOnly(table.name))
            files << store_->folder() + table.fileName;
    if (files.isEmpty())
        return;
    const QString heading = files.size() == 1
                                ? QStringLiteral("This database file is read-only, changes to it cannot be saved:")
                                : QStringLiteral("These database files are read-only, changes to them cannot be saved:");
    ui_.warning(paragraphs(heading, files.join(QLatin1Char('\n'))));
}

bool TDatabaseTables::tablesActive() const
{
    // activationOrder is non-const, but only isActive is read here.
    auto* self = const_cast<TDatabaseTables*>(this);
    for (Dataset* dataset : self->activationOrder())
        if (!dataset->isActive())
            return false;
    return true;
}

// The list is identified by address, so only the three member item lists are accepted; any other
// Query throws a misuse error. Parent 42 on QuoteItemsList gives the filter
// "Quote_Invoice_Index=42".
void TDatabaseTables::FilterItemList(Query& itemList, int parentIndex)
{
    QString linkField;
    if (&itemList == &ServiceItemsList)
        linkField = QStringLiteral("Service_Index");
    else if (&itemList == &QuoteItemsList)
        linkField = QStringLiteral("Quote_Invoice_Index");
    else if (&itemList == &POItemsList)
        linkField = QStringLiteral("PO_Index");
    else
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1 is not an item list.").arg(itemList.name()));
    // Closing first lets the new filter take effect on reopening. While the Store is closed, the
    // list stays shut with its filter set, ready for SetTablesActive.
    itemList.close();
    itemList.setFilter(linkField + QLatin1Char('=') + QString::number(parentIndex));
    itemList.setFiltered(true);
    if (store_->isOpen()) {
        itemList.prepare();
        itemList.open();
    }
}

} // namespace kelvane
