#include "documents/TSelectPartForm.h"

#include "data/TDatabaseTables.h"
#include "shell/Help.h"
#include "ui_TSelectPartForm.h"

namespace kelvane {

TSelectPartForm::TSelectPartForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TSelectPartForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("SelectPartForm"));
    setWindowTitle(QStringLiteral("Select Part Number"));
    setHandlesF1(true);
    context.objects.set(this);
}

TSelectPartForm::~TSelectPartForm()
{
    if (context().objects.get<TSelectPartForm>() == this)
        context().objects.set<TSelectPartForm>(nullptr);
}

void TSelectPartForm::formShow() {}

void TSelectPartForm::formClose()
{
    SupplierFilter = -1;
}

void TSelectPartForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Contens"));
}

} // namespace kelvane
