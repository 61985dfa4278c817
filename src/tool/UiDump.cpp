/*
 * Builds a JSON description of windows from their live Qt widget trees. DescribeWindow walks every
 * descendant widget once. A menu bar adds its top menus, and a menu adds itself only when nothing
 * opens it. Any other widget whose object name is not empty and does not start with "qt_" becomes
 * a control. Menus recurse through describeMenu and describeEntries, so submenus nest inside their
 * parent's entries. DescribeWindows wraps one description per window, in the order given.
 */
#include "tool/UiDump.h"

#include "ui/FormBase.h"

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
    // With no colon, lastIndexOf gives -1, so mid(0) keeps the whole name; "kelvane::TMainForm" is
    // cut after its last colon to "TMainForm".
    return name.mid(name.lastIndexOf(':') + 1);
}

// The first matching widget type decides; a widget of none of these kinds gets an empty caption.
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
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return text->toPlainText();
    if (auto* text = qobject_cast<const QTextEdit*>(&widget))
        return text->toPlainText();
    return {};
}

// An action's hint when one was set (Qt otherwise offers a tool tip made from
// the caption).
QString hintOf(const QAction& action)
{
    if (!action.statusTip().isEmpty())
        return action.statusTip();
    // A throwaway action with only the same text shows the tool tip Qt would make from the
    // caption; an equal tip means no hint was set, so the hint is empty.
    const QAction captionOnly(action.text());
    return action.toolTip() == captionOnly.toolTip() ? QString() : action.toolTip();
}

QJsonObject describeMenu(const QMenu& menu, const QString& caption);

QJsonArray describeEntries(const QMenu& menu)
{
    QJsonArray entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            // A separator keeps its place in the list but carries no other fields.
            entries.append(QJsonObject{{QStringLiteral("separator"), true}});
            continue;
        }
        if (action->menu()) {
            // A submenu nests as a whole menu, captioned with the text of the entry that opens it.
            entries.append(describeMenu(*action->menu(), action->text()));
            continue;
        }
        QJsonObject entry{
            {QStringLiteral("name"), action->objectName()},
            {QStringLiteral("caption"), action->text()},
            {QStringLiteral("hint"), hintOf(*action)},
            {QStringLiteral("visible"), action->isVisible()},
            {QStringLiteral("enabled"), action->isEnabled()},
        };
        // The shortcut key is present only for entries that have one.
        if (!action->shortcut().isEmpty())
            entry.insert(QStringLiteral("shortcut"), action->shortcut().toString());
        entries.append(entry);
    }
    return entries;
}

// A menu with its entries; its visibility and state are those of the entry
// that opens it.
QJsonObject describeMenu(const QMenu& menu, const QString& caption)
{
    const QAction* opener = menu.menuAction();
    return QJsonObject{
        {QStringLiteral("name"), menu.objectName()},
        {QStringLiteral("caption"), caption},
        {QStringLiteral("hint"), hintOf(*opener)},
        {QStringLiteral("visible"), opener->isVisible()},
        {QStringLiteral("enabled"), opener->isEnabled()},
        {QStringLiteral("entries"), describeEntries(menu)},
    };
}

// A pop-up menu: one that no menu bar or other menu opens.
bool isPopupMenu(const QMenu& menu)
{
    // An action's associated objects are the bars and menus it was added to; none means nothing
    // opens this menu.
    return menu.menuAction()->associatedObjects().isEmpty();
}

} // namespace

QJsonObject DescribeWindow(const QWidget& window)
{
    QJsonArray controls;
    QJsonArray menus;
    // findChildren is recursive, so widgets nested inside other widgets are reached too.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* action : bar->actions()) {
                if (action->menu())
                    menus.append(describeMenu(*action->menu(), action->text()));
            }
            // The bar itself is not listed as a control; its menus are listed here instead.
            continue;
        }
        if (auto* menu = qobject_cast<const QMenu*>(widget)) {
            if (isPopupMenu(*menu))
                menus.append(describeMenu(*menu, menu->title()));
            // Menus opened from a bar or another menu are skipped here, because describeMenu
            // already reaches them; listing them again would duplicate them.
            continue;
        }
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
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

QJsonObject DescribeWindows(const std::vector<FormBase*>& windows)
{
    QJsonArray list;
    // Each pointer is dereferenced, so the vector must hold no null.
    for (const FormBase* window : windows)
        list.append(DescribeWindow(*window));
    return QJsonObject{{QStringLiteral("windows"), list}};
}

} // namespace kelvane
