/*
 * Gives every table and field of the data model a single shared QString constant, with table names
 * under tableNames and field names under fields, grouped by table in comments. Each value is
 * spelled with the exact case that the store and the report files use.
 */
#pragma once
// The names of the tables and fields of the data model, as the store and the
// report files know them. Code names a table or field through these constants,
// never through a string of its own, so a misspelt name cannot compile.
#include <QString>

namespace kelvane {

namespace tableNames {
// Being inline, each constant is one object shared by every translation unit that includes this
// header.
inline const QString company = QStringLiteral("company");
inline const QString contacts = QStringLiteral("contacts");
// The mixed case of some table names is kept as it stands, because these strings reach the store
// and the report files unchanged.
inline const QString Parts = QStringLiteral("Parts");
inline const QString purchase_orders = QStringLiteral("purchase_orders");
inline const QString po_items = QStringLiteral("po_items");
inline const QString serviceitems = QStringLiteral("serviceitems");
inline const QString services = QStringLiteral("services");
inline const QString supplier = QStringLiteral("supplier");
inline const QString QuotesAndInvoices = QStringLiteral("QuotesAndInvoices");
inline const QString QuoteInvoiceItems = QStringLiteral("QuoteInvoiceItems");
} // namespace tableNames

// Fields shared by several tables are listed once, with the first table.
namespace fields {
// company
inline const QString Company_Index = QStringLiteral("Company_Index");
inline const QString Company_Name = QStringLiteral("Company_Name");
inline const QString Company_Address = QStringLiteral("Company_Address");
inline const QString Company_Post_Code = QStringLiteral("Company_Post_Code");
inline const QString Invoice_Address = QStringLiteral("Invoice_Address");
// contacts
inline const QString Contact_Index = QStringLiteral("Contact_Index");
inline const QString Contact_Name = QStringLiteral("Contact_Name");
inline const QString Contact_Telephone = QStringLiteral("Contact_Telephone");
inline const QString Contact_FAX = QStringLiteral("Contact_FAX");
inline const QString Contact_EMail = QStringLiteral("Contact_EMail");
inline const QString Contact_Mobile = QStringLiteral("Contact_Mobile");
inline const QString Contact_Position = QStringLiteral("Contact_Position");
// Parts
inline const QString Part_Index = QStringLiteral("Part_Index");
inline const QString Part_Number = QStringLiteral("Part_Number");
inline const QString Description = QStringLiteral("Description");
inline const QString Price_Per_Unit = QStringLiteral("Price_Per_Unit");
inline const QString Stock_Quantity = QStringLiteral("Stock_Quantity");
inline const QString Stock_Reorder_Level = QStringLiteral("Stock_Reorder_Level");
inline const QString Stock_Reorder_Quantity = QStringLiteral("Stock_Reorder_Quantity");
inline const QString Unit_Size = QStringLiteral("Unit_Size");
// Grouped here with Parts, under the rule that a shared field is listed with the first table that
// has it.
inline const QString Supplier_Index = QStringLiteral("Supplier_Index");
// purchase_orders
inline const QString PO_Index = QStringLiteral("PO_Index");
inline const QString PO_Number = QStringLiteral("PO_Number");
inline const QString PO_Date = QStringLiteral("PO_Date");
inline const QString PO_Date_Required = QStringLiteral("PO_Date_Required");
// A separate constant from Supplier_Index, so the two names cannot be used in place of each other.
inline const QString PO_Supplier_Index = QStringLiteral("PO_Supplier_Index");
inline const QString PO_Destination = QStringLiteral("PO_Destination");
// po_items
inline const QString PO_Item_Index = QStringLiteral("PO_Item_Index");
inline const QString PO_Quantity = QStringLiteral("PO_Quantity");
inline const QString PO_Price = QStringLiteral("PO_Price");
// serviceitems
inline const QString Service_Item_Index = QStringLiteral("Service_Item_Index");
inline const QString Service_Index = QStringLiteral("Service_Index");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
// services
inline const QString Reference_Number = QStringLiteral("Reference_Number");
inline const QString Order_Number = QStringLiteral("Order_Number");
inline const QString Service_Machines = QStringLiteral("Service_Machines");
inline const QString Service_Serial_Numbers = QStringLiteral("Service_Serial_Numbers");
inline const QString Ideal_Service_Date = QStringLiteral("Ideal_Service_Date");
inline const QString Agreed_Visit_Date = QStringLiteral("Agreed_Visit_Date");
inline const QString Next_Service_Date = QStringLiteral("Next_Service_Date");
inline const QString Service_Instructions = QStringLiteral("Service_Instructions");
inline const QString Labour_Rate = QStringLiteral("Labour_Rate");
inline const QString Labour_Quantity = QStringLiteral("Labour_Quantity");
// supplier
inline const QString Supplier_Name = QStringLiteral("Supplier_Name");
inline const QString Supplier_Address = QStringLiteral("Supplier_Address");
inline const QString Supplier_PostCode = QStringLiteral("Supplier_PostCode");
inline const QString Supplier_Telephone = QStringLiteral("Supplier_Telephone");
inline const QString Supplier_Fax = QStringLiteral("Supplier_Fax");
// QuotesAndInvoices
inline const QString Quote_Invoice_Index = QStringLiteral("Quote_Invoice_Index");
inline const QString Quote_Not_Invoice = QStringLiteral("Quote_Not_Invoice");
inline const QString Update_Date = QStringLiteral("Update_Date");
inline const QString Print_Date = QStringLiteral("Print_Date");
inline const QString Carriage_Price = QStringLiteral("Carriage_Price");
inline const QString On_Hire_Invoice = QStringLiteral("On_Hire_Invoice");
// QuoteInvoiceItems
inline const QString Item_Index = QStringLiteral("Item_Index");
inline const QString Discount_Percentage = QStringLiteral("Discount_Percentage");
} // namespace fields

} // namespace kelvane
