#include "documents/TDatesForm.h"

#include "ui_TDatesForm.h"

namespace kelvane {

TDatesForm::TDatesForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TDatesForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("DatesForm"));
    setWindowTitle(QStringLiteral("Enter Search Dates"));
    DateFormat = QStringLiteral("ddddd");
    context.objects.set(this);
}

TDatesForm::~TDatesForm()
{
    if (context().objects.get<TDatesForm>() == this)
        context().objects.set<TDatesForm>(nullptr);
}

void TDatesForm::formShow() {}

} // namespace kelvane
