#include "records/TSupplierForm.h"

#include "app/shell/Help.h"
#include "app/shell/FollowMainWindow.h"

namespace kelvane {

TSupplierForm::TSupplierForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("SupplierForm"));
    setWindowTitle(QStringLiteral("Supplier Database"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);
}

void TSupplierForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Supplier Database Window"));
}

} // namespace kelvane
