/*
 * Names and titles the browse window, makes it minimise and restore the main window with itself,
 * and opens its help on F1.
 */
#include "reports/TBrowseForm.h"

#include "shell/Help.h"
#include "shell/FollowMainWindow.h"

namespace kelvane {

TBrowseForm::TBrowseForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("BrowseForm"));
    setWindowTitle(QStringLiteral("Browse"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TBrowseForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Reports Window"));
}

} // namespace kelvane
