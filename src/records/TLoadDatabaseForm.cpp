#include "records/TLoadDatabaseForm.h"

namespace kelvane {

TLoadDatabaseForm::TLoadDatabaseForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("LoadDatabaseForm"));
    setWindowTitle(QStringLiteral("Database Load"));
}

} // namespace kelvane
