#pragma once
// Reading the compared field of the current row for a record search. A value
// that cannot be read (an unknown field, a value of the wrong kind) counts as
// the empty text or 0, and the search goes on.
#include "data/Dataset.h"

#include <QString>

namespace kelvane {

// Letters a to z in upper case, every other character as it is.
QString upperCaseAtoZ(const QString& text);

// The field's text as a user sees it, letters a to z in upper case.
QString fieldTextUpper(const Dataset& data, const QString& field);

// The field's value as a real: dates and date-times as date-time numbers (days
// from 30 December 1899), numbers as they are, anything else 0.
double fieldNumber(const Dataset& data, const QString& field);

} // namespace kelvane
