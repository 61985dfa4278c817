/*
 * Converts between dates or times and text in the pattern language of its header. fromLocale turns
 * Qt's locale format strings into that language through patternFromQtFormat and separatorOf.
 * PatternWriter then walks a pattern one letter run at a time and writes each field; t, c, ddddd
 * and dddddd call write again on the system formats. parseShortDate splits typed text into three
 * digit groups and assigns them in the order fieldOrder reads from the short date pattern.
 * toDateTimeNumber counts days from 30 December 1899 and adds the time as a fraction of a day.
 */
#include "platform/DateTimeFormat.h"

#include <QStringList>

#include <algorithm>

namespace kelvane {

namespace {

// Only a-z and A-Z count as pattern letters, so any other letter, accented ones included, is
// copied by the writer as it stands.
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

QChar asciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') ? QChar(char16_t(u - 'a' + 'A')) : c;
}

// The width is a minimum, so a longer value is not cut: (2026, 2) gives "2026". That is why
// two-digit years pass year % 100.
QString zeroPadded(int value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// Length of the run of the same letter (either case) starting at i.
int runLength(const QString& text, int i)
{
    const QChar letter = asciiUpper(text[i]);
    int j = i + 1;
    while (j < text.size() && asciiUpper(text[j]) == letter)
        ++j;
    return j - i;
}

// Writes literal text as quoted pattern text, so no character of it is taken
// for a pattern letter or a separator.
QString quoted(const QString& literal)
{
    // Ordinary text goes in double-quoted runs. A double quote cannot sit inside such a run, so it
    // is written as '"' on its own: a"b becomes "a"'"'"b". An empty literal gives empty text.
    QString out;
    QString run;
    auto flush = [&] {
        if (!run.isEmpty())
            out += QLatin1Char('"') + run + QLatin1Char('"');
        run.clear();
    };
    for (QChar c : literal) {
        if (c == QLatin1Char('"')) {
            flush();
            out += QStringLiteral("'\"'");
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

// Our letter group for a run of count of one of Qt's date or time field
// letters; empty for any other character.
QString groupForQtField(QChar letter, int count)
{
    // Qt's M (month) and m (minutes) become our m and n. Qt's h and H both become h, because the
    // writer picks 12 or 24 hours from whether am/pm is present. Counts are capped at 4, so a long
    // Qt run never becomes ddddd, the whole date.
    auto run = [](char ours, int length) { return QString(length, QLatin1Char(ours)); };
    switch (letter.unicode()) {
    case 'd': return run('d', std::min(count, 4));
    case 'M': return run('m', std::min(count, 4));
    case 'y': return run('y', count >= 3 ? 4 : 2);
    case 'h':
    case 'H': return run('h', std::min(count, 2));
    case 'm': return run('n', std::min(count, 2));
    case 's': return run('s', std::min(count, 2));
    case 'z': return run('z', count >= 3 ? 3 : 1);
    default: return {};
    }
}

// Turns one of Qt's locale format strings ("dd/MM/yyyy", "h:mm:ss AP t") into a
// pattern of our language. The time zone ("t") is left out.
QString patternFromQtFormat(const QString& qt)
{
    QString out;
    QString literal;
    auto flush = [&] {
        out += quoted(literal);
        literal.clear();
    };
    // Example: "h:mm:ss AP t" gives h":"nn":"ss" "ampm. The colons stay quoted literals, so the
    // system separator is not put in their place, and the zone is dropped along with the blank
    // before it.
    const int n = int(qt.size());
    int i = 0;
    while (i < n) {
        const QChar c = qt[i];
        // Qt quotes text in single quotes, and '' stands for one quote both inside and outside
        // quoted text.
        if (c == QLatin1Char('\'')) {
            if (i + 1 < n && qt[i + 1] == QLatin1Char('\'')) {
                literal += c;
                i += 2;
                continue;
            }
            // Collects the quoted text up to its closing quote. An unclosed quote takes the rest
            // of the format, and i then moves past the end.
            int j = i + 1;
            while (j < n) {
                if (qt[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && qt[j + 1] == QLatin1Char('\'')) {
                        literal += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += qt[j++];
            }
            i = j + 1;
            continue;
        }
        int count = 1;
        while (i + count < n && qt[i + count] == c)
            ++count;
        // A field letter first flushes pending literal text, so that text is quoted apart from the
        // letter group.
        if (const QString group = groupForQtField(c, count); !group.isEmpty()) {
            flush();
            out += group;
            i += count;
            continue;
        }
        switch (c.unicode()) {
        // Qt's AP, ap, A or a all become ampm, the system's texts. A p right after the a is
        // consumed here.
        case 'a':
        case 'A':
            flush();
            out += QStringLiteral("ampm");
            i += count;
            if (i < n && (qt[i] == QLatin1Char('p') || qt[i] == QLatin1Char('P')))
                ++i;
            continue;
        case 't':
            // The time zone is left out, together with any blanks still pending before it.
            while (!literal.isEmpty() && literal.back().isSpace())
                literal.chop(1);
            break;
        // Any other character, including a letter that is no Qt field, becomes literal text. It is
        // later quoted, so it is never read as one of our pattern letters.
        default:
            literal += QString(count, c);
            break;
        }
        i += count;
    }
    // Blanks at the very end are dropped before the last flush.
    while (!literal.isEmpty() && literal.back().isSpace())
        literal.chop(1);
    flush();
    return out;
}

// The first character of a Qt format that is neither a field letter, a blank
// nor quoted text: the separator between its fields.
QString separatorOf(const QString& qt, const QString& fallback)
{
    // Example: "dd.MM.yyyy" gives ".". Characters inside single quotes are skipped, and a format
    // with no such character gives the fallback.
    bool inQuote = false;
    for (QChar c : qt) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            continue;
        }
        if (!inQuote && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

// Calls visit(i) for each position i of the pattern outside quoted text until
// visit returns true; returns whether it did.
template <typename Visit>
bool anyUnquoted(const QString& pattern, Visit visit)
{
    // quote is null outside quoted text and holds the opening character inside it. Only that same
    // character closes it, so 'a"b' is one quoted piece. The quote characters themselves are never
    // visited.
    QChar quote;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (visit(i)) {
            return true;
        }
    }
    return false;
}

// True when the pattern holds am/pm, a/p or ampm outside quoted text.
bool holdsAmPm(const QString& pattern)
{
    // Every unquoted position is checked, so a marker anywhere in the pattern switches all of that
    // pattern's hours to the 12-hour form.
    return anyUnquoted(pattern, [&](int i) {
        const QStringView rest = QStringView(pattern).mid(i);
        return rest.startsWith(u"am/pm", Qt::CaseInsensitive) || rest.startsWith(u"a/p", Qt::CaseInsensitive)
               || rest.startsWith(u"ampm", Qt::CaseInsensitive);
    });
}

class PatternWriter {
public:
    // The writer keeps a reference to formats, so it may only be used while those formats live, as
    // within FormatDateTime's call.
    PatternWriter(const QDateTime& value, const SystemDateFormats& formats)
        : date_(value.date()), time_(value.time()), formats_(formats)
    {
    }

    QString write(const QString& pattern) const
    {
        if (pattern.isEmpty())
            return write(QStringLiteral("c"));
        // This is decided once per pattern text. The t, c, ddddd and dddddd fields call write on
        // the system formats, and each of those decides again from its own text.
        const bool twelveHour = holdsAmPm(pattern);
        QString out;
        QChar lastLetter;
        const int n = int(pattern.size());
        int i = 0;
        while (i < n) {
            const QChar c = pattern[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                // Quoted text is copied without its quotes, and a missing closing quote takes the
                // rest of the pattern.
                int end = int(pattern.indexOf(c, i + 1));
                if (end < 0)
                    end = n;
                out += QStringView(pattern).mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            // Only unquoted / and : become the system separators. Patterns built from Qt formats
            // quote their separators, so those keep the locale's own characters.
            if (c == QLatin1Char('/')) {
                out += formats_.dateSeparator;
                ++i;
                continue;
            }
            if (c == QLatin1Char(':')) {
                out += formats_.timeSeparator;
                ++i;
                continue;
            }
            if (!isAsciiLetter(c)) {
                out += c;
                ++i;
                continue;
            }
            // Letters are read in runs without regard to case: "Dd" is one two-letter day.
            QChar token = asciiUpper(c);
            const int count = runLength(pattern, i);
            // m and mm after an hour are its minutes; mmm and mmmm stay month names.
            if (token == QLatin1Char('M') && lastLetter == QLatin1Char('H') && count <= 2)
                token = QLatin1Char('N');
            // lastLetter changes only on letters, and quoted text is skipped before this point. So
            // any non-letters or quoted text between hh and mm still leave mm reading as minutes.
            lastLetter = token;
            if (token == QLatin1Char('A')) {
                i += writeAmPm(pattern, i, out);
                continue;
            }
            // i moves past the run before the switch. The default case reads the run back as
            // pattern.mid(i - count, count) to keep its original case.
            i += count;
            switch (token.unicode()) {
            case 'D':
                writeDay(count, out);
                break;
            case 'M':
                writeMonth(count, out);
                break;
            case 'Y':
                // Example for the year 2026: y or yy gives "26", and yyy or more gives "2026". The
                // year 2005 gives "05".
                out += count <= 2 ? zeroPadded(date_.year() % 100, 2) : zeroPadded(date_.year(), 4);
                break;
            case 'H': {
                int hour = time_.hour();
                // In 12-hour form, 0 becomes 12, 13 becomes 1 and 12 stays 12. So 00:30 written
                // with hh gives "12".
                if (twelveHour) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += count >= 2 ? zeroPadded(hour, 2) : QString::number(hour);
                break;
            }
            case 'N':
                out += count >= 2 ? zeroPadded(time_.minute(), 2) : QString::number(time_.minute());
                break;
            case 'S':
                out += count >= 2 ? zeroPadded(time_.second(), 2) : QString::number(time_.second());
                break;
            case 'Z':
                out += count >= 3 ? zeroPadded(time_.msec(), 3) : QString::number(time_.msec());
                break;
            case 'T':
                // t is the short time, and tt or longer is the long time. Each is written through
                // write, so its own letters are resolved.
                out += write(count >= 2 ? formats_.longTime : formats_.shortTime);
                break;
            case 'C':
                // Example with the C-locale formats at 14 March 2026 10:30: "14/03/2026 10:30:00".
                // At exactly midnight only "14/03/2026" is written, while a single millisecond
                // past midnight adds the time.
                out += write(formats_.shortDate);
                if (time_.msecsSinceStartOfDay() != 0)
                    out += QLatin1Char(' ') + write(formats_.longTime);
                break;
            default:
                // A letter that is no pattern letter stands for itself.
                out += pattern.mid(i - count, count);
                break;
            }
        }
        return out;
    }

private:
    void writeDay(int count, QString& out) const
    {
        // A run of five gives the short date and six or more the long date, both written through
        // write. dayOfWeek counts Monday as 1, as dayName expects.
        switch (count) {
        case 1: out += QString::number(date_.day()); break;
        case 2: out += zeroPadded(date_.day(), 2); break;
        case 3: out += formats_.names.dayName(date_.dayOfWeek(), QLocale::ShortFormat); break;
        case 4: out += formats_.names.dayName(date_.dayOfWeek(), QLocale::LongFormat); break;
        case 5: out += write(formats_.shortDate); break;
        default: out += write(formats_.longDate); break;
        }
    }

    void writeMonth(int count, QString& out) const
    {
        switch (count) {
        case 1: out += QString::number(date_.month()); break;
        case 2: out += zeroPadded(date_.month(), 2); break;
        case 3: out += formats_.names.monthName(date_.month(), QLocale::ShortFormat); break;
        default: out += formats_.names.monthName(date_.month(), QLocale::LongFormat); break;
        }
    }

    // Writes the am/pm marker starting at i; returns the characters it used.
    int writeAmPm(const QString& pattern, int i, QString& out) const
    {
        const bool afternoon = time_.hour() >= 12;
        const QStringView rest = QStringView(pattern).mid(i);
        // am/pm and a/p copy the letters as the pattern writes them: "AM/PM" at 15:00 gives "PM",
        // and "a/p" at 09:00 gives "a". An a that starts no marker is written as itself and uses
        // one character.
        if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
            out += afternoon ? rest.mid(3, 2) : rest.mid(0, 2);
            return 5;
        }
        if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
            out += afternoon ? rest[2] : rest[0];
            return 3;
        }
        if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
            out += afternoon ? formats_.pmText : formats_.amText;
            return 4;
        }
        out += rest[0];
        return 1;
    }

    QDate date_;
    QTime time_;
    const SystemDateFormats& formats_;
};

// Day, month and year in the order the short date pattern has them.
QString fieldOrder(const QString& shortDate)
{
    // Takes the first unquoted D, M and Y letter in either case, each only once, so "yyyy-mm-dd"
    // gives "YMD". A pattern that lacks any of the three gives "DMY".
    QString order;
    anyUnquoted(shortDate, [&](int i) {
        const QChar u = asciiUpper(shortDate[i]);
        if ((u == QLatin1Char('D') || u == QLatin1Char('M') || u == QLatin1Char('Y')) && !order.contains(u))
            order += u;
        return false;
    });
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

} // namespace

SystemDateFormats SystemDateFormats::fromLocale(const QLocale& locale)
{
    SystemDateFormats f;
    // The C locale gets fixed English (United Kingdom) patterns and names instead of having its Qt
    // formats translated.
    if (locale.language() == QLocale::C) {
        f.shortDate = QStringLiteral("dd/mm/yyyy");
        f.longDate = QStringLiteral("dd mmmm yyyy");
        f.shortTime = QStringLiteral("hh:nn");
        f.longTime = QStringLiteral("hh:nn:ss");
        f.dateSeparator = QStringLiteral("/");
        f.timeSeparator = QStringLiteral(":");
        f.amText = QStringLiteral("AM");
        f.pmText = QStringLiteral("PM");
        f.names = QLocale(QLocale::English, QLocale::UnitedKingdom);
        return f;
    }
    // The separators come from Qt's short date and long time formats, with '/' and ':' used when
    // those formats hold none.
    const QString qtShortDate = locale.dateFormat(QLocale::ShortFormat);
    f.shortDate = patternFromQtFormat(qtShortDate);
    f.longDate = patternFromQtFormat(locale.dateFormat(QLocale::LongFormat));
    f.shortTime = patternFromQtFormat(locale.timeFormat(QLocale::ShortFormat));
    f.longTime = patternFromQtFormat(locale.timeFormat(QLocale::LongFormat));
    f.dateSeparator = separatorOf(qtShortDate, QStringLiteral("/"));
    f.timeSeparator = separatorOf(locale.timeFormat(QLocale::LongFormat), QStringLiteral(":"));
    f.amText = locale.amText();
    f.pmText = locale.pmText();
    f.names = locale;
    return f;
}

SystemDateFormats SystemDateFormats::current()
{
    // The formats are built from the running locale on each call, so every overload that takes no
    // formats repeats this work.
    return fromLocale(QLocale());
}

QString SystemDateFormats::dateOrder() const
{
    return fieldOrder(shortDate);
}

QString FormatDateTime(const QString& pattern, const QDateTime& value)
{
    return FormatDateTime(pattern, value, SystemDateFormats::current());
}

QString FormatDateTime(const QString& pattern, const QDateTime& value, const SystemDateFormats& formats)
{
    if (!value.isValid())
        return {};
    return PatternWriter(value, formats).write(pattern);
}

QString formatShortDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Midnight is used because ddddd writes only the date.
    return FormatDateTime(QStringLiteral("ddddd"), QDateTime(date, QTime(0, 0)));
}

std::optional<QDate> parseShortDate(const QString& text)
{
    return parseShortDate(text, SystemDateFormats::current());
}

std::optional<QDate> parseShortDate(const QString& text, const SystemDateFormats& formats)
{
    // The locale's separator characters are accepted along with '/', '-', '.' and the blank, in
    // any mix.
    auto isSeparator = [&](QChar c) {
        return formats.dateSeparator.contains(c) || c == QLatin1Char('/') || c == QLatin1Char('-')
               || c == QLatin1Char('.') || c == QLatin1Char(' ');
    };
    const QString typed = text.trimmed();
    QStringList groups;
    int i = 0;
    // Splits the text into digit groups. Each group after the first must follow one or more
    // separators, the text must end in a digit, and any other character fails. Empty text leaves
    // no groups and fails below.
    while (i < typed.size()) {
        if (i > 0) {
            // Between two numbers: one or more separators.
            const int start = i;
            while (i < typed.size() && isSeparator(typed[i]))
                ++i;
            if (i == start || i == typed.size())
                return std::nullopt;
        }
        const int start = i;
        while (i < typed.size() && typed[i] >= QLatin1Char('0') && typed[i] <= QLatin1Char('9'))
            ++i;
        if (i == start)
            return std::nullopt;
        groups << typed.mid(start, i - start);
    }
    if (groups.size() != 3)
        return std::nullopt;

    // Groups go to day, month and year in the short date's order. For example, "14.3.26" under DMY
    // gives day 14, month 3 and year 2026.
    const QString order = fieldOrder(formats.shortDate);
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const QString& group = groups[k];
        const int number = group.toInt();
        switch (order[k].unicode()) {
        case 'D':
            if (group.size() > 2)
                return std::nullopt;
            day = number;
            break;
        case 'M':
            if (group.size() > 2)
                return std::nullopt;
            month = number;
            break;
        default:
            // A year of one or two digits maps 0-49 to 2000-2049 and 50-99 to 1950-1999, so "49"
            // is 2049 and "50" is 1950. Three digits, or more than four, fail; four digits are
            // taken as they stand.
            if (group.size() == 3 || group.size() > 4)
                return std::nullopt;
            year = group.size() <= 2 ? (number < 50 ? 2000 + number : 1900 + number) : number;
            break;
        }
    }
    // QDate rejects out-of-range values such as 31/02 or month 0, which gives nullopt.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

double toDateTimeNumber(const QDate& date)
{
    if (!date.isValid())
        return 0.0;
    // Example: 31 December 1899 gives 1, and earlier dates give negative numbers. An invalid date
    // gives 0, the same number as 30 December 1899 itself.
    return double(QDate(1899, 12, 30).daysTo(date));
}

double toDateTimeNumber(const QDateTime& value)
{
    if (!value.isValid())
        return 0.0;
    // The time adds its milliseconds over the 86400000 in a day: 10:30 is 37800000 ms, which adds
    // 0.4375.
    return toDateTimeNumber(value.date()) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace kelvane
