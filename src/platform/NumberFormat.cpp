#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kelvane {

namespace {

constexpr int maxDecimals = 60;
// Significant digits that a double carries reliably; what lies below them is
// the noise of the binary value, not part of the decimal number it stands for.
constexpr int significantDigits = 15;

// Adds one to a string of decimal digits.
void incrementDigits(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(char16_t(digits[i].unicode() + 1));
            return;
        }
        digits[i] = QLatin1Char('0');
    }
    digits.prepend(QLatin1Char('1'));
}

// Fixed notation with a point, rounded as a clerk rounds: the value is first
// taken as the decimal number it stands for (15 significant digits, so that
// 2.675, held as 2.67499999999999982236431605997495353221893310546875, is
// 2.675), then rounded half away from zero: 6.125 gives 6.13, -0.125 gives -0.13.
QString fixedWithPoint(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, maxDecimals);
    std::array<char, 400> buffer{};
    if (!std::isfinite(value)) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
    }
    // "d.dddddddddddddde+XX": the value to 15 significant digits.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, significantDigits - 1);
    const QString scientific = QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.mid(negative ? 1 : 0, e - (negative ? 1 : 0)).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();

    // The value times 10^decimals is digits times 10^shift; round that to a
    // whole number.
    const int shift = exponent - (significantDigits - 1) + decimals;
    if (shift >= 0) {
        digits += QString(shift, QLatin1Char('0'));
    } else if (-shift > digits.size()) {
        digits = QStringLiteral("0");
    } else {
        const qsizetype kept = digits.size() + shift;
        const bool roundUp = digits[kept] >= QLatin1Char('5');
        digits.truncate(kept);
        if (digits.isEmpty())
            digits = QStringLiteral("0");
        if (roundUp)
            incrementDigits(digits);
    }
    // The whole part needs at least one digit.
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals + 1 - digits.size(), QLatin1Char('0')));
    qsizetype leading = 0;
    while (leading < digits.size() - decimals - 1 && digits[leading] == QLatin1Char('0'))
        ++leading;
    digits.remove(0, leading);
    if (decimals > 0)
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    // A value that rounds to zero carries no minus sign.
    const bool zero = std::all_of(digits.begin(), digits.end(),
                                  [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    return negative && !zero ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString formatFixed(double value, int decimals)
{
    return fixedWithPoint(value, decimals);
}

QString formatFixedWidth(double value, int width, int decimals)
{
    return rightAligned(fixedWithPoint(value, decimals), width);
}

QString formatThousands(double value, int decimals)
{
    return formatThousands(value, decimals, QLocale());
}

QString formatThousands(double value, int decimals, const QLocale& locale)
{
    const QLocale& separators = locale.language() == QLocale::C
                                    ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                    : locale;
    const QString plain = fixedWithPoint(value, decimals);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? plain.mid(1) : plain;
    if (!unsignedText.front().isDigit())
        return plain; // "inf", "nan"
    const qsizetype point = unsignedText.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? unsignedText : unsignedText.left(point);

    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += separators.groupSeparator();
        grouped += whole[i];
    }
    if (point >= 0)
        grouped += separators.decimalPoint() + unsignedText.mid(point + 1);
    return negative ? QLatin1Char('-') + grouped : grouped;
}

QString formatZeroPadded(qint64 value, int digits)
{
    // The magnitude as unsigned, so the smallest qint64 has its digits too.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString number = QString::number(magnitude);
    if (number.size() < digits)
        number.prepend(QString(digits - number.size(), QLatin1Char('0')));
    return value < 0 ? QLatin1Char('-') + number : number;
}

QString rightAligned(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

} // namespace kelvane
