/*
 * Holds the shared, non-virtual part of every dataset: field lookup, conversion between values and
 * user text through the FieldValue functions, position restore, hook running and the gating of
 * change signals. Subclasses report changes through setState() and the notify methods rather than
 * emitting signals directly. While disableControls() is in force those calls only raise pending
 * flags. The last enableControls() replays the flags as single signals.
 */
#include "data/Dataset.h"

#include "data/FieldValue.h"

namespace kelvane {

Dataset::Dataset(QString componentName, QObject* parent) : QObject(parent), name_(std::move(componentName))
{
    setObjectName(name_);
}

Dataset::~Dataset() = default;

bool Dataset::hasField(const QString& field) const
{
    // A linear, case-insensitive scan of fieldNames(), in line with value()'s rule for matching
    // names.
    for (const auto& name : fieldNames())
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Dataset::text(const QString& field) const
{
    return fieldText(fieldType(field), value(field));
}

QString Dataset::textAt(int recNo, const QString& field) const
{
    return fieldText(fieldType(field), valueAt(recNo, field));
}

void Dataset::setText(const QString& field, const QString& text)
{
    // Parsing happens before setValue(), so a FieldValueError leaves the edit buffer unchanged.
    setValue(field, parseFieldText(fieldType(field), text, field));
}

void Dataset::disableControls()
{
    ++disableCount_;
}

void Dataset::enableControls()
{
    // An unmatched enable is ignored, which keeps the count from going negative.
    if (disableCount_ == 0)
        return;
    if (--disableCount_ > 0)
        return;
    // The flags are copied and cleared before anything is emitted, so a slot that disables and
    // re-enables controls, or causes new notifications, starts from a clean slate.
    const bool state = pendingState_;
    const bool rows = pendingRows_;
    const bool current = pendingCurrent_;
    pendingState_ = pendingRows_ = pendingCurrent_ = false;
    if (state)
        emit stateChanged();
    if (rows)
        emit rowsChanged();
    // A rows change may also have moved the current row, so it brings a currentChanged() too.
    // Field changes made while suppressed were folded into pendingCurrent_ and arrive here as
    // currentChanged() without a field name.
    if (rows || current)
        emit currentChanged();
}

void Dataset::setState(DatasetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    if (disableCount_ > 0)
        pendingState_ = true;
    else
        emit stateChanged();
}

void Dataset::notifyCurrentChanged()
{
    if (disableCount_ > 0)
        pendingCurrent_ = true;
    else
        emit currentChanged();
}

void Dataset::notifyFieldChanged(const QString& field)
{
    // The field's name is lost while suppressed; controls re-read the whole row on
    // currentChanged().
    if (disableCount_ > 0)
        pendingCurrent_ = true;
    else
        emit fieldChanged(field);
}

void Dataset::notifyRowsChanged()
{
    if (disableCount_ > 0)
        pendingRows_ = true;
    else
        emit rowsChanged();
}

void Dataset::runHooks(const std::vector<Hook>& hooks)
{
    // A hook may add hooks; run the ones present when the operation began.
    const auto copy = hooks;
    // Iterating a copy keeps hooks that are added meanwhile from invalidating the loop. An
    // exception from a hook ends the loop, so later hooks do not run.
    for (const auto& hook : copy)
        hook();
}

bool Dataset::restorePosition(const SavedPosition& position)
{
    // On failure nothing moves, and bof/eof keep their current values.
    if (!gotoBookmark(position.bookmark))
        return false;
    // The saved ends are put back, and the change is announced only when they differ, so a
    // navigator enables the same moves as before the scan.
    if (bof_ != position.bof || eof_ != position.eof) {
        setBofEof(position.bof, position.eof);
        notifyCurrentChanged();
    }
    return true;
}

} // namespace kelvane
