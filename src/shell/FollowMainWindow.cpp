/*
 * A MainWindowFollower, parented to the window it watches, filters that window's state changes and
 * passes the new state to FollowMainWindow; its QPointer becomes null if the main window is
 * destroyed.
 */
#include "shell/FollowMainWindow.h"

#include <QEvent>

namespace kelvane {

void FollowMainWindow(QWidget* mainWindow, Qt::WindowStates windowState)
{
    if (!mainWindow)
        return;
    // A full-screen state matches neither branch and leaves the main window alone.
    if (windowState & Qt::WindowMinimized) {
        mainWindow->setWindowState(mainWindow->windowState() | Qt::WindowMinimized);
    } else if (!(windowState & Qt::WindowFullScreen)) {
        // Restored or maximised: the main window returns to its normal state.
        mainWindow->setWindowState(mainWindow->windowState()
                                   & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }
}

MainWindowFollower::MainWindowFollower(QWidget& window)
    : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("MainWindowFollower"));
    window_.installEventFilter(this);
}

bool MainWindowFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::WindowStateChange)
        FollowMainWindow(mainWindow_, window_.windowState());
    // The event is not consumed, so the window still handles its own state change.
    return QObject::eventFilter(watched, event);
}

void GiveMainWindow(QWidget& window, QWidget* mainWindow)
{
    if (auto* follower = window.findChild<MainWindowFollower*>(QString(), Qt::FindDirectChildrenOnly))
        follower->setMainWindow(mainWindow);
}

} // namespace kelvane
