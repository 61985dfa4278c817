/*
 * Handles Escape and Enter for a dialog, given its OK and Cancel buttons. A key held with Ctrl,
 * Alt or Meta is left to the caller.
 */
#include "documents/DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace kelvane {

bool AnswerDialogKey(QKeyEvent& event, QAbstractButton& ok, QAbstractButton& cancel)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        event.accept();
        cancel.click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        event.accept();
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // A focused push button counts only if it is in OK's window.
        QAbstractButton& button = focused && focused->window() == ok.window() ? *focused : ok;
        // Enter is consumed even when the chosen button is disabled.
        if (button.isEnabled())
            button.click();
        return true;
    }
    default:
        return false;
    }
}

} // namespace kelvane
