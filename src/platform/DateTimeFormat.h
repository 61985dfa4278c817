#pragma once
// Date-time patterns ("dddd dd mmmm yyyy", "dd-mmm-yyyy hh:mm", "ddddd", "c", ...)
// and the system's date and time formats, taken from the running locale
// (English (United Kingdom) when the locale is C/POSIX).
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kelvane {

// Formats the value with the pattern; the empty pattern gives "c".
QString FormatDateTime(const QString& pattern, const QDateTime& value);

// The short date format of the system, e.g. 14/03/2026.
QString formatShortDate(const QDate& date);
// Reads a date typed in the short date format; nullopt when it is not one.
std::optional<QDate> parseShortDate(const QString& text);

} // namespace kelvane
