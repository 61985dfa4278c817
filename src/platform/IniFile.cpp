/*
 * Keeps an INI file as a list of lines, each with the decoded text used for matching and the exact
 * bytes written back. reload() fills that list, choosing UTF-8 or the Windows code page line by
 * line. Readers find a section's span with findSection, a key inside it with findKey, and parse
 * the text after the first '='. Writers change the list through makeLine, so that new lines follow
 * the file's encoding, and they set the modified flag. contents() joins the bytes with CR LF, and
 * save() replaces the file through QSaveFile.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>

namespace kelvane {

namespace {

// The name of a "[section]" line, or nothing for any other line.
std::optional<QString> sectionOf(const QString& line)
{
    // Blanks around the line are ignored and anything after the closing bracket is dropped, so "[
    // Main ] ; note" names Main.
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<QString> keyOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    // A line opening with '[' is never a key, even an unclosed one holding '=', such as "[x=1".
    if (trimmed.isEmpty() || isComment(trimmed) || trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    // A line with no '=', or one that starts with it such as "=5", has no key.
    if (equals <= 0)
        return std::nullopt;
    const QString key = trimmed.left(equals).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

QString valueOf(const QString& line)
{
    // Only called on lines keyOf accepted, so the '=' exists; the split is at the first one, so
    // "path=a=b" gives "a=b".
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString keyLine(const QString& key, QString value)
{
    // CR LF is replaced first, so it becomes one blank rather than two.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return key + u'=' + value;
}

// The characters of bytes 0x80 to 0x9F in the Windows code page 1252; the five
// bytes it leaves undefined stand for the control characters of the same
// number, so that every byte reads as some character and writes back as itself.
constexpr char16_t WindowsHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindowsCodePage(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    // Each byte gives exactly one character: bytes 0x80 to 0x9F are looked up in the table by
    // their offset from 0x80, and every other byte keeps its own number as the code point.
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte >= 0x80 && byte < 0xA0 ? QChar(WindowsHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// The text in the Windows code page 1252; nothing when a character has no byte there.
std::optional<QByteArray> toWindowsCodePage(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // The inverse mapping: code points below 0x80 and from 0xA0 to 0xFF are their own byte;
        // any other is searched for in the table and written as 0x80 plus its index.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes += char(code);
            continue;
        }
        const auto* found = std::find(std::begin(WindowsHighControls), std::end(WindowsHighControls), code);
        if (found == std::end(WindowsHighControls))
            return std::nullopt;
        bytes += char(0x80 + (found - std::begin(WindowsHighControls)));
    }
    return bytes;
}

// The line's bytes as UTF-8 when they are valid UTF-8.
std::optional<QString> fromUtf8(const QByteArray& bytes)
{
    // ConvertInitialBom keeps a leading byte-order mark as a character instead of dropping it, so
    // the text still matches its bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// A line as it reads: UTF-8 when valid, otherwise the Windows code page.
QString decodeLine(const QByteArray& bytes)
{
    if (auto text = fromUtf8(bytes))
        return *text;
    return fromWindowsCodePage(bytes);
}

// The whole number in the text, decimal or hexadecimal as readInteger takes
// it, with any count of digits: numbers beyond 64 bits are held at the largest
// (or smallest) 64-bit value. Nothing when the text is not a whole number.
std::optional<qint64> wholeNumber(const QString& text)
{
    // The prefix counts only with at least one character after it; "0x" alone is parsed as decimal
    // and fails.
    const bool hex = text.size() > 2 && (text.startsWith(QStringLiteral("0x")) || text.startsWith(QStringLiteral("0X")));
    bool ok = false;
    const qint64 number = hex ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (ok)
        return number;
    // Too many digits for 64 bits: the sign tells which end it lies beyond.
    QStringView digits(text);
    // Example: "99999999999999999999" fails toLongLong, every character is a digit and there is no
    // minus sign, so the largest qint64 is given; a leading '-' gives the smallest; "12ab" gives
    // nothing. Hex takes no sign here, so an overlong hex number is held at the largest.
    bool negative = false;
    if (hex) {
        digits = digits.mid(2);
    } else if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        // isxdigit is given 0 for non-ASCII characters, so it never receives a value outside
        // unsigned char.
        const bool digit = hex ? std::isxdigit(c.unicode() < 0x80 ? int(c.unicode()) : 0) != 0
                               : (c >= u'0' && c <= u'9');
        if (!digit)
            return std::nullopt;
    }
    return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path))
{
    reload();
}

void IniFile::reload()
{
    // Every field is reset first, so a failed read leaves an empty, unmodified file whose reads
    // give their defaults.
    lines_.clear();
    byteOrderMark_.clear();
    encoding_ = Encoding::Utf8;
    modified_ = false;
    error_.clear();
    QFile file(path_);
    // A missing file is no error: it stays empty with status Missing, and save() creates it.
    if (!file.exists()) {
        status_ = Status::Missing;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        status_ = Status::Unreadable;
        error_ = file.errorString();
        return;
    }
    QByteArray bytes = file.readAll();
    // readAll can stop part way; this check keeps a partly read file from being taken as whole and
    // then overwritten by save().
    if (file.error() != QFileDevice::NoError) {
        status_ = Status::Unreadable;
        error_ = file.errorString();
        return;
    }
    status_ = Status::Loaded;
    // The mark is held apart so that it is not part of the first line's text; contents() puts it
    // back in front.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        byteOrderMark_ = bytes.left(3);
        bytes.remove(0, 3);
    }
    // A file holding nothing but the mark is Loaded with no lines.
    if (bytes.isEmpty())
        return;
    // Splitting on LF and chopping a trailing CR reads both LF and CR LF files. Example:
    // "a=1\r\nb=2\r\n" splits into "a=1\r", "b=2\r" and an empty last part, which is dropped,
    // leaving two lines.
    QList<QByteArray> rawLines = bytes.split('\n');
    // A final line break does not start another line.
    if (rawLines.back().isEmpty())
        rawLines.removeLast();
    for (QByteArray& raw : rawLines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        // One line that is not valid UTF-8 switches the whole file to the code page, so the lines
        // the program writes later use it too; the raw bytes are kept so that this line is written
        // back unchanged.
        const std::optional<QString> utf8 = fromUtf8(raw);
        if (!utf8)
            encoding_ = Encoding::WindowsCodePage;
        lines_.append({utf8 ? *utf8 : fromWindowsCodePage(raw), raw});
    }
}

IniFile::Line IniFile::makeLine(const QString& text) const
{
    if (encoding_ == Encoding::WindowsCodePage) {
        // Only when the bytes read back as the same text: bytes that happen to
        // form valid UTF-8 would read as something else.
        const std::optional<QByteArray> bytes = toWindowsCodePage(text);
        // decodeLine applies the same rule reload() uses, so the check shows how the bytes would
        // read back after saving.
        if (bytes && decodeLine(*bytes) == text)
            return {text, *bytes};
    }
    // UTF-8 serves both a UTF-8 file and a text the code page cannot hold or would read back
    // differently.
    return {text, text.toUtf8()};
}

void IniFile::insertLine(qsizetype at, const QString& text)
{
    lines_.insert(at, makeLine(text));
}

std::optional<IniFile::Span> IniFile::findSection(const QString& section) const
{
    // Only the first header with a matching name counts, so a repeated section is not seen by
    // reads or writes. Its span runs to the next header of any name, or to the end of the file.
    // Example: "[a]", "x=1", "[b]" gives a the span header 0, end 2.
    for (int i = 0; i < lines_.size(); ++i) {
        const auto name = sectionOf(lines_[i].text);
        if (!name || !sameName(*name, section))
            continue;
        Span span{i, int(lines_.size())};
        for (int j = i + 1; j < lines_.size(); ++j) {
            if (sectionOf(lines_[j].text)) {
                span.end = j;
                break;
            }
        }
        return span;
    }
    return std::nullopt;
}

int IniFile::findKey(const Span& span, const QString& key) const
{
    // The first matching key in the span wins; later duplicates in the section are ignored.
    for (int i = span.header + 1; i < span.end; ++i) {
        const auto name = keyOf(lines_[i].text);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::rawValue(const QString& section, const QString& key) const
{
    const auto span = findSection(section);
    if (!span)
        return std::nullopt;
    const int line = findKey(*span, key);
    if (line < 0)
        return std::nullopt;
    return valueOf(lines_[line].text);
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    auto value = rawValue(section, key);
    if (!value)
        return defaultValue;
    // Only an enclosing pair is stripped: "\"a b\"" gives a b, while a lone '"' stays. The cut to
    // MaxValueLength comes after stripping.
    if (value->size() >= 2 && value->startsWith(u'"') && value->endsWith(u'"'))
        *value = value->mid(1, value->size() - 2);
    return value->left(MaxValueLength);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto value = rawValue(section, key);
    if (!value)
        return defaultValue;
    const std::optional<qint64> number = wholeNumber(*value);
    // The number is checked in 64 bits, so a value held at a 64-bit end and one just past int's
    // range both give the default.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return defaultValue;
    return int(*number);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue, int minimum,
                         int maximum) const
{
    const auto value = rawValue(section, key);
    const std::optional<qint64> number = value ? wholeNumber(*value) : std::nullopt;
    if (!number)
        return defaultValue;
    // Clamping in 64 bits lets a value held at the largest qint64 still land on maximum. Example:
    // "300" with 0..255 gives 255, and "-7" gives 0.
    return int(std::clamp(*number, qint64(minimum), qint64(maximum)));
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    const auto value = rawValue(section, key);
    const std::optional<qint64> number = value ? wholeNumber(*value) : std::nullopt;
    // Example: "2" is true, "0x0" is false, and "yes" gives the default.
    return number ? *number != 0 : defaultValue;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    const auto value = rawValue(section, key);
    if (!value)
        return defaultValue;
    bool ok = false;
    // The C locale fixes the decimal point, so "1,5" gives the default whatever the user's locale;
    // isfinite also turns "inf" and "nan" into the default.
    const double number = QLocale::c().toDouble(*value, &ok);
    return ok && std::isfinite(number) ? number : defaultValue;
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section).has_value();
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return rawValue(section, key).has_value();
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line& line : lines_) {
        const auto name = sectionOf(line.text);
        if (!name)
            continue;
        bool seen = false;
        // Names are compared without case, so "[Main]" and "[MAIN]" give one entry, spelled as
        // first seen.
        for (const QString& known : names)
            seen = seen || sameName(known, *name);
        if (!seen)
            names << *name;
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const auto span = findSection(section);
    if (!span)
        return names;
    for (int i = span->header + 1; i < span->end; ++i)
        if (const auto name = keyOf(lines_[i].text))
            names << *name;
    return names;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Set before anything else, so writing the value already stored still marks the file modified.
    modified_ = true;
    const QString line = keyLine(key, value);
    const auto span = findSection(section);
    if (!span) {
        // A blank line separates the new section from the one before, unless the file is empty or
        // already ends in a blank line.
        if (!lines_.isEmpty() && !lines_.back().text.trimmed().isEmpty())
            insertLine(lines_.size(), QString());
        insertLine(lines_.size(), u'[' + section + u']');
        insertLine(lines_.size(), line);
        return;
    }
    const int existing = findKey(*span, key);
    if (existing >= 0) {
        // Rebuilt through makeLine, so the replaced line takes the file's encoding and the key's
        // spelling as passed in.
        lines_[existing] = makeLine(line);
        return;
    }
    // After the section's last key (or its header), so that blank lines and
    // comments before the next section stay where they are.
    int after = span->header;
    for (int i = span->header + 1; i < span->end; ++i)
        if (keyOf(lines_[i].text))
            after = i;
    insertLine(after + 1, line);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseKey(const QString& section, const QString& key)
{
    const auto span = findSection(section);
    if (!span)
        return;
    const int line = findKey(*span, key);
    if (line < 0)
        return;
    // Only the first matching key is removed; the flag is set only when a line was actually
    // removed.
    lines_.removeAt(line);
    modified_ = true;
}

void IniFile::eraseSection(const QString& section)
{
    // Repeats until no header matches, so every section of that name goes, each with all its lines
    // up to the next header, comments and blank lines included.
    while (const auto span = findSection(section)) {
        lines_.remove(span->header, span->end - span->header);
        modified_ = true;
    }
}

QByteArray IniFile::contents() const
{
    // Every line ends in CR LF, the last one included; a file with no lines gives only the mark,
    // if there is one.
    QByteArray bytes = byteOrderMark_;
    for (const Line& line : lines_) {
        bytes += line.bytes;
        bytes += "\r\n";
    }
    return bytes;
}

bool IniFile::save(std::optional<QFileDevice::Permissions> permissions)
{
    // An Unreadable file holds no lines, so saving would replace it with nothing.
    if (status_ == Status::Unreadable) {
        error_ = QStringLiteral("the file could not be read, so it is not replaced");
        return false;
    }
    // QSaveFile writes to a temporary file; when commit() is not reached, the temporary file is
    // dropped and the old file stays.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        error_ = file.errorString();
        return false;
    }
    // The permissions are set before any data is written; on failure, cancelWriting keeps the old
    // file in place.
    if (permissions && !file.setPermissions(*permissions)) {
        error_ = file.errorString();
        file.cancelWriting();
        return false;
    }
    const QByteArray bytes = contents();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error_ = file.errorString();
        return false;
    }
    // A file that was Missing now exists, so the status becomes Loaded.
    status_ = Status::Loaded;
    modified_ = false;
    error_.clear();
    return true;
}

} // namespace kelvane
