/*
 * Screens the key presses of one line edit: eventFilter lets keys that type nothing and shortcuts
 * through, and checks each typed character with accepts against the edit's current text,
 * swallowing the key with a beep at the first refusal.
 */
#include "config/FloatKeyFilter.h"

#include "platform/Ui.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kelvane {

// Parenting the filter to the edit ties its lifetime to the edit's, so edit_ stays valid for as
// long as events reach the filter.
FloatKeyFilter::FloatKeyFilter(QLineEdit& edit, Ui& ui) : QObject(&edit), edit_(edit), ui_(ui)
{
    edit.installEventFilter(this);
}

bool FloatKeyFilter::accepts(QChar typed, const QString& text)
{
    if (typed >= u'0' && typed <= u'9')
        return true;
    if (typed == u'\b')
        return true;
    return typed == u'.' && !text.contains(u'.');
}

bool FloatKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &edit_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = key->text();
    if (key->key() == Qt::Key_Backspace || typed.isEmpty() || !typed.front().isPrint())
        return false;
    for (const QChar c : typed) {
        if (!accepts(c, edit_.text())) {
            ui_.beep(BeepKind::Exclamation);
            return true;
        }
    }
    return false;
}

} // namespace kelvane
