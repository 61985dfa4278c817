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
#include "widgets/BoundControl.h"

#include <QLineEdit>

namespace kelvane {

class DBEdit : public BoundControl<QLineEdit> {
    Q_OBJECT
    // Shadows QLineEdit's readOnly so that .ui files set the control's own flag.
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool upperCase READ upperCase WRITE setUpperCase)
    // Shadows QLineEdit's maxLength: the limit for typing, not for the value shown.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit DBEdit(QWidget* parent = nullptr);

    // Typed letters come out in upper case.
    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }

    // At most this many characters can be typed (call these through DBEdit).
    void setMaxLength(int characters);
    int maxLength() const { return typedLimit_; }

    // Typed characters for which the filter returns false are dropped with a beep.
    std::function<bool(QChar)> keyFilter;
    void setRefusedKeyBeep(BeepKind kind) { refusedBeep_ = kind; }
    BeepKind refusedKeyBeep() const { return refusedBeep_; }

    void updateRecord() override;
    void refresh() override;

protected:
    void updateEditable() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void makeUpperCase();

    void applyMaxLength(const QString& shown);

    bool upperCase_ = false;
    int typedLimit_ = 32767;
    BeepKind refusedBeep_ = BeepKind::Warning;
};

} // namespace kelvane
