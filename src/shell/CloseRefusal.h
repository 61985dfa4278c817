#pragma once
// Windows that edit rows refuse to close while an edit is open. Each window lists
// its reasons in order; closing is refused when any applies, and the message of
// every reason that applies is shown.
#include <QString>

#include <functional>
#include <vector>

namespace kelvane {

class Ui;
class DataSource;

struct CloseRefusal {
    std::function<bool()> applies;
    QString message; // information, OK; empty: the refusal is silent
};

// Shows the message of every refusal that applies, in order. True when none
// applies and the window may close.
bool MayCloseWindow(Ui& ui, const std::vector<CloseRefusal>& refusals);

// "You are editing a " + entry + " entry.", a line break, an empty line and
// "You cannot close the window while editing, either CANCEL or UPDATE the entry."
QString EditingEntryMessage(const QString& entry);

// Refuses while the data source's row is being inserted or edited, with
// EditingEntryMessage(entry).
CloseRefusal RefuseWhileEditing(const DataSource& source, const QString& entry);

} // namespace kelvane
