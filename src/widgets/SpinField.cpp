#include "widgets/SpinField.h"

#include <QLineEdit>

#include <algorithm>

namespace kelvane {

SpinField::SpinField(QWidget* parent) : QSpinBox(parent)
{
    setAccelerated(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int SpinField::maxLength() const
{
    const int length = lineEdit()->maxLength();
    return length == 32767 ? 0 : length; // QLineEdit's own "no limit"
}

void SpinField::setMaxLength(int characters)
{
    lineEdit()->setMaxLength(characters > 0 ? characters : 32767);
}

QValidator::State SpinField::validate(QString& text, int&) const
{
    const int limit = maxLength();
    if (limit > 0 && text.size() > limit)
        return QValidator::Invalid;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == u'-'))
            return QValidator::Invalid;
    }
    // An empty field or a lone "-" is accepted too: it reads as the lower bound.
    return QValidator::Acceptable;
}

int SpinField::valueFromText(const QString& text) const
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok)
        return minimum();
    return int(std::clamp<qlonglong>(number, minimum(), maximum()));
}

void SpinField::fixup(QString& text) const
{
    text = textFromValue(valueFromText(text));
}

void SpinField::focusOutEvent(QFocusEvent* event)
{
    // Show the number the field holds, brought into its range.
    QSpinBox::focusOutEvent(event);
    const int held = valueFromText(lineEdit()->text());
    setValue(held);
    if (lineEdit()->text() != textFromValue(held))
        lineEdit()->setText(textFromValue(held));
}

} // namespace kelvane
