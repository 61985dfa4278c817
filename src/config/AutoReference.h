#pragma once
// Reference series: the start text and running number that a new service,
// quotation, invoice or purchase order is proposed as its reference.
#include <QString>

namespace kelvane {

class IniFile;

struct TAutoReference {
    bool AutoRefOn = true; // references are proposed and the number advances
    int Index = 1;         // the number the next reference carries
    int Digits = 4;        // the least count of digits of the number
    QString PreString;     // the text put before the number

    bool operator==(const TAutoReference&) const = default;
};

// The number with zeros in front up to the count of digits; a longer number is
// written in full ("%.*D").
QString ZeroPadded(int number, int digits);

// The reference to propose for the next document of the series: the start text
// and the padded number, or the empty text when the series is off.
QString FormatAutoReference(const TAutoReference& series);

// Consumes the series' number: the next number when the series is on. Returns
// true when the series changed.
bool AdvanceAutoReference(TAutoReference& series);

// Reads "AutoRefOn", "Digits", "Index" and "PreString" of the section; missing
// keys or values that are not numbers give the defaults (on, 4, 1, empty); a
// number too long for an int is held at the int's nearest bound.
TAutoReference ReadAutoReference(const IniFile& file, const QString& section);

// Writes "AutoRefOn", "Digits", "Index" and "PreString" (between double quotes,
// so that blanks at either end survive) into the section, in memory.
void WriteAutoReference(IniFile& file, const QString& section, const TAutoReference& series);

} // namespace kelvane
