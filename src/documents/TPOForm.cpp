/*
 * Names and titles the purchase orders window, gives it a MainWindowFollower it owns, and answers
 * F1 with the purchase order database help topic.
 */
#include "documents/TPOForm.h"

#include "shell/Help.h"
#include "shell/FollowMainWindow.h"

namespace kelvane {

TPOForm::TPOForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("POForm"));
    setWindowTitle(QStringLiteral("Purchase Orders"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TPOForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Purchase Order Database Window"));
}

} // namespace kelvane
