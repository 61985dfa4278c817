#pragma once
// Date-time patterns ("dddd dd mmmm yyyy", "dd-mmm-yyyy hh:mm", "ddddd", "c", ...)
// and the system's date and time formats, taken from the running locale
// (English (United Kingdom) when the locale is C/POSIX).
//
// Pattern letters, in either case:
//   d dd          day of the month without / with a leading zero
//   ddd dddd      short / long day name
//   ddddd dddddd  the whole date in the system's short / long date format
//   m mm          month number without / with a leading zero; the minutes instead
//                 when they follow an h or hh with only non-letters between
//   mmm mmmm      short / long month name
//   yy yyyy       year with two / four digits
//   h hh          hours (00-23, or 1-12 when the pattern holds am/pm, a/p or ampm)
//   n nn, s ss    minutes, seconds without / with a leading zero
//   z zzz         milliseconds without / with leading zeros
//   am/pm a/p     "am"/"pm" or "a"/"p", in the case written in the pattern
//   ampm          the system's texts for before and after noon
//   t tt          the system's short / long time
//   c             short date, then a blank and the long time unless it is midnight
//   / :           the system's date / time separator
//   '...' "..."   text copied without the quotes
// Any other character is copied as it stands. The empty pattern is "c".
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace kelvane {

// The system's date and time formats, written as patterns of the language above.
struct SystemDateFormats {
    QString shortDate;
    QString longDate;
    QString shortTime;
    QString longTime;
    QString dateSeparator;
    QString timeSeparator;
    QString amText;
    QString pmText;
    QLocale names; // day and month names

    // The formats of a locale; the C/POSIX locale gives English (United Kingdom):
    // "dd/mm/yyyy", "dd mmmm yyyy", "hh:nn", "hh:nn:ss", '/' and ':'.
    static SystemDateFormats fromLocale(const QLocale& locale);
    // The formats of the running locale (QLocale()).
    static SystemDateFormats current();

    // Day, month and year in the order the short date format has them: "DMY",
    // "MDY", "YMD", ... ("DMY" when the format does not hold all three).
    QString dateOrder() const;
};

// Formats the value with the pattern in the running locale's formats; the empty
// pattern gives "c". An invalid value gives the empty text.
QString FormatDateTime(const QString& pattern, const QDateTime& value);
QString FormatDateTime(const QString& pattern, const QDateTime& value,
                       const SystemDateFormats& formats);

// The short date format of the system, e.g. 14/03/2026; empty for an invalid date.
QString formatShortDate(const QDate& date);
// Reads a date typed in the short date format (day, month and year in the order
// that format has them, separated by the date separator, '/', '-', '.' or blanks).
// A year of one or two digits is taken as 1950-2049. nullopt when the text is
// not a valid date.
std::optional<QDate> parseShortDate(const QString& text);
std::optional<QDate> parseShortDate(const QString& text, const SystemDateFormats& formats);

// The table store's date-time numbers: days counted from 30 December 1899, the
// time of day as the fraction (14 March 2026 10:30 is 46095.4375).
double toDateTimeNumber(const QDateTime& value);
double toDateTimeNumber(const QDate& date);

} // namespace kelvane
