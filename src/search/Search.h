#pragma once
// Record search: the editors find rows by scanning their table in the
// "Searching" window (the one registered in the context). Each returns true
// when a row was found and the user did not cancel; the table is then on that row, otherwise back on
// the row it was on.
#include "data/DataSource.h"
#include "platform/Context.h"

#include <QDate>
#include <QString>

namespace kelvane {

// The first row, from the top, whose field begins with text (trimmed, in upper
// case; compared with the field's text in upper case). Says "No match for : "
// and the text when there is none.
bool FindText(Context& context, const QString& text, DataSource& source, const QString& fieldName);
// The same, from the row after the current one.
bool FindNextText(Context& context, const QString& text, DataSource& source, const QString& fieldName);

// The first row, from the top, whose date field lies between startDate and
// endDate inclusive. With showMessage, says "No dates found for :" and the two
// dates when there is none.
bool FindDateRange(Context& context, DataSource& source, const QString& fieldName, bool showMessage,
                   const QDate& startDate, const QDate& endDate);
// The same, from the row after the current one.
bool FindNextDateRange(Context& context, DataSource& source, const QString& fieldName, bool showMessage,
                       const QDate& startDate, const QDate& endDate);

// The search form of a text: characters of code 32 and below removed at both
// ends, letters a to z in upper case.
QString searchTextOf(const QString& text);

} // namespace kelvane
