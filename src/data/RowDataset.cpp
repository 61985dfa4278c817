/*
 * Parses the simple filter expression and gives RowDataset its navigation and field lookup over
 * the rows a subclass supplies through rowCount and rowValue. pos_ is a 0-based row position, -1
 * when there is no row, and recNo reports it counted from 1. Every move goes through checkActive
 * and checkBrowseMode, so moving during an insert or edit posts the buffer first. Field names map
 * to columns through two hashes built by setFields, exact names first and then lower-cased ones,
 * with a one-entry cache in front.
 */
#include "data/RowDataset.h"

#include <QRegularExpression>

#include <algorithm>

#include <sqlite3.h>

namespace kelvane {

std::optional<FilterCondition> parseFilterExpression(const QString& expression)
{
    if (expression.trimmed().isEmpty())
        return std::nullopt;
    // Accepts only an identifier, '=' and a value without spaces. 'Quote_Not_Invoice = TRUE' gives
    // bool true and 'Company_Index=-12' gives -12. 'Name = abc' or 'A = 1 AND B = 2' falls through
    // to the throw.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(\S+)\s*$)"));
    const auto match = pattern.match(expression);
    if (match.hasMatch()) {
        const QString field = match.captured(1);
        const QString text = match.captured(2);
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return FilterCondition{field, QVariant(true)};
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return FilterCondition{field, QVariant(false)};
        static const QRegularExpression integer(QStringLiteral(R"(^[-+]?[0-9]+$)"));
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        // The pattern allows only digits with an optional sign. toLongLong fails on numbers beyond
        // 64 bits, such as twenty nines, which the pattern alone would accept.
        if (ok && integer.match(text).hasMatch())
            return FilterCondition{field, QVariant(number)};
    }
    throw StoreError(SQLITE_ERROR, QStringLiteral("The filter \"%1\" is not understood: it must compare one field "
                                                  "with a whole number or with true or false.")
                                       .arg(expression));
}

int RowDataset::recordCount() const
{
    return isActive() ? rowCount() : 0;
}

int RowDataset::recNo() const
{
    // While inserting, the new row has no place yet, so the number is 0.
    if (!isActive() || state() == DatasetState::Insert || pos_ < 0)
        return 0;
    return pos_ + 1;
}

void RowDataset::first()
{
    checkActive();
    checkBrowseMode();
    const int old = pos_;
    // bof is set even when the position moves; eof is set only when there are no rows.
    pos_ = rowCount() > 0 ? 0 : -1;
    setBofEof(true, rowCount() == 0);
    if (pos_ != old)
        notifyCurrentChanged();
}

void RowDataset::last()
{
    checkActive();
    checkBrowseMode();
    const int old = pos_;
    // With no rows this gives -1.
    pos_ = rowCount() - 1;
    setBofEof(rowCount() == 0, true);
    if (pos_ != old)
        notifyCurrentChanged();
}

void RowDataset::next()
{
    checkActive();
    checkBrowseMode();
    const int count = rowCount();
    if (count == 0) {
        setBofEof(true, true);
        return;
    }
    // On the last row, next only sets eof and stays put. With 3 rows at position 2, pos_ stays 2
    // and nothing is notified.
    if (pos_ >= count - 1) {
        setBofEof(false, true);
        return;
    }
    ++pos_;
    setBofEof(false, false);
    notifyCurrentChanged();
}

void RowDataset::prior()
{
    checkActive();
    checkBrowseMode();
    const int count = rowCount();
    if (count == 0) {
        setBofEof(true, true);
        return;
    }
    // On the first row, prior only sets bof and stays put.
    if (pos_ <= 0) {
        setBofEof(true, false);
        return;
    }
    --pos_;
    setBofEof(false, false);
    notifyCurrentChanged();
}

void RowDataset::moveTo(int recNo)
{
    checkActive();
    checkBrowseMode();
    // Takes a number counted from 1 and clamps it: moveTo(0) goes to row 1, and moveTo(99) with 5
    // rows goes to row 5.
    setPosition(recNo - 1);
}

void RowDataset::setPosition(int position)
{
    const int count = rowCount();
    const int old = pos_;
    pos_ = count == 0 ? -1 : std::clamp(position, 0, count - 1);
    setBofEof(count == 0, count == 0);
    // Notifies only when the row actually changed.
    if (pos_ != old)
        notifyCurrentChanged();
}

void RowDataset::resetToFirst()
{
    // Sends no notification; callers notify once they have finished their own updates.
    pos_ = rowCount() > 0 ? 0 : -1;
    setBofEof(true, rowCount() == 0);
}

QStringList RowDataset::fieldNames() const
{
    QStringList names;
    for (const auto& field : fields_)
        names << field.name;
    return names;
}

FieldType RowDataset::fieldType(const QString& field) const
{
    return fields_[requireField(field)].type;
}

QVariant RowDataset::value(const QString& field) const
{
    const int column = requireField(field);
    // Checked before the active check, so pending changes are seen before post.
    if (isEditing())
        return buffer_[column];
    if (!isActive() || pos_ < 0)
        return QVariant();
    return rowValue(pos_, column);
}

QVariant RowDataset::valueAt(int recNo, const QString& field) const
{
    const int column = requireField(field);
    // Reads any row without moving. A number out of range, or a closed dataset, gives null.
    if (!isActive() || recNo < 1 || recNo > rowCount())
        return QVariant();
    return rowValue(recNo - 1, column);
}

void RowDataset::setFields(std::vector<Field> fields)
{
    fields_ = std::move(fields);
    exactNames_.clear();
    lowerNames_.clear();
    lastName_.clear();
    // The cache is cleared because the same name may now map to another column.
    lastIndex_ = -1;
    for (int i = 0; i < int(fields_.size()); ++i) {
        // The first of two equal names wins, as SQL result columns are read.
        if (!exactNames_.contains(fields_[i].name))
            exactNames_.insert(fields_[i].name, i);
        const QString lower = fields_[i].name.toLower();
        if (!lowerNames_.contains(lower))
            lowerNames_.insert(lower, i);
    }
}

int RowDataset::fieldIndex(const QString& name) const
{
    // Compares the string's data pointer and size, not its text. It hits when the same QString, or
    // a shared copy, is passed again, as in a loop reading one field row by row. An equal text in
    // another buffer goes through the hashes. Only names that were found are cached.
    if (lastIndex_ >= 0 && name.constData() == lastName_.constData() && name.size() == lastName_.size())
        return lastIndex_;
    const int index = lookupField(name);
    if (index >= 0) {
        lastName_ = name;
        lastIndex_ = index;
    }
    return index;
}

int RowDataset::lookupField(const QString& name) const
{
    // An exact match first, so columns 'Name' and 'NAME' each resolve to themselves. Otherwise the
    // first column whose lower-cased name matches is used.
    auto exact = exactNames_.constFind(name);
    if (exact != exactNames_.constEnd())
        return *exact;
    return lowerNames_.value(name.toLower(), -1);
}

int RowDataset::requireField(const QString& name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw StoreError(SQLITE_ERROR, QStringLiteral("%1: field '%2' not found.").arg(this->name(), name));
    return column;
}

void RowDataset::checkActive() const
{
    if (!isActive())
        throw StoreError(SQLITE_MISUSE, QStringLiteral("%1: cannot perform this operation on a closed dataset.")
                                            .arg(name()));
}

void RowDataset::checkBrowseMode()
{
    // post may throw, and then the move does not happen.
    if (isEditing())
        post();
}

} // namespace kelvane
