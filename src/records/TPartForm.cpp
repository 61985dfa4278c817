#include "records/TPartForm.h"

#include "app/shell/Help.h"
#include "app/shell/FollowMainWindow.h"

namespace kelvane {

TPartForm::TPartForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("PartForm"));
    setWindowTitle(QStringLiteral("Parts Database"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TPartForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Parts Database Window"));
}

} // namespace kelvane
