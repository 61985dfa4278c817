#include "platform/IniFile.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>

namespace kelvane {

namespace {

// The name of a "[section]" line, or nothing for any other line.
std::optional<QString> sectionOf(const QString& line)
{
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
    if (trimmed.isEmpty() || isComment(trimmed) || trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    const QString key = trimmed.left(equals).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

QString valueOf(const QString& line)
{
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString keyLine(const QString& key, QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return key + u'=' + value;
}

// UTF-8 when the bytes are valid UTF-8, otherwise the single-byte Latin-1 text
// that older files were written in.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path))
{
    reload();
}

void IniFile::reload()
{
    lines_.clear();
    modified_ = false;
    error_.clear();
    QFile file(path_);
    if (!file.exists()) {
        status_ = Status::Missing;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        status_ = Status::Unreadable;
        error_ = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        status_ = Status::Unreadable;
        error_ = file.errorString();
        return;
    }
    status_ = Status::Loaded;
    QString text = decode(bytes);
    if (text.isEmpty())
        return;
    lines_ = text.split(u'\n');
    // A final line break does not start another line.
    if (lines_.back().isEmpty())
        lines_.removeLast();
    for (QString& line : lines_)
        if (line.endsWith(u'\r'))
            line.chop(1);
}

std::optional<IniFile::Span> IniFile::findSection(const QString& section) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const auto name = sectionOf(lines_[i]);
        if (!name || !sameName(*name, section))
            continue;
        Span span{i, int(lines_.size())};
        for (int j = i + 1; j < lines_.size(); ++j) {
            if (sectionOf(lines_[j])) {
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
    for (int i = span.header + 1; i < span.end; ++i) {
        const auto name = keyOf(lines_[i]);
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
    return valueOf(lines_[line]);
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    auto value = rawValue(section, key);
    if (!value)
        return defaultValue;
    if (value->size() >= 2 && value->startsWith(u'"') && value->endsWith(u'"'))
        *value = value->mid(1, value->size() - 2);
    return value->left(MaxValueLength);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto value = rawValue(section, key);
    if (!value)
        return defaultValue;
    bool ok = false;
    int number = 0;
    if (value->size() > 2 && (value->startsWith(QStringLiteral("0x")) || value->startsWith(QStringLiteral("0X"))))
        number = value->mid(2).toInt(&ok, 16);
    else
        number = value->toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    const auto value = rawValue(section, key);
    if (!value)
        return defaultValue;
    bool ok = false;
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
    for (const QString& line : lines_) {
        const auto name = sectionOf(line);
        if (!name)
            continue;
        bool seen = false;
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
        if (const auto name = keyOf(lines_[i]))
            names << *name;
    return names;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    modified_ = true;
    const QString line = keyLine(key, value);
    const auto span = findSection(section);
    if (!span) {
        if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty())
            lines_ << QString();
        lines_ << u'[' + section + u']' << line;
        return;
    }
    const int existing = findKey(*span, key);
    if (existing >= 0) {
        lines_[existing] = line;
        return;
    }
    // After the section's last key (or its header), so that blank lines and
    // comments before the next section stay where they are.
    int after = span->header;
    for (int i = span->header + 1; i < span->end; ++i)
        if (keyOf(lines_[i]))
            after = i;
    lines_.insert(after + 1, line);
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
    lines_.removeAt(line);
    modified_ = true;
}

void IniFile::eraseSection(const QString& section)
{
    while (const auto span = findSection(section)) {
        lines_.remove(span->header, span->end - span->header);
        modified_ = true;
    }
}

QByteArray IniFile::contents() const
{
    QByteArray bytes;
    for (const QString& line : lines_) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool IniFile::save(std::optional<QFileDevice::Permissions> permissions)
{
    if (status_ == Status::Unreadable) {
        error_ = QStringLiteral("the file could not be read, so it is not replaced");
        return false;
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        error_ = file.errorString();
        return false;
    }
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
    status_ = Status::Loaded;
    modified_ = false;
    error_.clear();
    return true;
}

} // namespace kelvane
