/*
 * Runs the contact pick dialog against the data module's Contacts table. On the first showing it
 * finds the tables through the context and binds its controls. Each showing then filters Contacts
 * to CompanyIndex, and closing lifts that filter. OK copies three fields of the current contact,
 * and a failed read counts as empty text.
 */
#include "documents/TSelectContactForm.h"

#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "documents/DialogKeys.h"
#include "shell/Help.h"
#include "ui_TSelectContactForm.h"

#include <QKeyEvent>

namespace kelvane {

namespace {

const QString HelpTopic = QStringLiteral("Contents");

} // namespace

TSelectContactForm::TSelectContactForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TSelectContactForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("SelectContactForm"));
    setWindowTitle(QStringLiteral("Select Contact"));
    // A title but no title-bar buttons: OK or Cancel ends the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHandlesF1(true);
    form_->dbContactGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(form_->bbOk, &QPushButton::clicked, this, &TSelectContactForm::bbOkClick);
    connect(form_->bbCancel, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
    connect(form_->bbHelp, &QPushButton::clicked, this, &TSelectContactForm::helpRequested);

    context.objects.set(this);
}

TSelectContactForm::~TSelectContactForm()
{
    if (context().objects.get<TSelectContactForm>() == this)
        context().objects.set<TSelectContactForm>(nullptr);
}

void TSelectContactForm::bindControls()
{
    // Binding happens only once, and later showings reuse tables_. Until the data module is
    // registered, the dialog stays unbound and lists nothing.
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    bindDataControls(ui(), *this, [this](const QString& name) { return tables_->findDataSource(name); });
}

void TSelectContactForm::formShow()
{
    bindControls();
    if (!tables_)
        return;
    try {
        // For CompanyIndex 12, the filter is the field's name followed by =12.
        tables_->Contacts.setFilter(fields::Company_Index + u'=' + QString::number(CompanyIndex));
        tables_->Contacts.setFiltered(true);
    } catch (const StoreError& error) {
        ui().warning(error.message());
    }
    // The first column holds the contact's index, shown only in development mode.
    const QStringList fields = tables_->Contacts.fieldNames();
    // A zero width hides the column. In development mode the width is left as it is.
    if (!tables_->DevelopmentMode() && !fields.isEmpty())
        form_->dbContactGrid->setFieldWidth(fields.front(), 0);
}

void TSelectContactForm::formClose()
{
    // The customers window filters the contacts again when it needs them.
    if (tables_) {
        try {
            // A failure to lift the filter is ignored, so it never stops the dialog from closing.
            tables_->Contacts.setFiltered(false);
        } catch (const StoreError&) {
        }
    }
}

void TSelectContactForm::keyPressEvent(QKeyEvent* event)
{
    if (!AnswerDialogKey(*event, *form_->bbOk, *form_->bbCancel))
        FormBase::keyPressEvent(event);
}

void TSelectContactForm::helpRequested()
{
    ShowHelp(context(), HelpTopic);
}

QString TSelectContactForm::currentText(const QString& field) const
{
    if (!tables_)
        return {};
    // A missing data module or a store error both give empty text, so OK always closes the dialog.
    try {
        return tables_->Contacts.text(field);
    } catch (const StoreError&) {
        return {};
    }
}

void TSelectContactForm::bbOkClick()
{
    SelectedName = currentText(fields::Contact_Name);
    SelectedTelephone = currentText(fields::Contact_Telephone);
    SelectedEMail = currentText(fields::Contact_EMail);
    closeWith(ModalResult::Ok);
}

} // namespace kelvane
