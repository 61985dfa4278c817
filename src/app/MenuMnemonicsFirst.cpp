/*
 * Filters Shortcut events on the watched buttons. When Qt finds a key ambiguous, it opens the
 * menu-bar title whose mnemonic is that key.
 */
#include "app/MenuMnemonicsFirst.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcutEvent>

namespace kelvane {

MenuMnemonicsFirst::MenuMnemonicsFirst(QMenuBar& menuBar) : QObject(&menuBar), menuBar_(menuBar) {}

void MenuMnemonicsFirst::watch(QObject& button)
{
    // Only buttons passed here are filtered, each one separately.
    button.installEventFilter(this);
}

bool MenuMnemonicsFirst::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // Unambiguous shortcuts reach the button as usual.
        if (shortcut->isAmbiguous()) {
            for (QAction* title : menuBar_.actions()) {
                if (title->isVisible() && title->isEnabled() && title->menu()
                    && QKeySequence::mnemonic(title->text()) == shortcut->key()) {
                    menuBar_.setActiveAction(title);
                    // Returning true consumes the event, so Qt does not move the focus between the
                    // two owners.
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvane
