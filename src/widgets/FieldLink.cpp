/*
 * Connects one field of a data source to a control through two callbacks. onRefresh runs on any
 * change of state, position, rows, dataset or this field. onUpdateRecord runs when the dataset
 * asks the controls to write their values before a post. The helpers read the field's text and
 * value, start an edit on the user's first change, and report input errors and classify key
 * presses for the controls.
 */
#include "widgets/FieldLink.h"

#include "platform/Ui.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace kelvane {

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::setDataSource(DataSource* source)
{
    // Setting the same source again returns early, without reconnecting or refreshing.
    if (source == source_)
        return;
    for (const auto& c : sourceConnections_)
        disconnect(c);
    sourceConnections_.clear();
    source_ = source;
    if (source) {
        sourceConnections_ << connect(source, &DataSource::stateChanged, this, &FieldLink::refresh)
                           << connect(source, &DataSource::currentChanged, this, &FieldLink::refresh)
                           << connect(source, &DataSource::rowsChanged, this, &FieldLink::refresh)
                           << connect(source, &DataSource::fieldChanged, this, [this](const QString& f) {
                                  // Field names match case-insensitively, so a change of any other
                                  // field does not refresh this control.
                                  if (f.compare(field_, Qt::CaseInsensitive) == 0)
                                      refresh();
                              })
                           << connect(source, &DataSource::datasetChanged, this, [this] {
                                  // A new dataset behind the same source needs its updateRecord
                                  // signal connected again before the refresh.
                                  connectDataset();
                                  refresh();
                              });
    }
    connectDataset();
    refresh();
}

void FieldLink::setField(const QString& field)
{
    field_ = field;
    refresh();
}

void FieldLink::connectDataset()
{
    // The connection to the previous dataset is dropped, so that only one dataset calls back.
    disconnect(updateConnection_);
    if (Dataset* data = dataset()) {
        // Exceptions thrown by the control (FieldValueError) must reach post(),
        // so the control is called directly from the dataset's signal.
        updateConnection_ = connect(data, &Dataset::updateRecord, this, [this] {
            // An unbound control, or one whose field the dataset lacks, writes nothing into the
            // record.
            if (onUpdateRecord && isActive())
                onUpdateRecord();
        });
    }
}

void FieldLink::refresh()
{
    if (onRefresh)
        onRefresh();
}

Dataset* FieldLink::dataset() const
{
    return source_ ? source_->dataset() : nullptr;
}

bool FieldLink::isActive() const
{
    Dataset* data = dataset();
    // The field must exist in the open dataset. An empty or unknown name makes every read return
    // an empty value.
    return data && data->isActive() && !field_.isEmpty() && data->hasField(field_);
}

bool FieldLink::isEditing() const
{
    return isActive() && dataset()->isEditing();
}

bool FieldLink::datasetReadOnly() const
{
    Dataset* data = dataset();
    return data && data->isReadOnly();
}

QString FieldLink::text() const
{
    if (!isActive())
        return {};
    // A StoreError while reading gives an empty text instead of reaching the control.
    try {
        return dataset()->text(field_);
    } catch (const StoreError&) {
        return {};
    }
}

QVariant FieldLink::value() const
{
    if (!isActive())
        return {};
    try {
        return dataset()->value(field_);
    } catch (const StoreError&) {
        return {};
    }
}

bool FieldLink::startChange(const std::function<void()>& whileNotEditing)
{
    // Returns true only when the row is in edit, either already or after this call. A read-only
    // dataset or an inactive link refuses the change.
    if (!isActive() || datasetReadOnly())
        return false;
    if (dataset()->isEditing())
        return true;
    // With autoEdit on, the first change starts the edit. An Abort refuses the change silently,
    // and any other error is shown as a warning.
    if (source_->autoEdit()) {
        try {
            return source_->startUserEdit();
        } catch (const Abort&) {
            return false;
        } catch (const std::exception& e) {
            showInputError(ui_, e);
            return false;
        }
    }
    // Without autoEdit the caller's fallback runs, and the change is still refused.
    if (whileNotEditing)
        whileNotEditing();
    return false;
}

void showInputError(Ui* ui, const std::exception& error)
{
    // Without a Ui the error is not shown.
    if (!ui)
        return;
    // A StoreError shows its own message. Other exceptions show what() in the local 8-bit
    // encoding.
    if (const auto* store = dynamic_cast<const StoreError*>(&error))
        ui->warning(store->message());
    else
        ui->warning(QString::fromLocal8Bit(error.what()));
}

bool typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    // Text typed with Ctrl or Meta is a shortcut, not input.
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    for (QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

bool changesText(const QKeyEvent* event)
{
    if (typesText(event))
        return true;
    // Backspace and Delete, and the standard editing shortcuts below, change text without typing
    // any.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    for (QKeySequence::StandardKey key :
         {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (event->matches(key))
            return true;
    return false;
}

} // namespace kelvane
