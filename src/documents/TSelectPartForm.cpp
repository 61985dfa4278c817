#include "documents/TSelectPartForm.h"

#include "shell/Help.h"

namespace kelvane {

TSelectPartForm::TSelectPartForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("SelectPartForm"));
    setWindowTitle(QStringLiteral("Select Part Number"));
    setHandlesF1(true);
}

void TSelectPartForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Contens"));
}

} // namespace kelvane
