#include "records/TSelectSupplierForm.h"

#include "app/shell/Help.h"

namespace kelvane {

TSelectSupplierForm::TSelectSupplierForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("SelectSupplierForm"));
    setWindowTitle(QStringLiteral("Select Supplier"));
    setHandlesF1(true);
}

void TSelectSupplierForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Contents"));
}

} // namespace kelvane
