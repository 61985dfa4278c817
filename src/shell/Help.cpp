/*
 * Opens help at a topic, stopping with a message at the first step that fails: help unavailable,
 * or its contents not opened.
 */
#include "shell/Help.h"

#include "platform/Context.h"
#include "platform/HelpViewer.h"
#include "platform/Ui.h"

namespace kelvane {

void ShowHelp(Context& context, const QString& topic)
{
    if (!context.help.available()) {
        context.ui.information(QStringLiteral("Failed to load hhctrl.ocx, cannot display help."));
        return;
    }
    if (!context.help.showContents()) {
        context.ui.information(QStringLiteral("Help error with HTMLHelp() call."));
        return;
    }
    context.help.showKeyword(topic);
}

} // namespace kelvane
