#pragma once
// DBEdit: a one-line edit bound to a field of a data source.
//
// It shows Dataset::text(field) (dates in the short date format). What the user
// types is written into the row with Dataset::setText(field) when the dataset
// posts (a FieldValueError then fails the post and the row stays in edit) and
// when the edit loses the focus while the row is edited. Only text the user
// changed is written. Between edits the field is shown read-only.
//
// Order for a typed character: read-only (onKeyWhileReadOnly, dropped), key
// filter (refused: beep, dropped), edit guard (see BoundControl.h), then upper
// case. The maximum length limits what is typed only: a stored value that is
// longer is shown whole (and kept whole unless the user shortens it), where
// QLineEdit would cut it and a later edit would store it cut.
//
// Pasted and dropped text (Ctrl+V, the context menu, paste(), dragging, the
// middle button) passes the same checks as a whole: characters the filter
// refuses are dropped with one beep for the paste, then the edit guard, upper
// case and the maximum length apply. Line ends and tabs become spaces (a line
// end the text ends with is dropped): the edit holds one line.
#include "widgets/BoundControl.h"

#include <QLineEdit>

#include <optional>

namespace kelvane {

class DBEdit : public BoundControl<QLineEdit> {
    Q_OBJECT
    // The field and data source the window binds the control to (see DataAware.h).
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSourceName READ dataSourceName WRITE setDataSourceName)
    // Shadows QLineEdit's readOnly so that .ui files set the control's own flag.
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool upperCase READ upperCase WRITE setUpperCase)
    // Shadows QLineEdit's maxLength: the limit for typing, not for the value shown.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    // A number is shown with this many decimals ("%.2f"); -1 shows it plainly.
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
public:
    explicit DBEdit(QWidget* parent = nullptr);

    // Typed letters come out in upper case.
    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }

    // At most this many characters can be typed (call these through DBEdit).
    void setMaxLength(int characters);
    int maxLength() const { return typedLimit_; }

    void setDecimals(int decimals);
    int decimals() const { return decimals_; }

    // Typed characters for which the filter returns false are dropped with a beep.
    std::function<bool(QChar)> keyFilter;
    void setRefusedKeyBeep(BeepKind kind) { refusedBeep_ = kind; }
    BeepKind refusedKeyBeep() const { return refusedBeep_; }

    void updateRecord() override;
    void refresh() override;

public slots:
    // Pastes the clipboard's text by the rules above. Shadows QLineEdit::paste:
    // call it through DBEdit. Qt's context menu connects its Paste to the slot
    // by name, so it comes here.
    void paste();

protected:
    void updateEditable() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void makeUpperCase();
    // The part of pasted or dropped text the checks let in; nothing when the
    // input is dropped as a whole.
    std::optional<QString> admitPasted(const QString& pasted);
    void insertPasted(const QString& pasted);

    void applyMaxLength(const QString& shown);

    // The field's value as the edit shows it.
    QString shownText() const;

    bool upperCase_ = false;
    int decimals_ = -1;
    int typedLimit_ = 32767;
    BeepKind refusedBeep_ = BeepKind::Warning;
};

} // namespace kelvane
