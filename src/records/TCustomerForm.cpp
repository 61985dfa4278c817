#include "records/TCustomerForm.h"

#include "app/shell/Help.h"
#include "app/shell/FollowMainWindow.h"

namespace kelvane {

TCustomerForm::TCustomerForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("CustomerForm"));
    setWindowTitle(QStringLiteral("Customer Database"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TCustomerForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Customer Database Window"));
}

} // namespace kelvane
