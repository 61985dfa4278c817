/*
 * Carries out the price list's text rules on Qt strings and keeps no state between calls.
 * SplitFields walks a line once by index, and only Comma and Semi Colon let an opening quote hold
 * the separator. TidyDescription trims a description and then hands its runs of spaces to
 * ReplaceMultipleSpaces. ReadPrice and ExchangeFactor both parse through readNumber, which uses
 * the C locale, so the point is the only decimal mark whatever the user's locale. DecodeLine
 * alternates between runs that utf8SequenceLength accepts, which Qt decodes as UTF-8, and single
 * bytes that windows1252 maps.
 */
#include "records/PriceListText.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace kelvane {

namespace {

constexpr QChar Space = u' ';
constexpr QChar Quote = u'"';

bool quotesFields(FieldSeparator separator)
{
    return separator == FieldSeparator::Comma || separator == FieldSeparator::SemiColon;
}

// A blank or a control character, as trimmed from a description's ends.
bool isBlankOrControl(QChar c)
{
    // Covers everything up to the space, DEL, and any character Unicode classes as a control, such
    // as the codes 0x80 to 0x9F.
    return c.unicode() <= 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
}

// A number written with a point before the decimals and nothing else around
// it but blanks; none when the text is anything else or not finite.
std::optional<double> readNumber(const QString& text)
{
    // The C locale makes the point the decimal mark. RejectGroupSeparator makes "1,250.00" fail
    // instead of reading as 1250.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    // Whatever infinite or NaN value the parse yields is refused here, as well as a parse that
    // failed.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Windows-1252 for the bytes 0x80 to 0x9F; the five it leaves undefined keep
// their own code (as Windows itself reads them).
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252(unsigned char byte)
{
    // Bytes below 0x80 and from 0xA0 up keep the code point of the same number, as in Latin-1.
    // Only 0x80 to 0x9F are looked up in the table, at byte - 0x80.
    return byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char16_t(byte);
}

// The length of the valid UTF-8 sequence starting at p (1 to 4), or 0 when the
// bytes there are not one (overlong forms and surrogates included).
int utf8SequenceLength(const unsigned char* p, qsizetype available)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int length = 0;
    // The lead byte fixes the length and the range allowed for the second byte. Every later byte
    // must lie in 0x80 to 0xBF.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // E0 needs A0 or more, which rules out the overlong three-byte forms. ED stops at 9F,
        // which refuses the surrogates U+D800 to U+DFFF.
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        // F0 needs 90 or more, which rules out the overlong forms. F4 stops at 8F, which keeps the
        // code point at or below U+10FFFF.
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        // Lone continuation bytes and C0, C1 and F5 to FF never start a sequence.
        return 0;
    }
    // A sequence cut short by the line's end counts as invalid, so its bytes fall to Windows-1252
    // one at a time. For example, a line ending in C3 gives Ã.
    if (available < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

} // namespace

QChar SeparatorCharacter(FieldSeparator separator)
{
    switch (separator) {
    case FieldSeparator::Comma:
        return u',';
    case FieldSeparator::SemiColon:
        return u';';
    case FieldSeparator::Colon:
        return u':';
    case FieldSeparator::Tab:
        break;
    }
    // Tab comes from both its own case and the fall-through after the switch.
    return u'\t';
}

QStringList SplitFields(const QString& line, FieldSeparator separator)
{
    const QChar sep = SeparatorCharacter(separator);
    const bool quoting = quotesFields(separator);
    const qsizetype length = line.size();
    QStringList fields;
    qsizetype i = 0;
    // Example with Comma: the line ` "a,b" x,,c,` gives `a,b x`, then an empty field, then `c`.
    // The quoted part and the text after it up to the comma join into one field, and the closing
    // comma adds no empty last field.
    while (i < length) {
        // Only the space character is skipped, so a tab at a field's start is kept.
        while (i < length && line[i] == Space)
            ++i;
        QString field;
        bool quoted = false;
        if (quoting && i < length && line[i] == Quote) {
            quoted = true;
            ++i;
            while (i < length) {
                if (line[i] == Quote) {
                    // A doubled quote adds one quote to the field and the scan goes on. An
                    // unclosed quote runs the field to the line's end.
                    if (i + 1 < length && line[i + 1] == Quote) {
                        field += Quote;
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                field += line[i++];
            }
        }
        // Up to the separator (after a closing quote, whatever stands there
        // before the separator still belongs to the field).
        const qsizetype end = line.indexOf(sep, i);
        const qsizetype stop = end < 0 ? length : end;
        field += QStringView(line).sliced(i, stop - i);
        if (end >= 0) {
            fields << field;
            i = end + 1;
        } else {
            // At the line's end a field is kept only if it holds something or was quoted. So
            // `a,""` gives `a` and an empty second field.
            if (!field.isEmpty() || quoted)
                fields << field;
            i = length;
        }
    }
    return fields;
}

QString ReplaceMultipleSpaces(const QString& text, QChar character)
{
    QString result;
    QStringView rest(text);
    for (;;) {
        // Only spaces count as blanks here; tabs are left as they are.
        const qsizetype meet = rest.indexOf(QStringLiteral("  "));
        if (meet < 0)
            break;
        result += rest.first(meet);
        result += character;
        // The scan restarts at the run rather than after it, so the whole run is counted and
        // dropped at once. For example, with a comma, `a   b c` becomes `a,b c`.
        rest = rest.sliced(meet);
        qsizetype blanks = 0;
        while (blanks < rest.size() && rest[blanks] == Space)
            ++blanks;
        rest = rest.sliced(blanks);
    }
    result += rest;
    return result;
}

QString TidyDescription(const QString& text, SpaceOption option)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlankOrControl(text[start]))
        ++start;
    while (end > start && isBlankOrControl(text[end - 1]))
        --end;
    // The trimming comes first, so spaces at the ends vanish instead of turning into the
    // replacement character.
    const QString trimmed = text.sliced(start, end - start);
    switch (option) {
    case SpaceOption::ReplaceWithSingleSpace:
        return ReplaceMultipleSpaces(trimmed, Space);
    case SpaceOption::ReplaceWithComma:
        return ReplaceMultipleSpaces(trimmed, u',');
    case SpaceOption::LeaveMultipleSpaces:
        break;
    }
    return trimmed;
}

std::optional<float> ReadPrice(const QString& text, float factor)
{
    const auto number = readNumber(text);
    if (!number)
        return std::nullopt;
    // The product is formed in double and narrowed once. A value that fits in double but not in
    // float, such as 1e39, becomes infinite and is refused below.
    const float price = float(*number * double(factor));
    if (!std::isfinite(price))
        return std::nullopt;
    return price;
}

float ExchangeFactor(const QString& rateText)
{
    const auto rate = readNumber(rateText);
    // For example, "2" gives 0.5. A rate of "0", a non-number, one so small that 1/rate overflows
    // float, or one so large that the factor rounds to 0 each give 1.
    if (!rate || *rate == 0.0)
        return 1.0f;
    const float factor = float(1.0 / *rate);
    return std::isfinite(factor) && factor != 0.0f ? factor : 1.0f;
}

double StoredPrice(float price)
{
    char digits[64];
    // to_chars on a float writes the shortest digits that read back as that float. Parsing those
    // digits as double gives the double nearest that decimal. If the writing fails, the float's
    // own value, widened, is kept.
    const auto written = std::to_chars(digits, digits + sizeof digits, price);
    double value = double(price);
    if (written.ec == std::errc())
        std::from_chars(digits, written.ptr, value);
    return value;
}

QString DecodeLine(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    QString text;
    // Each byte yields at most one UTF-16 unit, since a four-byte sequence gives two, so size
    // units are always enough.
    text.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const qsizetype start = i;
        // A run of valid UTF-8 is decoded in one go.
        while (i < size) {
            const int length = utf8SequenceLength(p + i, size - i);
            if (length == 0)
                break;
            i += length;
        }
        if (i > start)
            text += QString::fromUtf8(bytes.sliced(start, i - start));
        if (i < size)
            text += QChar(windows1252(p[i++]));
    }
    return text;
}

} // namespace kelvane
