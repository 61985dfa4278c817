#pragma once
// DBNavigator: a row of buttons over a data source: First, Prior, Next, Last,
// Insert, Delete, Edit, Post, Cancel, any subset of them in that order.
//
// Each button's object name is the navigator's object name, "_" and the
// button's name ("DBNavigator_Post"); before the navigator has a name it is
// "nav_Post". button(NavButton::Post) returns it directly.
//
// A click runs, in order: onBeforeAction(button) (false, or throwing Abort,
// cancels silently); for Delete the question "Delete record?" (confirmation,
// OK and Cancel; Cancel deletes nothing, and clicked still follows, as after
// any delete click); the dataset's action (first, prior, next, last, append,
// remove, edit, post, cancel); then the clicked(button) signal. An action that
// fails (FieldValueError, StoreError, any other error) shows its message as a
// warning, leaves the row as it was (a failed post stays in edit) and does not
// emit clicked; neither does an Insert, Edit, Post or Cancel that a dataset hook
// refused. A failure in a handler of clicked is shown as a warning too.
//
// Enabling (the navigator as a whole also follows its own enabled state), as
// on a Delphi-style navigator: everything is disabled while the dataset is
// closed; First and Prior at the beginning (bof: after First, or after a step
// back from the first row), Next and Last at the end (eof: after Last, or after
// a step on from the last row); Delete when there are no rows; Post and Cancel
// unless the row is inserted or edited, Edit while it is; the editing buttons
// whenever the dataset is read-only. Two differences on purpose:
// - while the row is inserted or edited only Post and Cancel are enabled:
//   moving, inserting or deleting would post or drop the row behind the
//   window's back, skipping what its Post handler does first (a document's
//   reference number, its quotation or invoice mode);
// - Edit is disabled when there are no rows (there is nothing to edit; an edit
//   of an empty table would quietly become an insert).
//
// Keyboard: the navigator is one stop in the window's tab order (its buttons
// take no focus of their own). While it has the focus, its current button
// carries a frame in the highlight colour; Left and Right move to the
// previous and next enabled button, Home and End to the first and last, and
// Space or Return presses it. When the current button is disabled (Post after
// a post) the nearest enabled one becomes current; a clicked button becomes
// current, so the keys carry on from where the mouse was.
#include "data/DataSource.h"
#include "widgets/DataAware.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QToolButton;

namespace kelvane {

class Ui;

enum class NavButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };
constexpr int kNavButtonCount = 9;

// A set of navigator buttons.
class NavButtons {
public:
    constexpr NavButtons() = default;
    constexpr NavButtons(std::initializer_list<NavButton> buttons)
    {
        for (NavButton b : buttons)
            bits_ |= 1u << int(b);
    }
    constexpr bool contains(NavButton b) const { return bits_ & (1u << int(b)); }
    static constexpr NavButtons all()
    {
        return {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel};
    }
    // Every button but Delete (the record windows delete with a button of
    // their own, after checking what refers to the row).
    static constexpr NavButtons allButDelete()
    {
        return {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                NavButton::Edit, NavButton::Post, NavButton::Cancel};
    }
    static constexpr NavButtons moving()
    {
        return {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last};
    }
    constexpr bool operator==(const NavButtons&) const = default;

private:
    unsigned bits_ = 0;
};

// "First", "Prior", ... as used in the buttons' object names.
QString navButtonName(NavButton button);

class DBNavigator : public QWidget, public DataAware {
    Q_OBJECT
    // The data source the window binds the navigator to (see DataAware.h).
    Q_PROPERTY(QString dataSourceName READ dataSourceName WRITE setDataSourceName)
    // The nine hints in button order, as a window's .ui file gives them.
    Q_PROPERTY(QStringList hints READ hints WRITE setHints)
public:
    explicit DBNavigator(QWidget* parent = nullptr);

    void bind(Ui& ui, DataSource& source);
    void bindData(Ui& ui, const DataSourceLookup& lookup) override { bind(ui, lookUp(lookup, dataSourceName())); }
    void setUi(Ui* ui) { ui_ = ui; }
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    void setVisibleButtons(NavButtons buttons);
    NavButtons visibleButtons() const { return visible_; }
    QToolButton* button(NavButton which) const;
    // The button that Space or Return presses; nullopt when no visible button
    // is enabled. It is marked while the navigator has the focus.
    std::optional<NavButton> currentButton() const;

    // Hints (tool tips), one button at a time or all nine in button order.
    void setHint(NavButton which, const QString& hint);
    void setHints(const QStringList& hints);
    QString hint(NavButton which) const;
    QStringList hints() const;
    // A caption instead of the button's glyph ("UPDATE" on Post); empty: the glyph.
    void setCaption(NavButton which, const QString& caption);

    // Ask "Delete record?" before deleting (on unless switched off).
    void setConfirmDelete(bool on) { confirmDelete_ = on; }
    bool confirmDelete() const { return confirmDelete_; }

    // Runs before a button's action; returning false cancels it.
    std::function<bool(NavButton)> onBeforeAction;

    // Does what a click on the button does (whether or not it is enabled).
    void press(NavButton which);

    // Sets each button's enabled state from the dataset.
    void updateButtons();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

signals:
    // After a button's action succeeded.
    void clicked(kelvane::NavButton button);

private:
    class MarkedButton;

    bool runAction(NavButton which);
    void nameButtons();
    bool usable(int index) const;
    // Makes the usable button nearest to the current one current (the current
    // one itself when usable) and marks it while the navigator has the focus.
    void settleCurrent();
    // Moves the current button by step over the usable ones, or to the first
    // (step -kNavButtonCount) or last usable one.
    void moveCurrent(int step);
    void markCurrent();

    Ui* ui_ = nullptr;
    QPointer<DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    std::array<MarkedButton*, kNavButtonCount> buttons_{};
    int current_ = 0;
    NavButtons visible_ = NavButtons::all();
    bool confirmDelete_ = true;
};

} // namespace kelvane
