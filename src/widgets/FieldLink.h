#pragma once
// FieldLink ties one bound control to a field of a data source: it tells the
// control when to show the field again and when to write what the user typed
// into the row, and it holds the edit guard every bound control applies before
// the user's input changes anything.
#include "data/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>

class QKeyEvent;

namespace kelvane {

class Ui;

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    void setUi(Ui* ui) { ui_ = ui; }
    Ui* ui() const { return ui_; }
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setField(const QString& field);
    QString field() const { return field_; }

    // The bound dataset; nullptr when there is none.
    Dataset* dataset() const;
    // True when the dataset is open and has the field.
    bool isActive() const;
    bool isEditing() const;
    // The dataset cannot be changed at all (a query).
    bool datasetReadOnly() const;

    // The field as the user sees it; empty when not active.
    QString text() const;
    QVariant value() const;

    // The edit guard, run before user input changes the control: true when the
    // row is being inserted or edited, or automatic editing has just put it into
    // edit. Otherwise whileNotEditing runs (the window's own message) and the
    // input must be dropped. A refused edit (a before-edit hook) drops it too.
    bool startChange(const std::function<void()>& whileNotEditing);

    // Set by the control.
    std::function<void()> onRefresh;       // show the field again
    std::function<void()> onUpdateRecord;  // write pending input (may throw FieldValueError)

private:
    void connectDataset();
    void refresh();

    Ui* ui_ = nullptr;
    QPointer<DataSource> source_;
    QString field_;
    QList<QMetaObject::Connection> sourceConnections_;
    QMetaObject::Connection updateConnection_;
};

// Shows a failure met while handling the user's input as a warning (the store's
// message for a StoreError); input handlers use it so that no exception
// escapes into Qt's event handling. Nothing is shown without a Ui.
void showInputError(Ui* ui, const std::exception& error);

// True when the key event types printable text (not a shortcut).
bool typesText(const QKeyEvent* event);
// True when the key event would change the text of an edit: typed text,
// Backspace, Delete, cut, paste, undo, redo and the word/line deletions.
bool changesText(const QKeyEvent* event);

} // namespace kelvane
