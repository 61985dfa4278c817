/*
 * Holds the data model: ten tables, built on the first call to schemaTables and kept for the
 * program's life. Each has its fields and types, its file name, its indexes and the referrers that
 * block deleting a row. Lookups of table and field names ignore case. declaredType and
 * fieldTypeFromDeclared map field types to SQL column types and back. createDatabase writes a new
 * set of files, one per table, each holding its table and indexes.
 */
#include "data/Schema.h"

#include "data/FieldNames.h"
#include "data/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace kelvane {

namespace {

using T = FieldType;

// Each table is written as positional braces, with empty braces for parts it lacks. The order of
// the tables is the order schemaTables and createDatabase go through them.
std::vector<TableDef> buildTables()
{
    std::vector<TableDef> tables;
    tables.push_back({
        tableNames::company, QStringLiteral("company.db"),
        {{fields::Company_Index, T::Index}, {fields::Company_Name, T::Text}, {fields::Company_Address, T::Memo},
         {fields::Company_Post_Code, T::Text}, {fields::Invoice_Address, T::Memo}},
        // Company name, then post code, without regard to case; the index last
        // so that equal names keep a fixed order.
        QStringLiteral("Company_Name COLLATE NOCASE, Company_Post_Code COLLATE NOCASE, Company_Index"),
        {{tableNames::contacts, fields::Company_Index}},
        {QStringLiteral("CREATE INDEX company_order ON company "
                        "(Company_Name COLLATE NOCASE, Company_Post_Code COLLATE NOCASE, Company_Index)")},
        {{tableNames::services, fields::Company_Index,
          QStringLiteral("There are service entries referencing this company.")},
         {tableNames::QuotesAndInvoices, fields::Company_Index,
          QStringLiteral("There are quotes or invoice entries referencing this company.")}},
    });
    tables.push_back({
        tableNames::contacts, QStringLiteral("contacts.db"),
        {{fields::Contact_Index, T::Index}, {fields::Company_Index, T::Link}, {fields::Contact_Name, T::Text},
         {fields::Contact_Telephone, T::Text}, {fields::Contact_FAX, T::Text}, {fields::Contact_EMail, T::Text},
         {fields::Contact_Mobile, T::Text}, {fields::Contact_Position, T::Text}},
        {},
        {},
        {QStringLiteral("CREATE INDEX contacts_company ON contacts (Company_Index)")},
    });
    // A field's third value is its maximum length, checked by the row rules: Part_Number may have
    // up to 16 characters and Description 64. The (Part_Number, Supplier_Index) index serves the
    // rule's look-up of a part number per supplier.
    tables.push_back({
        tableNames::Parts, QStringLiteral("parts.db"),
        {{fields::Part_Index, T::Index}, {fields::Part_Number, T::Text, 16}, {fields::Description, T::Text, 64},
         {fields::Price_Per_Unit, T::Number}, {fields::Stock_Quantity, T::Integer}, {fields::Stock_Reorder_Level, T::Integer},
         {fields::Stock_Reorder_Quantity, T::Integer}, {fields::Unit_Size, T::Text}, {fields::Supplier_Index, T::Link}},
        {},
        {},
        {QStringLiteral("CREATE INDEX parts_number_supplier ON Parts (Part_Number, Supplier_Index)"),
         QStringLiteral("CREATE INDEX parts_supplier ON Parts (Supplier_Index)")},
        {{tableNames::po_items, fields::Part_Index,
          QStringLiteral("There are purchase order entries referencing this part.")},
         {tableNames::QuoteInvoiceItems, fields::Part_Index,
          QStringLiteral("There are quotes or invoices referencing this part.")}},
    });
    tables.push_back({
        tableNames::purchase_orders, QStringLiteral("purchase_orders.db"),
        {{fields::PO_Index, T::Index}, {fields::PO_Number, T::Text}, {fields::PO_Date, T::Date}, {fields::PO_Date_Required, T::Date},
         {fields::PO_Supplier_Index, T::Link}, {fields::PO_Destination, T::Memo}},
        {},
        {{tableNames::po_items, fields::PO_Index}},
        {QStringLiteral("CREATE INDEX purchase_orders_supplier ON purchase_orders (PO_Supplier_Index)")},
    });
    tables.push_back({
        tableNames::po_items, QStringLiteral("po_items.db"),
        {{fields::PO_Item_Index, T::Index}, {fields::PO_Index, T::Link}, {fields::Part_Index, T::Link},
         {fields::PO_Quantity, T::Integer}, {fields::PO_Price, T::Number}},
        {},
        {},
        {QStringLiteral("CREATE INDEX po_items_order ON po_items (PO_Index)"),
         QStringLiteral("CREATE INDEX po_items_part ON po_items (Part_Index)")},
    });
    tables.push_back({
        tableNames::serviceitems, QStringLiteral("serviceitems.db"),
        {{fields::Service_Item_Index, T::Index}, {fields::Service_Index, T::Link}, {fields::Part_Index, T::Link},
         {fields::Quantity, T::Integer}, {fields::Price, T::Number}},
        {},
        {},
        {QStringLiteral("CREATE INDEX serviceitems_service ON serviceitems (Service_Index)"),
         QStringLiteral("CREATE INDEX serviceitems_part ON serviceitems (Part_Index)")},
    });
    tables.push_back({
        tableNames::services, QStringLiteral("services.db"),
        {{fields::Service_Index, T::Index}, {fields::Company_Index, T::Link}, {fields::Contact_Name, T::Text},
         {fields::Contact_Telephone, T::Text}, {fields::Reference_Number, T::Text}, {fields::Order_Number, T::Text},
         {fields::Service_Machines, T::Text}, {fields::Service_Serial_Numbers, T::Text}, {fields::Ideal_Service_Date, T::Date},
         {fields::Agreed_Visit_Date, T::Date}, {fields::Next_Service_Date, T::Date}, {fields::Service_Instructions, T::Memo},
         {fields::Labour_Rate, T::Number}, {fields::Labour_Quantity, T::Number}},
        {},
        {{tableNames::serviceitems, fields::Service_Index}},
        {QStringLiteral("CREATE INDEX services_company ON services (Company_Index)")},
    });
    // Supplier_PostCode is limited to 8 characters. There is no index besides the primary key.
    tables.push_back({
        tableNames::supplier, QStringLiteral("supplier.db"),
        {{fields::Supplier_Index, T::Index}, {fields::Supplier_Name, T::Text, 64}, {fields::Supplier_Address, T::Memo},
         {fields::Supplier_PostCode, T::Text, 8}, {fields::Supplier_Telephone, T::Text}, {fields::Supplier_Fax, T::Text}},
        {},
        {},
        {},
        {{tableNames::purchase_orders, fields::PO_Supplier_Index,
          QStringLiteral("There are purchase order entries referencing this supplier.")},
         {tableNames::Parts, fields::Supplier_Index,
          QStringLiteral("There are part entries referencing this supplier.")}},
    });
    // The two Boolean fields get DEFAULT 0 in CREATE TABLE. Carriage_Price is Money, which is
    // rounded to four decimals when read.
    tables.push_back({
        tableNames::QuotesAndInvoices, QStringLiteral("QuotesAndInvoices.db"),
        {{fields::Quote_Invoice_Index, T::Index}, {fields::Quote_Not_Invoice, T::Boolean}, {fields::Company_Index, T::Link},
         {fields::Reference_Number, T::Text}, {fields::Update_Date, T::Date}, {fields::Print_Date, T::Date},
         {fields::Carriage_Price, T::Money}, {fields::On_Hire_Invoice, T::Boolean}, {fields::Labour_Rate, T::Number},
         {fields::Labour_Quantity, T::Number}},
        {},
        {{tableNames::QuoteInvoiceItems, fields::Quote_Invoice_Index}},
        {QStringLiteral("CREATE INDEX quotes_company ON QuotesAndInvoices (Company_Index)")},
    });
    tables.push_back({
        tableNames::QuoteInvoiceItems, QStringLiteral("QuoteInvoiceItems.db"),
        {{fields::Item_Index, T::Index}, {fields::Quote_Invoice_Index, T::Link}, {fields::Part_Index, T::Link},
         {fields::Quantity, T::Integer}, {fields::Price_Per_Unit, T::Number}, {fields::Discount_Percentage, T::Number}},
        {},
        {},
        {QStringLiteral("CREATE INDEX quote_items_document ON QuoteInvoiceItems (Quote_Invoice_Index)"),
         QStringLiteral("CREATE INDEX quote_items_part ON QuoteInvoiceItems (Part_Index)")},
    });
    return tables;
}

} // namespace

const FieldDef* TableDef::field(const QString& name) const
{
    // A linear, case-insensitive search; the first match wins, and nullptr means the name is
    // unknown.
    for (const auto& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const std::vector<TableDef>& schemaTables()
{
    // A function-local static is initialised exactly once, even across threads. The pointers that
    // findTableDef and TableDef::field return therefore stay valid for the program's life.
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const TableDef* findTableDef(const QString& name)
{
    for (const auto& table : schemaTables())
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

QString declaredType(FieldType type)
{
    switch (type) {
    // Index, Link and Integer all become INTEGER, so a declared type read back cannot tell them
    // apart. Query's column typing asks the model first for that reason.
    case FieldType::Index:
    case FieldType::Link:
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Number:
        return QStringLiteral("DOUBLE");
    // Under SQLite's affinity rules, MONEY, BOOLEAN and DATE get numeric affinity.
    case FieldType::Money:
        return QStringLiteral("MONEY");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::Text:
        return QStringLiteral("TEXT");
    case FieldType::Memo:
        // "TEXT" gives the column text affinity, so a memo that looks like a
        // number ("0012", "1.50") is kept exactly as typed.
        return QStringLiteral("MEMO TEXT");
    }
    // Reached only for a value outside the enum.
    return QStringLiteral("TEXT");
}

std::optional<FieldType> fieldTypeFromDeclared(const QString& declared)
{
    // Takes the first word before a space or '(' and upper-cases it: 'varchar(64)' gives VARCHAR
    // and so Text, 'MEMO TEXT' gives Memo, and 'DOUBLE PRECISION' gives Number. INTEGER gives
    // Integer, never Index or Link. An unknown word such as BLOB gives nullopt.
    const QString word = declared.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0).toUpper();
    if (word == QLatin1String("INTEGER") || word == QLatin1String("INT") || word == QLatin1String("SMALLINT")
        || word == QLatin1String("BIGINT"))
        return FieldType::Integer;
    if (word == QLatin1String("DOUBLE") || word == QLatin1String("REAL") || word == QLatin1String("FLOAT")
        || word == QLatin1String("NUMERIC"))
        return FieldType::Number;
    if (word == QLatin1String("MONEY"))
        return FieldType::Money;
    if (word == QLatin1String("BOOLEAN"))
        return FieldType::Boolean;
    if (word == QLatin1String("DATE"))
        return FieldType::Date;
    if (word == QLatin1String("TEXT") || word == QLatin1String("VARCHAR") || word == QLatin1String("CHAR"))
        return FieldType::Text;
    if (word == QLatin1String("MEMO"))
        return FieldType::Memo;
    return std::nullopt;
}

QString createTableSql(const TableDef& table)
{
    QStringList columns;
    for (const auto& field : table.fields) {
        QString column = quoteIdentifier(field.name) + QLatin1Char(' ') + declaredType(field.type);
        // INTEGER PRIMARY KEY makes the column SQLite's rowid, and AUTOINCREMENT keeps the keys of
        // deleted rows from being used again.
        if (field.type == FieldType::Index)
            column += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        else if (field.type == FieldType::Boolean)
            column += QStringLiteral(" DEFAULT 0");
        columns << column;
    }
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(table.name) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QLatin1Char(')');
}

void createDatabase(const QString& folder)
{
    // A relative folder is resolved against the current directory.
    QString dir = QDir::cleanPath(QDir::current().absoluteFilePath(folder)) + QLatin1Char('/');
    // Every file name is checked before anything is created, so an existing database is never
    // partly overwritten.
    for (const auto& table : schemaTables())
        if (QFileInfo::exists(dir + table.fileName))
            throw StoreError(SQLITE_CANTOPEN, QStringLiteral("The folder %1 already holds the database file %2.")
                                                  .arg(QDir::toNativeSeparators(dir), table.fileName));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        throw StoreError(SQLITE_CANTOPEN, QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(dir)));

    QStringList made;
    try {
        for (const auto& table : schemaTables()) {
            const QString path = dir + table.fileName;
            Connection connection = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            // The path is recorded right after the file is opened, so a failure later in the same
            // table still removes that file.
            made << path;
            execute(connection.get(), QStringLiteral("PRAGMA journal_mode=DELETE"));
            // Each file's table and indexes are created in one transaction.
            execute(connection.get(), QStringLiteral("BEGIN"));
            execute(connection.get(), createTableSql(table));
            for (const auto& index : table.indexes)
                execute(connection.get(), index);
            execute(connection.get(), QStringLiteral("COMMIT"));
        }
    } catch (...) {
        // Removes every file this call created, including ones already committed, and rethrows, so
        // a failed call leaves no partial set of files.
        for (const auto& path : made)
            QFile::remove(path);
        throw;
    }
}

} // namespace kelvane
