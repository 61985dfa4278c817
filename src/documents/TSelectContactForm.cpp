#include "documents/TSelectContactForm.h"

#include "data/TDatabaseTables.h"
#include "shell/Help.h"
#include "ui_TSelectContactForm.h"

namespace kelvane {

TSelectContactForm::TSelectContactForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TSelectContactForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("SelectContactForm"));
    setWindowTitle(QStringLiteral("Select Contact"));
    setHandlesF1(true);
    context.objects.set(this);
}

TSelectContactForm::~TSelectContactForm()
{
    if (context().objects.get<TSelectContactForm>() == this)
        context().objects.set<TSelectContactForm>(nullptr);
}

void TSelectContactForm::formShow() {}

void TSelectContactForm::formClose() {}

void TSelectContactForm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Contents"));
}

} // namespace kelvane
