#include "platform/DateTimeFormat.h"

// Interim: the full pattern engine replaces this file.
namespace kelvane {

QString FormatDateTime(const QString&, const QDateTime& value)
{
    return value.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString formatShortDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

std::optional<QDate> parseShortDate(const QString& text)
{
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace kelvane
