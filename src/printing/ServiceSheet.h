#pragma once
// The service sheet: one service's data printed at the named positions of
// the service template. What to print comes as a plain description, the texts
// as the services window shows them and the item rows, so that the window,
// its preview and kelvane-tool print through this one piece of code.
//
// Positions the service template may name (any case): LineSpacing, and the
// first item line's PartNumber (right), Description (left; also "LABOUR"),
// Quantity (right; also the labour hours), PriceEach (right; also the labour
// rate) and TotalPrice (right; also the labour total) are required. Customer,
// VisitAddress, InvoiceAddress, Contact, PhoneNumber, ReferenceNumber (and a
// font of that name), OrderNumber, Machines, SerialNumbers, IdealDate,
// AgreedDate, Instructions and PartsTotal are printed only where the template
// has them.
#include "platform/Context.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvane {

struct ServiceSheetItem {
    QString partNumber;
    QString description; // of the item's part; empty when it has none
    int quantity = 0;
    double price = 0;
};

struct ServiceSheet {
    // The customer: its company name, the lines of its address with its post
    // code, and the lines of its invoice address.
    QString customer;
    QStringList visitAddress;
    QString postCode;
    QStringList invoiceAddress;
    QString contact;
    QString phoneNumber;
    // The service's own fields, as shown (dates in the short date format).
    QString reference;
    QString orderNumber;
    QString machines;
    QString serialNumbers;
    QString idealDate;
    QString agreedDate;
    QString nextServiceDate;
    QStringList instructions; // every line, empty lines included
    QString labourRate;       // numbers as shown; a text that is not a number counts as none
    QString labourQuantity;
    std::vector<ServiceSheetItem> items;
};

// Prints the sheet through the template on context.printer as one print job:
// the template's fixed content, the customer and service details, the item
// lines (continuing on further pages when they reach the foot of a page), the
// labour line and the total of parts and labour. automatic is true only in a
// run over the services due between two dates, where an ideal or agreed date
// more than 14 days before the next service date is left off and the next
// service date stands in for the ideal date. False when the template began no
// print job: nothing was printed.
bool PrintServiceSheet(Context& context, const QString& templateFile, const ServiceSheet& sheet, bool automatic);

// The dates of an automatic run: the texts to print at IdealDate and at
// AgreedDate (nullopt: nothing at all is printed there).
struct ServiceSheetDates {
    std::optional<QString> ideal;
    std::optional<QString> agreed;
};
ServiceSheetDates AutomaticRunDates(const ServiceSheet& sheet);

} // namespace kelvane
