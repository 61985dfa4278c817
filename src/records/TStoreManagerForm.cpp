#include "records/TStoreManagerForm.h"

#include "app/shell/Help.h"
#include "app/shell/FollowMainWindow.h"

namespace kelvane {

TStoreManagerForm::TStoreManagerForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("StoreManagerForm"));
    setWindowTitle(QStringLiteral("Stores Manager"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TStoreManagerForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Store Manager Database Window"));
}

} // namespace kelvane
