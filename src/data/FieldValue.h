#pragma once
// Values of fields by their type: as held in a row (QVariant), as stored in
// SQLite, and as text typed or shown by the user.
#include "data/Dataset.h"

#include <QString>
#include <QVariant>

namespace kelvane {

class Statement;

// The value as a field of the type holds it: int for index, link and integer
// fields, double for numbers and money (money rounded to four decimals), bool,
// QDate, QString; null stays null. Throws FieldValueError when it does not fit.
QVariant fieldValue(FieldType type, const QVariant& value, const QString& field);

// A result column read as a field of the type.
QVariant readFieldValue(const Statement& statement, int column, FieldType type);

// The value to bind for storing: dates as ISO text, booleans 0/1.
QVariant storedValue(FieldType type, const QVariant& value);

// The value as the user sees it.
QString fieldText(FieldType type, const QVariant& value);

// Typed text read as the type; empty text is null. Throws FieldValueError
// with a message for the user when the text does not fit.
QVariant parseFieldText(FieldType type, const QString& text, const QString& field);

} // namespace kelvane
