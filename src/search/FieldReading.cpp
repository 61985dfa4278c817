/*
 * Reads a row's field for the search scan, turning a StoreError into the empty text or 0 so that
 * one unreadable field does not stop a search.
 */
#include "search/FieldReading.h"

#include "platform/DateTimeFormat.h"

#include <QDate>
#include <QDateTime>

namespace kelvane {

QString upperCaseAtoZ(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(char16_t(c.unicode() - 'a' + 'A'));
    return upper;
}

QString fieldTextUpper(const Dataset& data, const QString& field)
{
    try {
        return upperCaseAtoZ(data.text(field));
    } catch (const StoreError&) {
        return QString();
    }
}

double fieldNumber(const Dataset& data, const QString& field)
{
    QVariant value;
    try {
        value = data.value(field);
    } catch (const StoreError&) {
        return 0.0;
    }
    if (value.isNull() || !value.isValid())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return toDateTimeNumber(value.toDate());
    case QMetaType::QDateTime:
        return toDateTimeNumber(value.toDateTime());
    // Text in ISO date form counts as that date; otherwise it is read as a number, and as 0 when
    // it is neither.
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            return toDateTimeNumber(date);
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? number : 0.0;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? number : 0.0;
    }
    }
}

} // namespace kelvane
