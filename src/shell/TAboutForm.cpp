/*
 * Builds the about dialog from its .ui form. The dialog has a fixed size and is centred at each
 * showing, and it refills the version and contact labels each time it activates. OK closes it;
 * Help and F1 open the Contents topic.
 */
#include "shell/TAboutForm.h"

#include "shell/Help.h"
#include "shell/VersionInfo.h"
#include "ui_TAboutForm.h"

#include <QLayout>
#include <QPushButton>

namespace kelvane {

TAboutForm::TAboutForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TAboutForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("AboutForm"));
    setCentredEachShowing(true);
    // These hints keep only the title bar and the close button, so the dialog shows no minimise or
    // maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHandlesF1(true);
    connect(form_->bbOk, &QPushButton::clicked, this, &TAboutForm::bbOkClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TAboutForm::bbHelpClick);
    // A fixed dialog: its size follows its contents and cannot be changed.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::formActivate()
{
    form_->lbVerInfo->setText(ReadVersionString(QStringLiteral("ProductVersion")));
    form_->lbEMail->setText(ReadVersionString(QStringLiteral("EMail")));
}

void TAboutForm::helpRequested()
{
    bbHelpClick();
}

void TAboutForm::bbOkClick()
{
    closeWith(ModalResult::Ok);
}

void TAboutForm::bbHelpClick()
{
    ShowHelp(context(), QStringLiteral("Contents"));
}

} // namespace kelvane
