#pragma once
// The program's printf-like number formats:
//   "%.2f", "%.1f"  formatFixed(value, 2 or 1): fixed decimals with a point
//   "%9.2f"         formatFixedWidth(value, 9, 2): the same, blanks in front up to 9
//   "%.2n"          formatThousands(value, 2): two decimals with thousands separators
//   "%.*D"          formatZeroPadded(value, digits): an integer, zeros in front
//   "%16S"          rightAligned(text, 16): blanks in front up to 16 characters
// Fixed decimals round half away from zero on the decimal value (6.125 gives
// 6.13, 2.675 gives 2.68: the binary noise far below the last digit does not
// count), and always use a point whatever the locale; a result that rounds to
// zero carries no minus sign. Nothing is ever cut to fit a width.
#include <QLocale>
#include <QString>

namespace kelvane {

// "%.<decimals>f": formatFixed(2.5, 2) is "2.50", formatFixed(17.5, 1) is "17.5".
QString formatFixed(double value, int decimals);

// "%<width>.<decimals>f": formatFixedWidth(12.5, 9, 2) is "    12.50".
QString formatFixedWidth(double value, int width, int decimals);

// "%.<decimals>n": formatThousands(1234567.891, 2) is "1,234,567.89". The thousands
// separator and decimal point are the locale's (English (United Kingdom) for C).
QString formatThousands(double value, int decimals);
QString formatThousands(double value, int decimals, const QLocale& locale);

// "%.*D": the integer with zeros in front up to digits digits, after the sign:
// formatZeroPadded(1, 4) is "0001", formatZeroPadded(-7, 3) is "-007",
// formatZeroPadded(123456, 4) is "123456".
QString formatZeroPadded(qint64 value, int digits);

// "%<width>S": the text with blanks in front up to width characters; a longer
// text is kept whole.
QString rightAligned(const QString& text, int width);

} // namespace kelvane
