/*
 * Builds a printable sheet from the current rows of the data module's tables and hands it to the
 * service printing. ServiceSheetOf copies the service row's fields and looks up its company. It
 * also collects the item rows, naming each part through a separate query keyed by Part_Index.
 * PrintDisplayedService wraps that read, so that a store error gives a warning and false instead
 * of a print.
 */
#include "documents/ServicePrinting.h"

#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "platform/Ui.h"
#include "printing/DocumentPages.h"

#include <QHash>

namespace kelvane {

namespace {

// The description of every part used by the service, by Part_Index. Read
// through a query of its own, so that no window's current part moves.
QHash<int, QString> partDescriptions(TDatabaseTables& tables, const QVariant& service)
{
    // The subquery keeps only the parts that the service's items use, so the map holds one entry
    // for each distinct part, however many item rows name it.
    Query parts(tables.store(), QStringLiteral("ServiceSheetParts"),
                QStringLiteral("SELECT %1.%2, %1.%3 FROM %1 WHERE %1.%2 IN (SELECT %4.%2 FROM %4 WHERE %4.%5 = :SERVICE)")
                    .arg(tableNames::Parts, fields::Part_Index, fields::Description, tableNames::serviceitems,
                         fields::Service_Index));
    parts.setParam(QStringLiteral("SERVICE"), service);
    parts.open();
    QHash<int, QString> descriptions;
    // Rows are numbered from 1, so an empty result makes no pass.
    for (int row = 1; row <= parts.recordCount(); ++row)
        descriptions.insert(parts.valueAt(row, fields::Part_Index).toInt(), parts.textAt(row, fields::Description));
    return descriptions;
}

} // namespace

ServiceSheet ServiceSheetOf(TDatabaseTables& tables)
{
    const Table& service = tables.Services;
    ServiceSheet sheet;
    sheet.contact = service.text(fields::Contact_Name);
    sheet.phoneNumber = service.text(fields::Contact_Telephone);
    sheet.reference = service.text(fields::Reference_Number);
    sheet.orderNumber = service.text(fields::Order_Number);
    sheet.machines = service.text(fields::Service_Machines);
    sheet.serialNumbers = service.text(fields::Service_Serial_Numbers);
    sheet.idealDate = service.text(fields::Ideal_Service_Date);
    sheet.agreedDate = service.text(fields::Agreed_Visit_Date);
    sheet.nextServiceDate = service.text(fields::Next_Service_Date);
    sheet.instructions = MemoLines(service.text(fields::Service_Instructions));
    sheet.labourRate = service.text(fields::Labour_Rate);
    sheet.labourQuantity = service.text(fields::Labour_Quantity);

    // The company the service names, as its controls show it once the
    // company table has followed the service.
    const QVariant company = service.value(fields::Company_Index);
    Table& companies = tables.Company;
    // locate moves the company table's current row. A null Company_Index, a closed table or no
    // match leaves the four customer fields empty.
    if (!company.isNull() && companies.isActive() && companies.locate(fields::Company_Index, company)) {
        sheet.customer = companies.text(fields::Company_Name);
        sheet.visitAddress = MemoLines(companies.text(fields::Company_Address));
        sheet.postCode = companies.text(fields::Company_Post_Code);
        sheet.invoiceAddress = MemoLines(companies.text(fields::Invoice_Address));
    }

    // ServiceItemsList is read as it stands, and every row becomes an item.
    const Query& items = tables.ServiceItemsList;
    const QHash<int, QString> descriptions = partDescriptions(tables, service.value(fields::Service_Index));
    for (int row = 1; row <= items.recordCount(); ++row) {
        ServiceSheetItem item;
        item.partNumber = items.textAt(row, fields::Part_Number);
        // A Part_Index with no entry in the map gives an empty description, which is
        // QHash::value's default.
        item.description = descriptions.value(items.valueAt(row, fields::Part_Index).toInt());
        item.quantity = items.valueAt(row, fields::Quantity).toInt();
        item.price = items.valueAt(row, fields::Price).toDouble();
        sheet.items.push_back(item);
    }
    return sheet;
}

bool PrintDisplayedService(Context& context, TDatabaseTables& tables, const QString& templateFile, bool automatic)
{
    ServiceSheet sheet;
    // A StoreError from the services, company or parts reads ends here with its message shown. No
    // part of the sheet is printed.
    try {
        sheet = ServiceSheetOf(tables);
    } catch (const StoreError& error) {
        context.ui.warning(error.message());
        return false;
    }
    return PrintServiceSheet(context, templateFile, sheet, automatic);
}

} // namespace kelvane
