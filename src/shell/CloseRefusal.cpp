/*
 * Turns a window's list of refusals into a close decision, and builds the common refusal of an
 * open edit.
 */
#include "shell/CloseRefusal.h"

#include "data/DataSource.h"
#include "platform/Ui.h"

namespace kelvane {

bool MayCloseWindow(Ui& ui, const std::vector<CloseRefusal>& refusals)
{
    bool mayClose = true;
    for (const CloseRefusal& refusal : refusals) {
        // A refusal with no test never applies; the loop does not stop early, so every applying
        // message shows.
        if (!refusal.applies || !refusal.applies())
            continue;
        mayClose = false;
        if (!refusal.message.isEmpty())
            ui.information(refusal.message);
    }
    return mayClose;
}

QString EditingEntryMessage(const QString& entry)
{
    return paragraphs(QStringLiteral("You are editing a ") + entry + QStringLiteral(" entry."),
                      QStringLiteral("You cannot close the window while editing, either CANCEL or UPDATE the entry."));
}

CloseRefusal RefuseWhileEditing(const DataSource& source, const QString& entry)
{
    // The source is captured by reference and read at close time, so it must outlive the refusal.
    return {[&source] { return source.isEditing(); }, EditingEntryMessage(entry)};
}

} // namespace kelvane
