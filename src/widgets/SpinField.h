#pragma once
// A whole-number spin field: the number always lies within the field's range.
// A value set into it is brought to the nearest bound; a typed value is brought
// into the range when the field loses the focus; a text that is not a whole
// number (an empty field, a lone "-") reads as the range's lower bound. Only
// digits and a leading "-" can be typed, up to the field's character count.
#include <QSpinBox>

namespace kelvane {

class SpinField : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
public:
    explicit SpinField(QWidget* parent = nullptr);

    // The most characters the field takes (0: no limit).
    int maxLength() const;
    void setMaxLength(int characters);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace kelvane
