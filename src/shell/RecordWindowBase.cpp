/*
 * Implements the behaviour that the row-editing windows share. Binding waits for formShow: the
 * first showing that finds a TDatabaseTables among the context's objects binds every data control,
 * gives the bound fields the edit guard and calls controlsBound once, and each showing with the
 * tables present then calls showRecords. refreshStatusBar, refreshStatusOnChoice and findText
 * reach the status bar through showRecordState. deleteUnlessReferenced reports referring rows and
 * store errors through the window's Ui and does not throw them.
 */
#include "shell/RecordWindowBase.h"

#include "data/RowReferences.h"
#include "data/TDatabaseTables.h"
#include "search/Search.h"
#include "shell/FollowMainWindow.h"
#include "shell/Help.h"
#include "shell/Messages.h"
#include "shell/RecordState.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupCombo.h"
#include "widgets/DBMemo.h"

#include <QAbstractButton>

namespace kelvane {

namespace {

// Gives every bound field control under root the guard, unless the window gave
// it a message of its own.
template <class Control>
void guardBoundFields(QWidget& root, const std::function<void()>& guard)
{
    // Controls with no data field are skipped, and a handler already set in onKeyWhileNotEditing
    // is left in place.
    for (Control* control : root.findChildren<Control*>())
        if (!control->dataField().isEmpty() && !control->onKeyWhileNotEditing)
            control->onKeyWhileNotEditing = guard;
}

} // namespace

RecordWindowBase::RecordWindowBase(Context& context, const Setup& setup, QWidget* parent)
    : FormBase(context, parent), helpTopic_(setup.helpTopic)
{
    setObjectName(QString::fromLatin1(setup.objectName));
    setWindowTitle(setup.title);
    setCentredEachShowing(true);
    setHandlesF1(true);
    if (setup.followsMainWindow)
        new MainWindowFollower(*this); // owned by the window
}

void RecordWindowBase::connectCommonButtons(QAbstractButton* close, QAbstractButton* help)
{
    if (close)
        connect(close, &QAbstractButton::clicked, this, &RecordWindowBase::bbCloseClick);
    if (help)
        connect(help, &QAbstractButton::clicked, this, &RecordWindowBase::bbHelpClick);
}

void RecordWindowBase::bbCloseClick()
{
    closeWith(ModalResult::Ok);
}

void RecordWindowBase::bbHelpClick()
{
    ShowHelp(context(), helpTopic_);
}

void RecordWindowBase::showEditGuard()
{
    ShowEditGuard(context(), helpTopic_);
}

void RecordWindowBase::bindControls()
{
    // Once tables_ is set, later showings return here, so binding and controlsBound happen at most
    // once per window.
    if (tables_)
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    // With no data module yet, tables_ stays null; the next showing tries again, and formShow
    // skips showRecords.
    if (!tables_)
        return;
    DataSource& own = defaultDataSource(*tables_);
    bindDataControls(ui(), *this, [this, &own](const QString& name) {
        return name.isEmpty() ? &own : tables_->findDataSource(name);
    });
    // The guard reads helpTopic_ when it fires, so a later setHelpTopic changes the help it
    // offers.
    const auto guard = [this] { showEditGuard(); };
    guardBoundFields<DBEdit>(*this, guard);
    guardBoundFields<DBMemo>(*this, guard);
    guardBoundFields<DBCheckBox>(*this, guard);
    guardBoundFields<DBLookupCombo>(*this, guard);
    controlsBound();
}

void RecordWindowBase::formShow()
{
    FEditing = false;
    bindControls();
    if (tables_)
        showRecords();
}

bool RecordWindowBase::formCloseQuery()
{
    return MayCloseWindow(ui(), closeRefusals());
}

bool RecordWindowBase::showRecordState(std::optional<NavButton> button, const DataSource& source)
{
    if (statusBar_)
        return ShowRecordState(button, source, *statusBar_);
    // Without a status bar the result matches ShowRecordState's: true only for Insert or Edit,
    // false for nullopt and every other button.
    return button == NavButton::Insert || button == NavButton::Edit;
}

void RecordWindowBase::refreshStatusOnChoice(DBLookupCombo* list, const DataSource& source)
{
    // source is captured by reference, so it must stay alive as long as the list and the window;
    // the window, as context object, ends both connections when it is destroyed.
    const auto refresh = [this, &source] { refreshStatusBar(source); };
    connect(list, &DBLookupCombo::closedUp, this, refresh);
    connect(list, qOverload<int>(&QComboBox::activated), this, refresh);
}

bool RecordWindowBase::findText(const QString& text, DataSource& source, const QString& field, bool next)
{
    const bool found = next ? FindNextText(context(), text, source, field) : FindText(context(), text, source, field);
    if (found)
        refreshStatusBar(source);
    return found;
}

void RecordWindowBase::followEditingState(DataSource& source, std::function<bool()> isEditing,
                                          std::function<void(std::optional<NavButton>)> onChange)
{
    connect(&source, &DataSource::stateChanged, this, [this, &source, isEditing, onChange] {
        if (!isOpen())
            return;
        std::optional<NavButton> button;
        switch (source.state()) {
        case DatasetState::Insert: button = NavButton::Insert; break;
        case DatasetState::Edit: button = NavButton::Edit; break;
        default: break;
        }
        // onChange runs only on a mismatch: if typing starts Edit while isEditing() is false,
        // onChange(Edit) runs; Edit while isEditing() is already true does nothing.
        if (button.has_value() != isEditing())
            onChange(button);
    });
}

bool RecordWindowBase::deleteUnlessReferenced(Table& rows, const QString& question)
{
    // An inactive or empty table, or a row under edit, returns false at once without any message.
    if (!rows.isActive() || rows.isEmpty() || rows.isEditing())
        return false;
    try {
        const auto referrers = referrersOfCurrentRow(rows);
        for (const ReferrerDef* referrer : referrers)
            ui().information(referrer->message);
        // With two referring tables the user sees two messages and is never asked the question.
        if (!referrers.empty() || !ui().confirm(question))
            return false;
        rows.remove();
        return true;
    } catch (const StoreError& e) {
        ui().warning(e.message());
        return false;
    }
}

bool RecordWindowBase::hasRows(const Dataset& data)
{
    return data.isActive() && data.recordCount() > 0;
}

} // namespace kelvane
