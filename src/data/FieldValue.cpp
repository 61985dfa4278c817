/*
 * Converts field values between three forms: what code and bound controls hand in (fieldValue,
 * parseFieldText), what SQLite columns hold (readFieldValue on read, storedValue on write), and
 * the text a user sees (fieldText). Each function switches on FieldType. Index, Link and Integer
 * values are held as int, Number and Money as double with Money rounded to four decimals, and
 * Boolean as bool. Dates are held as QDate and stored as ISO text. A value that does not fit
 * throws a FieldValueError carrying the field's name and a message meant for the user.
 */
#include "data/FieldValue.h"

#include "data/Statement.h"
#include "platform/DateTimeFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace kelvane {

namespace {

bool isIntegerType(FieldType type)
{
    return type == FieldType::Index || type == FieldType::Link || type == FieldType::Integer;
}

bool isRealType(FieldType type)
{
    return type == FieldType::Number || type == FieldType::Money;
}

QString notWhole(const QString& text)
{
    return QStringLiteral("'%1' is not a valid whole number.").arg(text);
}

QString notNumber(const QString& text)
{
    return QStringLiteral("'%1' is not a valid number.").arg(text);
}

QString notDate(const QString& text)
{
    return QStringLiteral("'%1' is not a valid date.").arg(text);
}

QString notBoolean(const QString& text)
{
    return QStringLiteral("'%1' is not True or False.").arg(text);
}

double roundMoney(double value)
{
    // Rounds to four decimal places: 12.34567 becomes 123456.7, which rounds to 123457, giving
    // 12.3457.
    return std::round(value * 10000.0) / 10000.0;
}

std::optional<int> toInt32(qint64 value)
{
    // Anything outside the 32-bit int range, such as 3000000000, is refused rather than truncated.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    // The user's locale is tried first and the C locale with its '.' decimal point second, so both
    // forms of typing are accepted. Results that are not finite are rejected.
    double d = QLocale().toDouble(text, &ok);
    if (!ok)
        d = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<bool> parseBoolean(const QString& text)
{
    // Matching ignores surrounding blanks and case. Only true/yes/1 and false/no/0 are accepted,
    // so "2" yields nullopt.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<QDate> parseDate(const QString& text)
{
    const QString t = text.trimmed();
    // The short date format is tried first. Next, the first ten characters are read as an ISO
    // date, accepted only if the text ends there or continues after a space or 'T'; any time part
    // is dropped.
    if (auto d = parseShortDate(t))
        return d;
    QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    if (iso.isValid() && (t.size() == 10 || t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T')))
        return iso;
    return std::nullopt;
}

bool isNumericVariant(const QVariant& value)
{
    // Bool counts as numeric, so true may go into an integer field as 1 or into a Money field as
    // 1.0. Strings and dates do not count.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

QVariant fieldValue(FieldType type, const QVariant& value, const QString& field)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isString = value.typeId() == QMetaType::QString;
    // A blank string means null for every type except Text and Memo, which keep their blanks.
    if (isString && value.toString().trimmed().isEmpty() && type != FieldType::Text && type != FieldType::Memo)
        return QVariant();
    // Other strings take the same parsing path as typed text.
    if (isString && type != FieldType::Text && type != FieldType::Memo)
        return parseFieldText(type, value.toString(), field);

    if (isIntegerType(type)) {
        // A fractional double such as 2.5 is refused while 3.0 passes; NaN fails the floor
        // comparison and infinity fails the isfinite test.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            double d = value.toDouble();
            if (std::floor(d) != d || !std::isfinite(d))
                throw FieldValueError(field, notWhole(QString::number(d)));
        }
        if (!isNumericVariant(value))
            throw FieldValueError(field, notWhole(value.toString()));
        auto i = toInt32(value.toLongLong());
        if (!i)
            throw FieldValueError(field, notWhole(value.toString()));
        return QVariant(*i);
    }
    if (isRealType(type)) {
        if (!isNumericVariant(value))
            throw FieldValueError(field, notNumber(value.toString()));
        double d = value.toDouble();
        return QVariant(type == FieldType::Money ? roundMoney(d) : d);
    }
    switch (type) {
    case FieldType::Boolean:
        if (!isNumericVariant(value))
            throw FieldValueError(field, notBoolean(value.toString()));
        // Any non-zero number is true.
        return QVariant(value.toBool());
    case FieldType::Date:
        if (value.typeId() == QMetaType::QDate) {
            // An invalid QDate is stored as null instead of failing.
            if (!value.toDate().isValid())
                return QVariant();
            return value;
        }
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().date());
        throw FieldValueError(field, notDate(value.toString()));
    case FieldType::Text:
    case FieldType::Memo:
        // A date put into a text field is written in the short date format.
        if (value.typeId() == QMetaType::QDate)
            return QVariant(formatShortDate(value.toDate()));
        return QVariant(value.toString());
    default:
        return value;
    }
}

QVariant readFieldValue(const Statement& statement, int column, FieldType type)
{
    // The conversion is chosen by the column's storage class, not only by the field type, because
    // an SQLite column can hold any class.
    const int storage = statement.storageClass(column);
    if (storage == SQLITE_NULL)
        return QVariant();
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(statement.text(column));
    case FieldType::Index:
    case FieldType::Link:
    case FieldType::Integer:
        if (storage == SQLITE_INTEGER) {
            qint64 v = statement.int64(column);
            if (auto i = toInt32(v))
                return QVariant(*i);
            // An integer outside the int range is returned as qlonglong rather than failing on
            // read.
            return QVariant(qlonglong(v));
        }
        if (storage == SQLITE_FLOAT) {
            double d = statement.real(column);
            // A whole float within int range comes back as int, while 7.5 stays a double.
            if (std::floor(d) == d)
                if (auto i = toInt32(qint64(d)))
                    return QVariant(*i);
            return QVariant(d);
        }
        return statement.value(column);
    case FieldType::Number:
    case FieldType::Money:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return QVariant(statement.real(column));
        return statement.value(column);
    case FieldType::Boolean:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return QVariant(statement.real(column) != 0.0);
        // A boolean stored as text such as "yes" is parsed, and unrecognised text is returned raw.
        if (auto b = parseBoolean(statement.text(column)))
            return QVariant(*b);
        return statement.value(column);
    case FieldType::Date: {
        if (storage == SQLITE_TEXT) {
            const QString text = statement.text(column);
            // Only the leading ISO date is read, and text that does not parse is returned as a
            // string so it can still be shown.
            QDate d = QDate::fromString(text.left(10), Qt::ISODate);
            if (d.isValid())
                return QVariant(d);
            return QVariant(text);
        }
        return statement.value(column);
    }
    }
    return statement.value(column);
}

QVariant storedValue(FieldType type, const QVariant& value)
{
    if (value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Boolean:
        // Booleans are written as 0/1 and dates as ISO text, which is the form readFieldValue
        // parses back. Money is rounded again in case a caller bypassed fieldValue.
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    case FieldType::Date:
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().toString(Qt::ISODate));
        return value;
    case FieldType::Money:
        return QVariant(roundMoney(value.toDouble()));
    default:
        return value;
    }
}

QString fieldText(FieldType type, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (type) {
    case FieldType::Boolean:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    case FieldType::Date:
        if (value.typeId() == QMetaType::QDate)
            return formatShortDate(value.toDate());
        return value.toString();
    case FieldType::Number:
    case FieldType::Money:
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    default:
        return value.toString();
    }
}

QVariant parseFieldText(FieldType type, const QString& text, const QString& field)
{
    // Text and Memo are not trimmed, and only a fully empty string counts as null.
    if (type == FieldType::Text || type == FieldType::Memo)
        return text.isEmpty() ? QVariant() : QVariant(text);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::Index:
    case FieldType::Link:
    case FieldType::Integer: {
        bool ok = false;
        // The plain parse comes first, and the locale parse is the fallback for group separators,
        // such as "1,000" in an English locale.
        qint64 v = t.toLongLong(&ok);
        if (!ok)
            v = QLocale().toLongLong(t, &ok);
        // A number outside the int range gets the same "not a whole number" message as unparsable
        // text.
        auto i = ok ? toInt32(v) : std::nullopt;
        if (!i)
            throw FieldValueError(field, notWhole(t));
        return QVariant(*i);
    }
    case FieldType::Number:
    case FieldType::Money: {
        auto d = parseNumber(t);
        if (!d)
            throw FieldValueError(field, notNumber(t));
        return QVariant(type == FieldType::Money ? roundMoney(*d) : *d);
    }
    case FieldType::Boolean: {
        auto b = parseBoolean(t);
        if (!b)
            throw FieldValueError(field, notBoolean(t));
        return QVariant(*b);
    }
    case FieldType::Date: {
        auto d = parseDate(t);
        if (!d)
            throw FieldValueError(field, notDate(t));
        return QVariant(*d);
    }
    default:
        return QVariant(text);
    }
}

} // namespace kelvane
