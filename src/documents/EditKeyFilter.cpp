/*
 * Checks each typed character of one line edit against a rule. The filter is owned by the edit and
 * sees each key press first. It lets commands and keys that type nothing through, and it swallows
 * a press that the rule refuses, with a beep.
 */
#include "documents/EditKeyFilter.h"

#include "platform/Ui.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace kelvane {

namespace {

bool isDigitOrBackspace(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'\b';
}

// Accepts any text and turns its letters into capitals as they are typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

EditKeyFilter::EditKeyFilter(QLineEdit& edit, Ui& ui, Rule accepts)
    : QObject(&edit), edit_(edit), ui_(ui), accepts_(std::move(accepts))
{
    edit.installEventFilter(this);
}

bool EditKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &edit_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning false leaves the press to the edit, so shortcuts such as Ctrl+C still work.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = key->text();
    // Backspace, and text that is empty or starts with a control character, never reach the rule.
    if (key->key() == Qt::Key_Backspace || typed.isEmpty() || !typed.front().isPrint())
        return false;
    // A key text of several characters is taken or dropped as a whole, because one refusal stops
    // the entire press.
    for (const QChar c : typed) {
        if (!accepts_(c, edit_.text())) {
            ui_.beep(BeepKind::Exclamation);
            return true;
        }
    }
    return false;
}

bool IntKeyPress(QChar typed, const QString&)
{
    return isDigitOrBackspace(typed);
}

bool DateKeyPress(QChar typed, const QString& dateSeparator)
{
    return isDigitOrBackspace(typed) || dateSeparator.contains(typed);
}

void MakeUpperCaseEdit(QLineEdit& edit)
{
    edit.setValidator(new UpperCaseValidator(&edit));
}

} // namespace kelvane
