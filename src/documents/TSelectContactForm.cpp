#include "documents/TSelectContactForm.h"

#include "shell/Help.h"

namespace kelvane {

TSelectContactForm::TSelectContactForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("SelectContactForm"));
    setWindowTitle(QStringLiteral("Select Contact"));
    setHandlesF1(true);
}

void TSelectContactForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Contents"));
}

} // namespace kelvane
