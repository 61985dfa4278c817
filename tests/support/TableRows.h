#pragma once
// Rows put into a test database the way the windows put them: appended through
// the table and posted. One builder per table, its values named:
//
//     const int supplier = addSupplier(*tables, {.name = "Bolts Ltd"});
//     addPart(*tables, {.number = "GV-22", .supplier = supplier, .stock = 5});
//
// A value left out is not written: the field keeps what a new row has, empty
// (NULL) or, for a check box, unticked. Each builder returns the new row's index.
// The names follow the order of the table's fields, which is the order they
// are given in. For a field no builder names, addRow takes field names.
#include "data/TDatabaseTables.h"
#include "data/Table.h"
#include "support/QStringPrinting.h"

#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace kelvane::test {

// Appends a row with the values and posts it; returns its index.
inline int addRow(Table& table, const QVariantMap& values)
{
    table.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        table.setValue(it.key(), it.value());
    table.post();
    return table.intValue(table.definition().keyField());
}

struct CompanyRow {
    QVariant name;     // Company_Name
    QVariant address;  // Company_Address
    QVariant postCode; // Company_Post_Code
};

struct ContactRow {
    QVariant company;   // Company_Index
    QVariant name;      // Contact_Name
    QVariant telephone; // Contact_Telephone
    QVariant email;     // Contact_EMail
};

struct SupplierRow {
    QVariant name;     // Supplier_Name
    QVariant address;  // Supplier_Address
    QVariant postCode; // Supplier_PostCode
};

struct PartRow {
    QVariant number;      // Part_Number
    QVariant description; // Description
    QVariant price;       // Price_Per_Unit
    QVariant supplier;    // Supplier_Index
    QVariant stock;       // Stock_Quantity
};

struct ServiceRow {
    QVariant company;   // Company_Index
    QVariant reference; // Reference_Number
};

struct ServiceItemRow {
    QVariant service;  // Service_Index
    QVariant part;     // Part_Index
    QVariant quantity; // Quantity
    QVariant price;    // Price
};

struct QuoteOrInvoiceRow {
    QVariant quote;      // Quote_Not_Invoice: true a quotation, false an invoice
    QVariant company;    // Company_Index
    QVariant reference;  // Reference_Number
    QVariant updateDate; // Update_Date
    QVariant carriage;   // Carriage_Price
};

struct QuoteItemRow {
    QVariant document; // Quote_Invoice_Index
    QVariant part;     // Part_Index
    QVariant quantity; // Quantity
};

struct PurchaseOrderRow {
    QVariant number;   // PO_Number
    QVariant supplier; // PO_Supplier_Index
};

struct POItemRow {
    QVariant order;    // PO_Index
    QVariant part;     // Part_Index
    QVariant quantity; // PO_Quantity
    QVariant price;    // PO_Price
};

namespace rows {
// Appends a row with the values given (those left out are not written).
inline int add(Table& table, std::initializer_list<std::pair<const char*, QVariant>> fields)
{
    QVariantMap values;
    for (const auto& [field, value] : fields)
        if (value.isValid())
            values.insert(QString::fromLatin1(field), value);
    return addRow(table, values);
}
} // namespace rows

inline int addCompany(TDatabaseTables& tables, const CompanyRow& row)
{
    return rows::add(tables.Company, {{"Company_Name", row.name},
                                      {"Company_Address", row.address},
                                      {"Company_Post_Code", row.postCode}});
}

inline int addContact(TDatabaseTables& tables, const ContactRow& row)
{
    return rows::add(tables.Contacts, {{"Company_Index", row.company},
                                       {"Contact_Name", row.name},
                                       {"Contact_Telephone", row.telephone},
                                       {"Contact_EMail", row.email}});
}

inline int addSupplier(TDatabaseTables& tables, const SupplierRow& row)
{
    return rows::add(tables.Supplier, {{"Supplier_Name", row.name},
                                       {"Supplier_Address", row.address},
                                       {"Supplier_PostCode", row.postCode}});
}

inline int addPart(TDatabaseTables& tables, const PartRow& row)
{
    return rows::add(tables.Parts, {{"Part_Number", row.number},
                                    {"Description", row.description},
                                    {"Price_Per_Unit", row.price},
                                    {"Supplier_Index", row.supplier},
                                    {"Stock_Quantity", row.stock}});
}

inline int addService(TDatabaseTables& tables, const ServiceRow& row)
{
    return rows::add(tables.Services, {{"Company_Index", row.company}, {"Reference_Number", row.reference}});
}

inline int addServiceItem(TDatabaseTables& tables, const ServiceItemRow& row)
{
    return rows::add(tables.ServiceItems, {{"Service_Index", row.service},
                                           {"Part_Index", row.part},
                                           {"Quantity", row.quantity},
                                           {"Price", row.price}});
}

inline int addQuoteOrInvoice(TDatabaseTables& tables, const QuoteOrInvoiceRow& row)
{
    return rows::add(tables.QuotesAndInvoices, {{"Quote_Not_Invoice", row.quote},
                                                {"Company_Index", row.company},
                                                {"Reference_Number", row.reference},
                                                {"Update_Date", row.updateDate},
                                                {"Carriage_Price", row.carriage}});
}

inline int addQuoteItem(TDatabaseTables& tables, const QuoteItemRow& row)
{
    return rows::add(tables.QuoteInvoiceItems,
                     {{"Quote_Invoice_Index", row.document}, {"Part_Index", row.part}, {"Quantity", row.quantity}});
}

inline int addPurchaseOrder(TDatabaseTables& tables, const PurchaseOrderRow& row)
{
    return rows::add(tables.PurchaseOrders, {{"PO_Number", row.number}, {"PO_Supplier_Index", row.supplier}});
}

inline int addPOItem(TDatabaseTables& tables, const POItemRow& row)
{
    return rows::add(tables.POItems, {{"PO_Index", row.order},
                                      {"Part_Index", row.part},
                                      {"PO_Quantity", row.quantity},
                                      {"PO_Price", row.price}});
}

// The first column of the first row of a plain SQL query; a null QVariant when
// there is no row or the value is NULL.
inline QVariant scalar(TDatabaseTables& tables, const QString& sql)
{
    auto statement = tables.store().prepare(sql);
    return statement->step() ? statement->value(0) : QVariant();
}

// The whole number a query gives (a COUNT, a SUM, a field), as scalar() reads
// it. No row or a NULL fails the test and gives -1, so that a missing value
// never passes for a number.
inline int count(TDatabaseTables& tables, const QString& sql)
{
    const QVariant value = scalar(tables, sql);
    if (value.isNull()) {
        ADD_FAILURE() << "no number from " << sql.toStdString();
        return -1;
    }
    return value.toInt();
}

} // namespace kelvane::test
