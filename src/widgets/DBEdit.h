#pragma once
// DBEdit: a one-line edit bound to a field of a data source.
//
// It shows Dataset::text(field) (dates in the short date format) and shows it
// again whenever the row, the state or that field changes. What the user types
// is written into the row with Dataset::setText(field) when the dataset posts
// (its updateRecord signal; a FieldValueError then fails the post and the row
// stays in edit) and when the edit loses the focus while the row is edited.
// Only text the user changed is written.
//
// Before a key changes anything the edit guard runs (FieldLink::startChange):
// while the data source is neither inserting nor editing, automatic editing
// starts an edit and the key goes through; otherwise onKeyWhileNotEditing runs
// (the window shows its own message) and the key is dropped. In between the
// field is shown read-only.
//
// Order for a typed character: read-only (onKeyWhileReadOnly, dropped), key
// filter (refused: beep, dropped), edit guard, then upper case. The maximum
// length is QLineEdit's maxLength.
#include "platform/Ui.h"
#include "widgets/FieldLink.h"

#include <QLineEdit>

#include <functional>

namespace kelvane {

class DBEdit : public QLineEdit {
    Q_OBJECT
    // Shadows QLineEdit's readOnly so that .ui files set the control's own flag.
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool upperCase READ upperCase WRITE setUpperCase)
public:
    explicit DBEdit(QWidget* parent = nullptr);

    // Binds the edit: the Ui gives beeps, the field is read from and written to
    // the data source's dataset.
    void bind(Ui& ui, DataSource& source, const QString& field);
    void setUi(Ui* ui) { link_.setUi(ui); }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& field) { link_.setField(field); }
    QString dataField() const { return link_.field(); }

    // Typed letters come out in upper case.
    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }

    // A read-only edit never changes its field (call these through DBEdit, not
    // through a QLineEdit pointer).
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }

    // Typed characters for which the filter returns false are dropped with a beep.
    std::function<bool(QChar)> keyFilter;
    void setRefusedKeyBeep(BeepKind kind) { refusedBeep_ = kind; }
    BeepKind refusedKeyBeep() const { return refusedBeep_; }

    // The guard's callback: a key was pressed while the data source is neither
    // inserting nor editing and automatic editing is off. The key is dropped.
    std::function<void()> onKeyWhileNotEditing;
    // A key that would change the text was pressed in a read-only edit (or one
    // over a read-only dataset). The key is dropped.
    std::function<void()> onKeyWhileReadOnly;

    // Writes the text the user changed into the row now. Throws FieldValueError
    // when it does not fit the field.
    void updateRecord();
    // Shows the field's value again, dropping what the user typed.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateEditable();
    void makeUpperCase();

    FieldLink link_;
    bool upperCase_ = false;
    bool readOnly_ = false;
    BeepKind refusedBeep_ = BeepKind::Warning;
};

} // namespace kelvane
