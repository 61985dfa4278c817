#pragma once
// Size following: editor windows minimise the main window with themselves and
// set it back to normal when they are restored.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kelvane {

// Called when a window's size state changed to windowState: minimised minimises
// the main window; restored (normal) or maximised sets the main window back to its
// normal state. Without a main window nothing happens.
void FollowMainWindow(QWidget* mainWindow, Qt::WindowStates windowState);

// Watches the size state of the window that owns it and runs FollowMainWindow
// with the main window reference it was given. A window that follows the main
// window creates one in its constructor; the main window hands it the reference
// with GiveMainWindow before showing the window.
class MainWindowFollower : public QObject {
    Q_OBJECT
public:
    explicit MainWindowFollower(QWidget& window);
    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    QWidget* mainWindow() const { return mainWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QPointer<QWidget> mainWindow_;
};

// Gives the window the main window reference when it follows the main window
// (holds a MainWindowFollower); other windows are left alone.
void GiveMainWindow(QWidget& window, QWidget* mainWindow);

} // namespace kelvane
