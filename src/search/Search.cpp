/*
 * Sets up and runs the searching window for the four public find calls. Each fills the request
 * fields of the registered TSearchForm, or of a local one when none is registered, then shows it
 * modally; the window scans on activation and closes itself, and FFound and FCancelled then decide
 * the result and whether a not-found message appears. Text searches report a miss in every case;
 * date range searches only with showMessage.
 */
#include "search/Search.h"

#include "search/FieldReading.h"
#include "search/TSearchForm.h"
#include "platform/DateTimeFormat.h"
#include "platform/Ui.h"

#include <QDateTime>

#include <optional>

namespace kelvane {

namespace {

enum class From { First, Next };

// Shows the searching window over the request already stored in it; true when
// a row was found and the user did not cancel.
bool runSearch(Context& context, TSearchForm& form)
{
    // runModal returns once the form has closed itself; the flags it left are read afterwards.
    context.ui.runModal(form);
    return form.FFound && !form.FCancelled;
}

// The application's searching window; a window of its own when none was made.
template <typename Work>
bool withSearchForm(Context& context, Work work)
{
    // A form kept in the context is reused, so each search overwrites the previous request.
    if (context.objects.get<TSearchForm>())
        return work(*context.objects.get<TSearchForm>());
    TSearchForm local(context);
    return work(local);
}

bool textSearch(Context& context, const QString& text, DataSource& source, const QString& fieldName, From from)
{
    return withSearchForm(context, [&](TSearchForm& form) {
        form.FFieldName = fieldName;
        form.FDataSource = &source;
        form.FRangeSearch = false;
        // Trimmed and upper-cased here to match rowMatches, which compares the field's upper-cased
        // text.
        form.FSearchText = searchTextOf(text);
        // Text searches never read the range bounds; they are zeroed.
        form.FLowValue = 0.0;
        form.FHighValue = 0.0;
        form.FFromFirst = from == From::First;
        const bool found = runSearch(context, form);
        // A cancelled search shows no message; the message quotes the normalised text.
        if (!form.FCancelled && !form.FFound)
            context.ui.information(QStringLiteral("No match for : ") + form.FSearchText);
        return found;
    });
}

bool dateRangeSearch(Context& context, DataSource& source, const QString& fieldName, bool showMessage,
                     const QDate& startDate, const QDate& endDate, From from)
{
    return withSearchForm(context, [&](TSearchForm& form) {
        form.FFieldName = fieldName;
        form.FDataSource = &source;
        form.FRangeSearch = true;
        form.FSearchText.clear();
        // Bounds use the same date-time number scale that fieldNumber gives the field.
        form.FLowValue = toDateTimeNumber(startDate);
        form.FHighValue = toDateTimeNumber(endDate);
        form.FFromFirst = from == From::First;
        const bool found = runSearch(context, form);
        if (showMessage && !form.FCancelled && !form.FFound) {
            const QString pattern = QStringLiteral("dddd dd mmmm yyyy");
            const QString range = FormatDateTime(pattern, QDateTime(startDate, QTime(0, 0))) + QStringLiteral(" - ")
                                  + FormatDateTime(pattern, QDateTime(endDate, QTime(0, 0)));
            context.ui.information(paragraphs(QStringLiteral("No dates found for :"), range));
        }
        return found;
    });
}

} // namespace

QString searchTextOf(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Codes 32 and below are space and control characters: "\t ab \n" becomes "AB".
    while (start < end && text[start].unicode() <= 32)
        ++start;
    while (end > start && text[end - 1].unicode() <= 32)
        --end;
    return upperCaseAtoZ(text.mid(start, end - start));
}

bool FindText(Context& context, const QString& text, DataSource& source, const QString& fieldName)
{
    // From::First starts at the first row; the Next twins start at the row after the current one.
    return textSearch(context, text, source, fieldName, From::First);
}

bool FindNextText(Context& context, const QString& text, DataSource& source, const QString& fieldName)
{
    return textSearch(context, text, source, fieldName, From::Next);
}

bool FindDateRange(Context& context, DataSource& source, const QString& fieldName, bool showMessage,
                   const QDate& startDate, const QDate& endDate)
{
    return dateRangeSearch(context, source, fieldName, showMessage, startDate, endDate, From::First);
}

bool FindNextDateRange(Context& context, DataSource& source, const QString& fieldName, bool showMessage,
                       const QDate& startDate, const QDate& endDate)
{
    return dateRangeSearch(context, source, fieldName, showMessage, startDate, endDate, From::Next);
}

} // namespace kelvane
