#include "documents/TDatesForm.h"

namespace kelvane {

TDatesForm::TDatesForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("DatesForm"));
    setWindowTitle(QStringLiteral("Enter Search Dates"));
}

} // namespace kelvane
