#include "data/Schema.h"

#include "data/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace kelvane {

namespace {

using T = FieldType;

std::vector<TableDef> buildTables()
{
    std::vector<TableDef> tables;
    tables.push_back({
        QStringLiteral("company"), QStringLiteral("company.db"),
        {{"Company_Index", T::Index}, {"Company_Name", T::Text}, {"Company_Address", T::Memo},
         {"Company_Post_Code", T::Text}, {"Invoice_Address", T::Memo}},
        // Company name, then post code, without regard to case; the index last
        // so that equal names keep a fixed order.
        QStringLiteral("Company_Name COLLATE NOCASE, Company_Post_Code COLLATE NOCASE, Company_Index"),
        {{QStringLiteral("contacts"), QStringLiteral("Company_Index")}},
        {QStringLiteral("CREATE INDEX company_order ON company "
                        "(Company_Name COLLATE NOCASE, Company_Post_Code COLLATE NOCASE, Company_Index)")},
    });
    tables.push_back({
        QStringLiteral("contacts"), QStringLiteral("contacts.db"),
        {{"Contact_Index", T::Index}, {"Company_Index", T::Link}, {"Contact_Name", T::Text},
         {"Contact_Telephone", T::Text}, {"Contact_FAX", T::Text}, {"Contact_EMail", T::Text},
         {"Contact_Mobile", T::Text}, {"Contact_Position", T::Text}},
        {},
        {},
        {QStringLiteral("CREATE INDEX contacts_company ON contacts (Company_Index)")},
    });
    tables.push_back({
        QStringLiteral("Parts"), QStringLiteral("parts.db"),
        {{"Part_Index", T::Index}, {"Part_Number", T::Text}, {"Description", T::Text},
         {"Price_Per_Unit", T::Number}, {"Stock_Quantity", T::Integer}, {"Stock_Reorder_Level", T::Integer},
         {"Stock_Reorder_Quantity", T::Integer}, {"Unit_Size", T::Text}, {"Supplier_Index", T::Link}},
        {},
        {},
        {QStringLiteral("CREATE INDEX parts_number_supplier ON Parts (Part_Number, Supplier_Index)"),
         QStringLiteral("CREATE INDEX parts_supplier ON Parts (Supplier_Index)")},
    });
    tables.push_back({
        QStringLiteral("purchase_orders"), QStringLiteral("purchase_orders.db"),
        {{"PO_Index", T::Index}, {"PO_Number", T::Text}, {"PO_Date", T::Date}, {"PO_Date_Required", T::Date},
         {"PO_Supplier_Index", T::Link}, {"PO_Destination", T::Memo}},
        {},
        {{QStringLiteral("po_items"), QStringLiteral("PO_Index")}},
        {QStringLiteral("CREATE INDEX purchase_orders_supplier ON purchase_orders (PO_Supplier_Index)")},
    });
    tables.push_back({
        QStringLiteral("po_items"), QStringLiteral("po_items.db"),
        {{"PO_Item_Index", T::Index}, {"PO_Index", T::Link}, {"Part_Index", T::Link},
         {"PO_Quantity", T::Integer}, {"PO_Price", T::Number}},
        {},
        {},
        {QStringLiteral("CREATE INDEX po_items_order ON po_items (PO_Index)"),
         QStringLiteral("CREATE INDEX po_items_part ON po_items (Part_Index)")},
    });
    tables.push_back({
        QStringLiteral("serviceitems"), QStringLiteral("serviceitems.db"),
        {{"Service_Item_Index", T::Index}, {"Service_Index", T::Link}, {"Part_Index", T::Link},
         {"Quantity", T::Integer}, {"Price", T::Number}},
        {},
        {},
        {QStringLiteral("CREATE INDEX serviceitems_service ON serviceitems (Service_Index)"),
         QStringLiteral("CREATE INDEX serviceitems_part ON serviceitems (Part_Index)")},
    });
    tables.push_back({
        QStringLiteral("services"), QStringLiteral("services.db"),
        {{"Service_Index", T::Index}, {"Company_Index", T::Link}, {"Contact_Name", T::Text},
         {"Contact_Telephone", T::Text}, {"Reference_Number", T::Text}, {"Order_Number", T::Text},
         {"Service_Machines", T::Text}, {"Service_Serial_Numbers", T::Text}, {"Ideal_Service_Date", T::Date},
         {"Agreed_Visit_Date", T::Date}, {"Next_Service_Date", T::Date}, {"Service_Instructions", T::Memo},
         {"Labour_Rate", T::Number}, {"Labour_Quantity", T::Number}},
        {},
        {{QStringLiteral("serviceitems"), QStringLiteral("Service_Index")}},
        {QStringLiteral("CREATE INDEX services_company ON services (Company_Index)")},
    });
    tables.push_back({
        QStringLiteral("supplier"), QStringLiteral("supplier.db"),
        {{"Supplier_Index", T::Index}, {"Supplier_Name", T::Text}, {"Supplier_Address", T::Memo},
         {"Supplier_PostCode", T::Text}, {"Supplier_Telephone", T::Text}, {"Supplier_Fax", T::Text}},
        {},
        {},
        {},
    });
    tables.push_back({
        QStringLiteral("QuotesAndInvoices"), QStringLiteral("QuotesAndInvoices.db"),
        {{"Quote_Invoice_Index", T::Index}, {"Quote_Not_Invoice", T::Boolean}, {"Company_Index", T::Link},
         {"Reference_Number", T::Text}, {"Update_Date", T::Date}, {"Print_Date", T::Date},
         {"Carriage_Price", T::Money}, {"On_Hire_Invoice", T::Boolean}, {"Labour_Rate", T::Number},
         {"Labour_Quantity", T::Number}},
        {},
        {{QStringLiteral("QuoteInvoiceItems"), QStringLiteral("Quote_Invoice_Index")}},
        {QStringLiteral("CREATE INDEX quotes_company ON QuotesAndInvoices (Company_Index)")},
    });
    tables.push_back({
        QStringLiteral("QuoteInvoiceItems"), QStringLiteral("QuoteInvoiceItems.db"),
        {{"Item_Index", T::Index}, {"Quote_Invoice_Index", T::Link}, {"Part_Index", T::Link},
         {"Quantity", T::Integer}, {"Price_Per_Unit", T::Number}, {"Discount_Percentage", T::Number}},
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
    for (const auto& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const std::vector<TableDef>& schemaTables()
{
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
    case FieldType::Index:
    case FieldType::Link:
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Number:
        return QStringLiteral("DOUBLE");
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
    return QStringLiteral("TEXT");
}

std::optional<FieldType> fieldTypeFromDeclared(const QString& declared)
{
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
    QString dir = QDir::cleanPath(QDir::current().absoluteFilePath(folder)) + QLatin1Char('/');
    for (const auto& table : schemaTables())
        if (QFileInfo::exists(dir + table.fileName))
            throw StoreError(SQLITE_CANTOPEN, QStringLiteral("The folder %1 already holds the database file %2.")
                                                  .arg(QDir::toNativeSeparators(dir), table.fileName));
    if (!QDir().mkpath(dir))
        throw StoreError(SQLITE_CANTOPEN, QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(dir)));

    QStringList made;
    try {
        for (const auto& table : schemaTables()) {
            const QString path = dir + table.fileName;
            Connection connection = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            made << path;
            execute(connection.get(), QStringLiteral("PRAGMA journal_mode=DELETE"));
            execute(connection.get(), QStringLiteral("BEGIN"));
            execute(connection.get(), createTableSql(table));
            for (const auto& index : table.indexes)
                execute(connection.get(), index);
            execute(connection.get(), QStringLiteral("COMMIT"));
        }
    } catch (...) {
        for (const auto& path : made)
            QFile::remove(path);
        throw;
    }
}

} // namespace kelvane
