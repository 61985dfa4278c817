#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kelvane {

namespace {

constexpr int maxDecimals = 60;

// Fixed notation exactly as printf("%.*f") writes it in the C locale.
QString fixedWithPoint(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, maxDecimals);
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
    // "-0.00": the value rounded to zero; show it as zero.
    if (text.startsWith(QLatin1Char('-'))
        && std::all_of(text.begin() + 1, text.end(),
                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); }))
        text.remove(0, 1);
    return text;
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
