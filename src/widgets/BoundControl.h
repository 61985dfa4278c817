#pragma once
// BoundControl: what the data-aware edit, memo and check box share on top of
// their Qt widget: the binding to one field of a data source (FieldLink), the
// control's own read-only flag, the callbacks for refused input, and the checks
// every piece of user input passes before it changes anything:
//   1. a read-only control (or one over a dataset that cannot change) drops the
//      input and runs onKeyWhileReadOnly;
//   2. the edit guard (FieldLink::startChange): while the data source is neither
//      inserting nor editing, automatic editing starts an edit and the input
//      goes through; otherwise onKeyWhileNotEditing runs (the window shows its
//      own message) and the input is dropped.
// The control shows the field again (refresh) whenever the row, the state or
// that field changes, and writes pending input (updateRecord) when the dataset
// posts.
#include "platform/Ui.h"
#include "widgets/DataAware.h"
#include "widgets/FieldLink.h"

#include <functional>

class QWidget;

namespace kelvane {

template <class Widget>
class BoundControl : public Widget, public DataAware {
public:
    explicit BoundControl(QWidget* parent = nullptr) : Widget(parent)
    {
        link_.onRefresh = [this] { refresh(); };
        link_.onUpdateRecord = [this] { updateRecord(); };
    }

    // Binds the control: the Ui gives beeps and messages, the field is read from
    // and written to the data source's dataset.
    void bind(Ui& ui, DataSource& source, const QString& field)
    {
        link_.setUi(&ui);
        link_.setField(field);
        link_.setDataSource(&source);
    }
    // Binds to the field named in the .ui file (dataField), of the data source
    // named there; without a field the control stays unbound.
    void bindData(Ui& ui, const DataSourceLookup& lookup) override
    {
        if (!dataField().isEmpty())
            bind(ui, lookUp(lookup, dataSourceName()), dataField());
    }
    void setUi(Ui* ui) { link_.setUi(ui); }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& field) { link_.setField(field); }
    QString dataField() const { return link_.field(); }

    // A read-only control never changes its field. These shadow the Qt widget's
    // own: call them through the control's class, not through a Qt pointer.
    void setReadOnly(bool on)
    {
        readOnly_ = on;
        updateEditable();
    }
    bool isReadOnly() const { return readOnly_; }

    // Input arrived while the data source is neither inserting nor editing and
    // automatic editing is off. The input is dropped.
    std::function<void()> onKeyWhileNotEditing;
    // Input that would change the control arrived while it is read-only (or its
    // dataset cannot be changed). The input is dropped.
    std::function<void()> onKeyWhileReadOnly;

    // Shows the field's value again, dropping input not yet written.
    virtual void refresh() = 0;
    // Writes the input the user changed into the row now. Throws FieldValueError
    // when it does not fit the field.
    virtual void updateRecord() {}

protected:
    // Shows the control as taking input or not.
    virtual void updateEditable() {}

    // The control refuses every change: its own flag or a read-only dataset.
    bool refusesInput() const { return readOnly_ || link_.datasetReadOnly(); }
    // The control takes input now: it does not refuse it and the row is edited.
    bool takesInput() const { return !refusesInput() && link_.isEditing(); }
    // User input may be written into the row now.
    bool writesInput() const { return !readOnly_ && link_.isEditing(); }

    // Check 1: true, after onKeyWhileReadOnly, when the input must be dropped.
    bool refusedAsReadOnly()
    {
        if (!refusesInput())
            return false;
        if (onKeyWhileReadOnly)
            onKeyWhileReadOnly();
        return true;
    }
    // Check 2: true when the row is (now) being edited and the input may go on.
    bool passesEditGuard()
    {
        if (!link_.startChange(onKeyWhileNotEditing))
            return false;
        updateEditable();
        return true;
    }
    // Both checks in order.
    bool acceptsInput() { return !refusedAsReadOnly() && passesEditGuard(); }

    // Writes pending input when the focus leaves while the row is edited; a
    // value that does not fit stays in the control and fails the post, which
    // reports it.
    void writeOnLeaving()
    {
        try {
            updateRecord();
        } catch (const StoreError&) {
        }
    }

    FieldLink link_;

private:
    bool readOnly_ = false;
};

} // namespace kelvane
