/*
 * Prints a service sheet by running the named template through DocumentPages and filling its named
 * positions. The required positions, line spacing and the five item columns, are read before
 * anything else is printed. Customer and detail fields then print only where the template names
 * them. Item lines and the labour line share one RunningLines, which is asked to fit each line
 * before it is printed and is moved down after it. The parts and labour total is printed last,
 * before the pages are ended.
 */
#include "printing/ServiceSheet.h"

#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "printing/DocumentPages.h"

#include <QLocale>

#include <cmath>

namespace kelvane {

namespace {

// The columns of an item line, in the order the template's positions are
// looked up after LineSpacing.
enum Column : std::size_t { PartNumber, Description, Quantity, PriceEach, TotalPrice };

// A number as shown in a field ("26", "1.5"); nullopt when the text is none.
std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    // The C locale fixes the decimal point as '.', whatever the user's locale; an infinite or NaN
    // result counts as no number.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The address lines, each followed by one blank, as one line of text.
QString oneLine(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char(' ');
    return text;
}

// A date as shown, as a date-time number; 0 when the text is not a date.
double dayNumber(const QString& text)
{
    const std::optional<QDate> date = parseShortDate(text);
    // AutomaticRunDates treats a 0 here as no date: only a value above 0 is printed.
    return date ? toDateTimeNumber(*date) : 0.0;
}

void printOptional(DocumentPages& pages, const char* name, const QString& text)
{
    TPrintPosition position;
    if (pages.find(QString::fromLatin1(name), position))
        pages.left(position, text);
}

void printCustomer(DocumentPages& pages, const ServiceSheet& sheet)
{
    printOptional(pages, "Customer", sheet.customer);
    printOptional(pages, "VisitAddress", oneLine(sheet.visitAddress) + sheet.postCode);
    printOptional(pages, "InvoiceAddress", oneLine(sheet.invoiceAddress));
    printOptional(pages, "Contact", sheet.contact);
    printOptional(pages, "PhoneNumber", sheet.phoneNumber);
}

void printDetails(DocumentPages& pages, const ServiceSheet& sheet, bool automatic, const TPrintPosition& spacing)
{
    TPrintPosition position;
    if (pages.find(QStringLiteral("ReferenceNumber"), position)) {
        TFontSetting font;
        // With a font of the same name in the template the reference prints in that font,
        // otherwise in the current one.
        if (pages.findFont(QStringLiteral("ReferenceNumber"), font))
            pages.leftInFont(position, sheet.reference, font);
        else
            pages.left(position, sheet.reference);
    }
    printOptional(pages, "OrderNumber", sheet.orderNumber);
    printOptional(pages, "Machines", sheet.machines);
    printOptional(pages, "SerialNumbers", sheet.serialNumbers);

    if (automatic) {
        const ServiceSheetDates dates = AutomaticRunDates(sheet);
        if (dates.ideal)
            printOptional(pages, "IdealDate", *dates.ideal);
        if (dates.agreed)
            printOptional(pages, "AgreedDate", *dates.agreed);
    } else {
        printOptional(pages, "IdealDate", sheet.idealDate);
        printOptional(pages, "AgreedDate", sheet.agreedDate);
    }

    if (pages.find(QStringLiteral("Instructions"), position)) {
        // The instructions get their own running lines, one column starting at the Instructions
        // position with InstructionsFoot as their foot; each line, blank ones too, is fitted
        // before it is printed.
        RunningLines lines(pages, {position}, spacing, QStringLiteral("InstructionsFoot"));
        for (const QString& line : sheet.instructions) {
            lines.fitLine();
            pages.left(lines[0], line);
            lines.nextLine();
        }
    }
}

} // namespace

ServiceSheetDates AutomaticRunDates(const ServiceSheet& sheet)
{
    const std::optional<QDate> next = parseShortDate(sheet.nextServiceDate);
    // An unreadable next service date leaves both dates nullopt, so nothing prints at either
    // position.
    if (!next)
        return {};
    // Example: a next service day number of 45000 gives 44986; an ideal date of 44980 is dropped
    // and the next service date printed instead, while an agreed date of 44986 or later is kept.
    const double earliest = toDateTimeNumber(*next) - 14;
    double ideal = dayNumber(sheet.idealDate);
    if (earliest > ideal)
        ideal = 0;
    double agreed = dayNumber(sheet.agreedDate);
    if (earliest > agreed)
        agreed = 0;
    ServiceSheetDates dates;
    dates.ideal = ideal > 0 ? sheet.idealDate : sheet.nextServiceDate;
    if (agreed > 0)
        dates.agreed = sheet.agreedDate;
    return dates;
}

bool PrintServiceSheet(Context& context, const QString& templateFile, const ServiceSheet& sheet, bool automatic)
{
    DocumentPages pages(context, templateFile);
    if (!pages.begin())
        return false;

    const TPrintPosition spacing = pages.required(QStringLiteral("LineSpacing"));
    std::vector<TPrintPosition> firstLine;
    // The names are looked up in the order of the Column enum, so lines[Quantity] and the like
    // index the matching position.
    for (const char* name : {"PartNumber", "Description", "Quantity", "PriceEach", "TotalPrice"})
        firstLine.push_back(pages.required(QString::fromLatin1(name)));

    printCustomer(pages, sheet);
    printDetails(pages, sheet, automatic, spacing);

    RunningLines lines(pages, firstLine, spacing, QStringLiteral("ItemsFoot"));
    double total = 0;
    for (const ServiceSheetItem& item : sheet.items) {
        lines.fitLine();
        const double lineTotal = item.quantity * item.price;
        pages.right(lines[Quantity], QString::number(item.quantity));
        pages.left(lines[Description], item.description);
        pages.right(lines[PartNumber], item.partNumber);
        pages.right(lines[PriceEach], formatFixed(item.price, 2));
        pages.right(lines[TotalPrice], formatFixed(lineTotal, 2));
        total += lineTotal;
        lines.nextLine();
    }

    // Labour goes on the line below the last item; either number missing
    // means no labour at all.
    const std::optional<double> rate = numberIn(sheet.labourRate);
    const std::optional<double> hours = numberIn(sheet.labourQuantity);
    if (rate && hours && *hours > 0 && *rate > 0) {
        // No nextLine follows, since nothing else is printed in the columns after the labour line.
        lines.fitLine();
        const double labour = *hours * *rate;
        pages.left(lines[Description], QStringLiteral("LABOUR"));
        pages.right(lines[Quantity], formatFixed(*hours, 1));
        pages.right(lines[PriceEach], formatFixed(*rate, 2));
        pages.right(lines[TotalPrice], formatFixed(labour, 2));
        total += labour;
    }

    TPrintPosition position;
    if (pages.find(QStringLiteral("PartsTotal"), position))
        pages.right(position, formatFixed(total, 2));
    pages.end();
    return true;
}

} // namespace kelvane
