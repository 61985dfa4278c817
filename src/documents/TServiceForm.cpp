#include "documents/TServiceForm.h"

#include "shell/Help.h"
#include "shell/FollowMainWindow.h"

namespace kelvane {

TServiceForm::TServiceForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("ServiceForm"));
    setWindowTitle(QStringLiteral("Services"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TServiceForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Services Database Window"));
}

} // namespace kelvane
