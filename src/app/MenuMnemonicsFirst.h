#pragma once
// Alt and a letter that both a menu title and a button of the same window
// underline ("&Users" and "S&UPPLIER") is ambiguous to Qt, which then only
// moves the focus between the two, one press at a time. This filter gives such a
// press to the menu bar, which opens that menu, as a menu's Alt key does.
#include <QObject>

class QMenuBar;

namespace kelvane {

class MenuMnemonicsFirst : public QObject {
public:
    // Watches the buttons added with watch(); owned by (and lives with) the menu bar.
    explicit MenuMnemonicsFirst(QMenuBar& menuBar);

    void watch(QObject& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar& menuBar_;
};

} // namespace kelvane
