#include "records/TCustomerForm.h"

#include "shell/CloseRefusal.h"
#include "shell/FollowMainWindow.h"
#include "shell/Help.h"
#include "shell/Messages.h"
#include "shell/RecordState.h"
#include "data/TDatabaseTables.h"
#include "search/Search.h"
#include "records/EditingState.h"
#include "records/InvoiceAddress.h"
#include "records/KeyFilters.h"
#include "records/References.h"
#include "ui_TCustomerForm.h"

namespace kelvane {

namespace {

const QString kHelpTopic = QStringLiteral("Customer Database Window");

} // namespace

TCustomerForm::TCustomerForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TCustomerForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("CustomerForm"));
    setCentredEachShowing(true);
    setWindowTitle(QStringLiteral("Customer Database"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);

    form_->DBCompanyNavigator->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next,
                                                  NavButton::Last, NavButton::Insert, NavButton::Edit,
                                                  NavButton::Post, NavButton::Cancel});
    form_->DBCompanyNavigator->setCaption(NavButton::Post, QStringLiteral("UPDATE"));
    form_->DBContactNavigator->setVisibleButtons(NavButtons::all());

    form_->dbedContactTelephone->keyFilter = IsTelephoneCharacter;
    form_->dbedContactFAX->keyFilter = IsTelephoneCharacter;
    form_->dbedMobilePhone->keyFilter = IsTelephoneCharacter;
    form_->dbedPostCode->keyFilter = IsPostCodeCharacter;
    form_->dbContactGrid->setSelectionBehavior(QAbstractItemView::SelectRows);

    const auto guard = [this] { showEditGuard(); };
    for (DBEdit* edit : {form_->dbedCompany, form_->dbedPostCode, form_->dbedContactName,
                         form_->dbedContactTelephone, form_->dbedMobilePhone, form_->dbedContactFAX,
                         form_->dbedPosition, form_->dbedContactEMail})
        edit->onKeyWhileNotEditing = guard;
    form_->dbCompanyAddress->onKeyWhileNotEditing = guard;
    form_->dbInvoiceAddress->onKeyWhileNotEditing = guard;

    form_->DBCompanyNavigator->onBeforeAction = [this](NavButton b) { return DBCompanyNavigatorBeforeAction(b); };
    connect(form_->DBCompanyNavigator, &DBNavigator::clicked, this,
            [this](NavButton b) { DBCompanyNavigatorClick(b); });
    connect(form_->DBContactNavigator, &DBNavigator::clicked, this,
            [this](NavButton b) { DBContactNavigatorClick(b); });
    connect(form_->dbedCompanyIndex, &QLineEdit::textChanged, this, &TCustomerForm::dbedCompanyIndexChange);
    connect(form_->sbDelete, &QToolButton::clicked, this, &TCustomerForm::sbDeleteClick);
    connect(form_->btnFind, &QPushButton::clicked, this, &TCustomerForm::btnFindClick);
    connect(form_->btnNext, &QPushButton::clicked, this, &TCustomerForm::btnNextClick);
    connect(form_->edFind, &QLineEdit::textChanged, this, &TCustomerForm::edFindChange);
    connect(form_->bbClose, &QPushButton::clicked, this, &TCustomerForm::bbCloseClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TCustomerForm::bbHelpClick);
}

TCustomerForm::~TCustomerForm() = default;

void TCustomerForm::bindControls()
{
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    Ui& ui = context().ui;
    DataSource& company = tables_->CompanyDataSource;
    DataSource& contacts = tables_->DataSourceContacts;

    form_->dbedCompany->bind(ui, company, QStringLiteral("Company_Name"));
    form_->dbCompanyAddress->bind(ui, company, QStringLiteral("Company_Address"));
    form_->dbInvoiceAddress->bind(ui, company, QStringLiteral("Invoice_Address"));
    form_->dbedPostCode->bind(ui, company, QStringLiteral("Company_Post_Code"));
    form_->dbedCompanyIndex->bind(ui, company, QStringLiteral("Company_Index"));
    form_->dbcbCompanyName->setListSource(ui, company, QStringLiteral("Company_Name"));
    form_->DBCompanyNavigator->bind(ui, company);

    form_->dbContactGrid->setDataSource(&contacts);
    form_->dbedContactName->bind(ui, contacts, QStringLiteral("Contact_Name"));
    form_->dbedContactTelephone->bind(ui, contacts, QStringLiteral("Contact_Telephone"));
    form_->dbedMobilePhone->bind(ui, contacts, QStringLiteral("Contact_Mobile"));
    form_->dbedContactFAX->bind(ui, contacts, QStringLiteral("Contact_FAX"));
    form_->dbedPosition->bind(ui, contacts, QStringLiteral("Contact_Position"));
    form_->dbedContactEMail->bind(ui, contacts, QStringLiteral("Contact_EMail"));
    form_->DBContactNavigator->bind(ui, contacts);

    // The check boxes show and set the data sources' automatic editing, which
    // keeps its state from one showing to the next.
    form_->cbAutoEditCompany->setChecked(company.autoEdit());
    form_->cbAutoEditContact->setChecked(contacts.autoEdit());
    connect(form_->cbAutoEditCompany, &QCheckBox::toggled, &company, &DataSource::setAutoEdit);
    connect(form_->cbAutoEditContact, &QCheckBox::toggled, &contacts, &DataSource::setAutoEdit);

    connect(&company, &DataSource::stateChanged, this, &TCustomerForm::companyStateChanged);
    connect(&contacts, &DataSource::stateChanged, this, &TCustomerForm::contactStateChanged);
}

void TCustomerForm::formShow()
{
    bindControls();
    if (!tables_)
        return;
    companyEditing_ = tables_->Company.isEditing();
    contactEditing_ = tables_->Contacts.isEditing();

    filterContacts();

    const bool development = tables_->DevelopmentMode();
    if (development) {
        form_->dbContactGrid->showAllFields();
    } else {
        form_->dbContactGrid->setColumns({
            {QStringLiteral("Contact_Name"), QStringLiteral("Name"), 130},
            {QStringLiteral("Contact_Telephone"), QStringLiteral("Telephone"), 95},
            {QStringLiteral("Contact_FAX"), QStringLiteral("FAX"), 90},
            {QStringLiteral("Contact_EMail"), QStringLiteral("E-Mail"), 150},
            {QStringLiteral("Contact_Mobile"), QStringLiteral("Mobile"), 95},
            {QStringLiteral("Contact_Position"), QStringLiteral("Position"), 100},
        });
    }
    form_->lbCompanyIndex->setVisible(development);
    form_->dbedCompanyIndex->setVisible(development);

    const bool hasRows = companyHasRows();
    form_->DBContactNavigator->setEnabled(hasRows);
    form_->sbDelete->setEnabled(hasRows);
    refreshStatusBar();
}

bool TCustomerForm::formCloseQuery()
{
    if (!tables_)
        return true;
    return MayCloseWindow(ui(), {RefuseWhileEditing(tables_->DataSourceContacts, QStringLiteral("CONTACT")),
                                 RefuseWhileEditing(tables_->CompanyDataSource, QStringLiteral("COMPANY"))});
}

void TCustomerForm::formClose()
{
    // Other windows list contacts of their own choosing.
    if (!tables_)
        return;
    try {
        tables_->Contacts.setFiltered(false);
    } catch (const StoreError& e) {
        ui().warning(e.message());
    }
}

void TCustomerForm::helpRequested()
{
    bbHelpClick();
}

void TCustomerForm::dbedCompanyIndexChange()
{
    // Only while the window is shown: when hidden, other windows move the
    // company table and filter the contacts themselves.
    if (!isOpen() || !tables_)
        return;
    const Table& company = tables_->Company;
    if (!company.isActive() || company.state() == DatasetState::Insert)
        return;
    filterContacts();
}

void TCustomerForm::filterContacts()
{
    const Table& company = tables_->Company;
    qint64 index = -1;
    if (company.isActive() && company.recordCount() > 0) {
        bool ok = false;
        const qint64 shown = company.value(QStringLiteral("Company_Index")).toLongLong(&ok);
        if (ok)
            index = shown;
    }
    try {
        tables_->Contacts.setFilter(QStringLiteral("Company_Index=") + QString::number(index));
        tables_->Contacts.setFiltered(true);
    } catch (const StoreError& e) {
        ui().warning(e.message());
    }
}

bool TCustomerForm::DBCompanyNavigatorBeforeAction(NavButton button)
{
    if (button == NavButton::Post)
        fillInvoiceAddress();
    return true;
}

void TCustomerForm::fillInvoiceAddress()
{
    Table& company = tables_->Company;
    if (!company.isEditing())
        return;
    // What the user typed belongs to the row before it is looked at.
    form_->dbCompanyAddress->updateRecord();
    form_->dbInvoiceAddress->updateRecord();
    form_->dbedPostCode->updateRecord();
    if (!company.text(QStringLiteral("Invoice_Address")).isEmpty())
        return;
    const QString invoiceAddress = InvoiceAddressFrom(company.text(QStringLiteral("Company_Address")),
                                                      company.text(QStringLiteral("Company_Post_Code")));
    if (!invoiceAddress.isEmpty())
        company.setValue(QStringLiteral("Invoice_Address"), invoiceAddress);
}

void TCustomerForm::DBCompanyNavigatorClick(std::optional<NavButton> button, bool moveFocus)
{
    if (!tables_)
        return;
    const bool editing = ShowRecordState(button, tables_->CompanyDataSource, *form_->StatusBar);
    companyEditing_ = editing;
    const bool hasRows = companyHasRows();
    form_->DBContactNavigator->setEnabled(!editing && hasRows);
    form_->sbDelete->setEnabled(!editing && hasRows);
    for (QWidget* control : std::initializer_list<QWidget*>{form_->dbContactGrid, form_->gbCompanyContacts,
                                                            form_->dbcbCompanyName, form_->edFind, form_->rgWhat,
                                                            form_->bbClose})
        control->setEnabled(!editing);
    updateFindButtons();
    if (moveFocus) {
        if (editing)
            form_->dbedCompany->setFocus();
        else
            form_->DBCompanyNavigator->setFocus();
    }
}

void TCustomerForm::DBContactNavigatorClick(NavButton button, bool moveFocus)
{
    if (!tables_)
        return;
    const bool editing = button == NavButton::Insert || button == NavButton::Edit;
    contactEditing_ = editing;
    form_->DBCompanyNavigator->setEnabled(!editing);
    form_->gbCompanyInformation->setEnabled(!editing);
    form_->sbDelete->setEnabled(!editing && companyHasRows());
    form_->bbClose->setEnabled(!editing);
    if (editing) {
        // The contact belongs to the company shown.
        try {
            Table& contacts = tables_->Contacts;
            if (contacts.isEditing())
                contacts.setValue(QStringLiteral("Company_Index"),
                                  tables_->Company.value(QStringLiteral("Company_Index")));
        } catch (const StoreError& e) {
            ui().warning(e.message());
        }
        if (moveFocus)
            form_->dbedContactName->setFocus();
    } else if (moveFocus) {
        form_->DBContactNavigator->setFocus();
    }
}

void TCustomerForm::companyStateChanged()
{
    if (!isOpen() || !tables_)
        return;
    const Table& company = tables_->Company;
    if (company.isEditing() != companyEditing_)
        DBCompanyNavigatorClick(EditingButton(company), false);
}

void TCustomerForm::contactStateChanged()
{
    if (!isOpen() || !tables_)
        return;
    const Table& contacts = tables_->Contacts;
    if (contacts.isEditing() != contactEditing_)
        DBContactNavigatorClick(EditingButton(contacts).value_or(NavButton::Cancel), false);
}

void TCustomerForm::sbDeleteClick()
{
    // The data module deletes the company's contacts with it.
    if (tables_
        && DeleteUnlessReferenced(
            ui(), tables_->store(), tables_->Company, QStringLiteral("Company_Index"),
            {{QStringLiteral("services"), QStringLiteral("Company_Index"),
              QStringLiteral("There are service entries referencing this company.")},
             {QStringLiteral("QuotesAndInvoices"), QStringLiteral("Company_Index"),
              QStringLiteral("There are quotes or invoice entries referencing this company.")}},
            QStringLiteral("Ok to delete comapny and contacts ?")))
        DBCompanyNavigatorClick(std::nullopt);
}

void TCustomerForm::btnFindClick()
{
    if (tables_ && FindText(context(), form_->edFind->text(), tables_->CompanyDataSource, searchField()))
        refreshStatusBar();
}

void TCustomerForm::btnNextClick()
{
    if (tables_ && FindNextText(context(), form_->edFind->text(), tables_->CompanyDataSource, searchField()))
        refreshStatusBar();
}

void TCustomerForm::edFindChange()
{
    updateFindButtons();
}

void TCustomerForm::bbCloseClick()
{
    closeWith(ModalResult::Ok);
}

void TCustomerForm::bbHelpClick()
{
    ShowHelp(context(), kHelpTopic);
}

void TCustomerForm::showEditGuard()
{
    ShowEditGuard(context(), kHelpTopic);
}

void TCustomerForm::updateFindButtons()
{
    const bool findable = !companyEditing_ && !form_->edFind->text().trimmed().isEmpty() && companyHasRows();
    form_->btnFind->setEnabled(findable);
    form_->btnNext->setEnabled(findable && !tables_->Company.eof());
}

void TCustomerForm::refreshStatusBar()
{
    ShowRecordState(std::nullopt, tables_->CompanyDataSource, *form_->StatusBar);
}

bool TCustomerForm::companyHasRows() const
{
    return tables_ && tables_->Company.isActive() && tables_->Company.recordCount() > 0;
}

QString TCustomerForm::searchField() const
{
    return form_->rbCompany->isChecked() ? QStringLiteral("Company_Name") : QStringLiteral("Company_Post_Code");
}

} // namespace kelvane
