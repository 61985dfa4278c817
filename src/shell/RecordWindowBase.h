#pragma once
// RecordWindowBase: what every window that edits rows of the data module
// shares, so that each window states only how it differs.
//
// - Set-up: object name, title, centred at each showing, F1 and the Help
//   button open the window's help topic, the Close button closes, and (for the
//   editors) minimising and restoring follow the main window.
// - Late binding: the data module is made after the windows, so at the first
//   showing with the data module present every data-aware control of the
//   window is bound to the data source and field its .ui file names (an empty
//   data source name means the window's own, defaultDataSource()). Every bound
//   field then shows the edit guard when typed into while its row is not being
//   edited, unless the window gave it a message of its own.
// - The editing flag FEditing, the status bar (ShowRecordState), finding rows,
//   following an edit started or ended without the navigator, refusing to
//   close while editing, and deleting a row unless other rows refer to it.
#include "shell/CloseRefusal.h"
#include "ui/FormBase.h"
#include "widgets/DBNavigator.h"

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace kelvane {

class DataSource;
class Dataset;
class DBLookupCombo;
class StatusBar2;
class TDatabaseTables;
class Table;

class RecordWindowBase : public FormBase {
    Q_OBJECT
public:
    // True from an Insert or Edit of the window's row until the next navigator
    // button (also while an edit started by typing with automatic editing on).
    bool FEditing = false;

protected:
    struct Setup {
        const char* objectName;
        QString title;
        QString helpTopic;
        bool followsMainWindow = true;
    };
    RecordWindowBase(Context& context, const Setup& setup, QWidget* parent = nullptr);

    // The data module, once the window was shown with one present; null before.
    TDatabaseTables* tables() const { return tables_; }
    const QString& helpTopic() const { return helpTopic_; }
    // For a window whose topic depends on its mode.
    void setHelpTopic(const QString& topic) { helpTopic_ = topic; }

    // The data source of the controls that name none.
    virtual DataSource& defaultDataSource(TDatabaseTables& tables) = 0;
    // Once, right after the controls were bound.
    virtual void controlsBound() {}
    // At each showing, after binding; only with the data module present.
    virtual void showRecords() {}
    // The reasons to refuse closing, in order (see CloseRefusal.h).
    virtual std::vector<CloseRefusal> closeRefusals() { return {}; }

    // The common buttons: Close closes the window (OK), Help opens its help.
    void connectCommonButtons(QAbstractButton* close, QAbstractButton* help);
    void bbCloseClick();
    void bbHelpClick();
    // The edit guard's message, with Help at the window's topic.
    void showEditGuard();

    // The two-panel status bar (none: the window has no status bar).
    void setStatusBar(StatusBar2* statusBar) { statusBar_ = statusBar; }
    // ShowRecordState on the window's status bar; the result is the editing
    // state that the button leaves (Insert and Edit: true).
    bool showRecordState(std::optional<NavButton> button, const DataSource& source);
    // Only the counts: the row count and the current row's number.
    void refreshStatusBar(const DataSource& source) { showRecordState(std::nullopt, source); }

    // A row chosen in the look-up list (from the list or the keyboard) shows
    // its number on the status bar.
    void refreshStatusOnChoice(DBLookupCombo* list, const DataSource& source);

    // Finds the text at the start of the field (the next match after the
    // current row with next); the status bar follows a found row. True when a
    // row was found.
    bool findText(const QString& text, DataSource& source, const QString& field, bool next = false);

    // While the window is open, runs onChange with the navigator button that
    // stands for the data source's new editing state (Insert, Edit or none)
    // whenever that state differs from what isEditing() says the window shows:
    // an edit started by typing with automatic editing on, or ended outside
    // the navigator.
    void followEditingState(DataSource& source, std::function<bool()> isEditing,
                            std::function<void(std::optional<NavButton>)> onChange);

    // The DELETE button of the record windows: tells the user of every table
    // that refers to the current row (one message each), and when none does
    // asks the question and deletes the row on Yes. A store failure is shown.
    // True when the row was deleted.
    bool deleteUnlessReferenced(Table& rows, const QString& question);

    static bool hasRows(const Dataset& data);

    void formShow() final;
    bool formCloseQuery() override;
    void helpRequested() override { bbHelpClick(); }

private:
    void bindControls();

    QString helpTopic_;
    TDatabaseTables* tables_ = nullptr;
    StatusBar2* statusBar_ = nullptr;
};

} // namespace kelvane
