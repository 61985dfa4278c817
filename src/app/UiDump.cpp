/*
 * Turns a window's widget tree into a JSON object: its class, name and title, a "controls" array
 * with one entry per named child widget, and a "menus" array with one nested tree per menu of its
 * menu bars. DescribeWindow walks every descendant once. A menu bar is expanded through
 * describeEntries, which recurses into submenus. Menu popups, unnamed widgets and "qt_" widgets
 * are left out of the controls. DescribeWindows gathers one such object per window under
 * "windows".
 */
#include "app/UiDump.h"

#include "platform/ui/FormBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kelvane {

namespace {

// The class name without its namespace ("TMainForm", "QPushButton").
QString kindOf(const QObject& object)
{
    const QString name = QString::fromLatin1(object.metaObject()->className());
    // lastIndexOf gives -1 when there is no ':', so mid(0) keeps the whole name;
    // "kelvane::TMainForm" gives "TMainForm".
    return name.mid(name.lastIndexOf(':') + 1);
}

// The text the user sees on the widget, taken from the first of these types it matches; any other
// widget gives empty text.
QString captionOf(const QWidget& widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    // A combo box reports only its selected item's text, not its list.
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return text->toPlainText();
    if (auto* text = qobject_cast<const QTextEdit*>(&widget))
        return text->toPlainText();
    return {};
}

// An action's hint when one was set (Qt otherwise offers the caption).
QString hintOf(const QAction& action)
{
    // The '&' mnemonic markers are stripped so that a tooltip Qt built from the caption compares
    // equal: "&Open" and a tooltip "Open" give no hint. A status tip, when set, wins over both.
    QString plain = action.text();
    plain.remove('&');
    if (!action.statusTip().isEmpty())
        return action.statusTip();
    return action.toolTip() == plain ? QString() : action.toolTip();
}

// One entry per action in menu order; a separator gives only {"separator": true}. An action that
// opens a submenu is named after the submenu and carries that submenu's entries, so the tree is as
// deep as the menus.
QJsonArray describeEntries(const QMenu& menu)
{
    QJsonArray entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            entries.append(QJsonObject{{QStringLiteral("separator"), true}});
            continue;
        }
        QJsonObject entry{
            {QStringLiteral("name"), action->menu() ? action->menu()->objectName() : action->objectName()},
            {QStringLiteral("caption"), action->text()},
            {QStringLiteral("hint"), hintOf(*action)},
            {QStringLiteral("visible"), action->isVisible()},
            {QStringLiteral("enabled"), action->isEnabled()},
        };
        // The key is left out when there is no shortcut, rather than written as empty text.
        if (!action->shortcut().isEmpty())
            entry.insert(QStringLiteral("shortcut"), action->shortcut().toString());
        if (action->menu())
            entry.insert(QStringLiteral("entries"), describeEntries(*action->menu()));
        entries.append(entry);
    }
    return entries;
}

} // namespace

QJsonObject DescribeWindow(const QWidget& window)
{
    QJsonArray controls;
    QJsonArray menus;
    // findChildren searches recursively, so controls nested in group boxes and the menu bar itself
    // are all reached.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* action : bar->actions()) {
                // Only bar actions that open a menu are listed; a plain action placed directly on
                // the bar is skipped.
                if (!action->menu())
                    continue;
                menus.append(QJsonObject{
                    {QStringLiteral("name"), action->menu()->objectName()},
                    {QStringLiteral("caption"), action->text()},
                    {QStringLiteral("visible"), action->isVisible()},
                    {QStringLiteral("enabled"), action->isEnabled()},
                    {QStringLiteral("entries"), describeEntries(*action->menu())},
                });
            }
            continue;
        }
        const QString name = widget->objectName();
        // Menu popups are skipped because their actions already appear under "menus"; widgets with
        // no name, or with Qt's internal "qt_" names, are skipped as well.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const QMenu*>(widget))
            continue;
        controls.append(QJsonObject{
            {QStringLiteral("name"), name},
            {QStringLiteral("kind"), kindOf(*widget)},
            {QStringLiteral("caption"), captionOf(*widget)},
            {QStringLiteral("hint"), widget->toolTip()},
            {QStringLiteral("visible"), widget->isVisibleTo(&window)},
            {QStringLiteral("enabled"), widget->isEnabled()},
        });
    }
    return QJsonObject{
        {QStringLiteral("class"), kindOf(window)},
        {QStringLiteral("name"), window.objectName()},
        {QStringLiteral("caption"), window.windowTitle()},
        {QStringLiteral("controls"), controls},
        {QStringLiteral("menus"), menus},
    };
}

// Every pointer in the list is dereferenced, so none may be null.
QJsonObject DescribeWindows(const std::vector<FormBase*>& windows)
{
    QJsonArray list;
    for (const FormBase* window : windows)
        list.append(DescribeWindow(*window));
    return QJsonObject{{QStringLiteral("windows"), list}};
}

} // namespace kelvane
