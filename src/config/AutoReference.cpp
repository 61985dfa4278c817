/*
 * Turns a reference series into the text proposed for a document and keeps the series in an ini
 * file. FormatAutoReference builds the reference, AdvanceAutoReference moves the number on once it
 * is used, and ReadAutoReference and WriteAutoReference load and store the section's four keys;
 * ConfigSection gives the section name for each document kind.
 */
#include "config/AutoReference.h"

#include "config/DocumentKind.h"
#include "platform/IniFile.h"

#include <cstdlib>
#include <limits>

namespace kelvane {

QString ConfigSection(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Quote:
        return QStringLiteral("quote");
    case DocumentKind::Invoice:
        return QStringLiteral("invoice");
    case DocumentKind::PurchaseOrder:
        return QStringLiteral("purchase_order");
    case DocumentKind::Service:
        return QStringLiteral("service");
    }
    // Reached only for a value outside the four named kinds.
    return {};
}

QString ZeroPadded(int number, int digits)
{
    // The value is widened before abs so that the lowest int has a magnitude. The sign goes in
    // front of the padding, so (-7, 4) gives "-0007", and rightJustified never truncates, so
    // (12345, 4) gives "12345".
    const QString magnitude = QString::number(std::abs(qlonglong(number))).rightJustified(digits, u'0');
    return number < 0 ? u'-' + magnitude : magnitude;
}

QString FormatAutoReference(const TAutoReference& series)
{
    if (!series.AutoRefOn)
        return {};
    return series.PreString + ZeroPadded(series.Index, series.Digits);
}

bool AdvanceAutoReference(TAutoReference& series)
{
    if (!series.AutoRefOn)
        return false;
    ++series.Index;
    return true;
}

TAutoReference ReadAutoReference(const IniFile& file, const QString& section)
{
    const TAutoReference defaults;
    TAutoReference series;
    series.AutoRefOn = file.readBool(section, QStringLiteral("AutoRefOn"), defaults.AutoRefOn);
    // A number too long for an int is held at the int's bound, never read as
    // the default: a series must not start again from 1 and reissue numbers.
    constexpr int Lowest = std::numeric_limits<int>::min();
    constexpr int Highest = std::numeric_limits<int>::max();
    series.Digits = file.readInteger(section, QStringLiteral("Digits"), defaults.Digits, Lowest, Highest);
    series.Index = file.readInteger(section, QStringLiteral("Index"), defaults.Index, Lowest, Highest);
    series.PreString = file.readString(section, QStringLiteral("PreString"), defaults.PreString);
    return series;
}

void WriteAutoReference(IniFile& file, const QString& section, const TAutoReference& series)
{
    file.writeBool(section, QStringLiteral("AutoRefOn"), series.AutoRefOn);
    file.writeInteger(section, QStringLiteral("Digits"), series.Digits);
    file.writeInteger(section, QStringLiteral("Index"), series.Index);
    // The quotes keep blanks at either end: a PreString of "INV " is stored as "\"INV \"".
    file.writeString(section, QStringLiteral("PreString"), u'"' + series.PreString + u'"');
}

} // namespace kelvane
