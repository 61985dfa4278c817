/*
 * Runs the window over companies and their contacts. The constructor wires the generated form, the
 * navigators, the key filters and the buttons. controlsBound ties the auto-edit boxes and the
 * editing-state tracking to the data sources, and showRecords sets the grid, the development-only
 * fields and the enabled controls each time the window shows. The contacts stay filtered to the
 * company shown through filterContacts, which runs on showing and whenever the company index
 * editor changes; formClose lifts that filter. FEditing and FContactEditing record which side is
 * being edited, and while one side edits, the other side's controls are disabled.
 */
#include "records/TCustomerForm.h"

#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "records/InvoiceAddress.h"
#include "records/KeyFilters.h"
#include "ui_TCustomerForm.h"

namespace kelvane {

TCustomerForm::TCustomerForm(Context& context, QWidget* parent)
    : RecordWindowBase(context,
                       {"CustomerForm", QStringLiteral("Customer Database"), QStringLiteral("Customer Database Window")},
                       parent),
      form_(std::make_unique<::Ui::TCustomerForm>())
{
    form_->setupUi(this);
    setStatusBar(form_->StatusBar);
    connectCommonButtons(form_->bbClose, form_->bbHelp);

    // The company navigator has no Delete: a company is deleted through sbDelete, which checks
    // references first.
    form_->DBCompanyNavigator->setVisibleButtons(NavButtons::allButDelete());
    form_->DBCompanyNavigator->setCaption(NavButton::Post, QStringLiteral("UPDATE"));
    form_->DBContactNavigator->setVisibleButtons(NavButtons::all());

    form_->dbedContactTelephone->keyFilter = IsTelephoneCharacter;
    form_->dbedContactFAX->keyFilter = IsTelephoneCharacter;
    form_->dbedMobilePhone->keyFilter = IsTelephoneCharacter;
    form_->dbedPostCode->keyFilter = IsPostCodeCharacter;
    form_->dbContactGrid->setSelectionBehavior(QAbstractItemView::SelectRows);

    // This hook runs before the navigator acts, so a Post finds the invoice address already filled
    // in.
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
}

TCustomerForm::~TCustomerForm() = default;

DataSource& TCustomerForm::defaultDataSource(TDatabaseTables& tables)
{
    return tables.CompanyDataSource;
}

void TCustomerForm::controlsBound()
{
    DataSource& company = tables()->CompanyDataSource;
    DataSource& contacts = tables()->DataSourceContacts;
    refreshStatusOnChoice(form_->dbcbCompanyName, company);
    // The check boxes show and set the data sources' automatic editing, which
    // keeps its state from one showing to the next.
    form_->cbAutoEditCompany->setChecked(company.autoEdit());
    form_->cbAutoEditContact->setChecked(contacts.autoEdit());
    connect(form_->cbAutoEditCompany, &QCheckBox::toggled, &company, &DataSource::setAutoEdit);
    connect(form_->cbAutoEditContact, &QCheckBox::toggled, &contacts, &DataSource::setAutoEdit);

    // When a data source changes state from elsewhere, the window is brought in line without
    // moving focus. For contacts, a missing button counts as Cancel, meaning not editing.
    followEditingState(company, [this] { return FEditing; },
                       [this](std::optional<NavButton> button) { DBCompanyNavigatorClick(button, false); });
    followEditingState(contacts, [this] { return FContactEditing; }, [this](std::optional<NavButton> button) {
        DBContactNavigatorClick(button.value_or(NavButton::Cancel), false);
    });
}

void TCustomerForm::showRecords()
{
    // Taken from the tables, so a window shown while a row is already being edited starts in step
    // with it.
    FEditing = tables()->Company.isEditing();
    FContactEditing = tables()->Contacts.isEditing();

    filterContacts();

    const bool development = tables()->DevelopmentMode();
    if (development) {
        form_->dbContactGrid->showAllFields();
    } else {
        form_->dbContactGrid->setColumns({
            {fields::Contact_Name, QStringLiteral("Name"), 130},
            {fields::Contact_Telephone, QStringLiteral("Telephone"), 95},
            {fields::Contact_FAX, QStringLiteral("FAX"), 90},
            {fields::Contact_EMail, QStringLiteral("E-Mail"), GridColumn::kFill},
            {fields::Contact_Mobile, QStringLiteral("Mobile"), 95},
            {fields::Contact_Position, QStringLiteral("Position"), 100},
        });
    }
    form_->lbCompanyIndex->setVisible(development);
    form_->dbedCompanyIndex->setVisible(development);

    const bool hasRows = companyHasRows();
    form_->DBContactNavigator->setEnabled(hasRows);
    form_->sbDelete->setEnabled(hasRows);
    refreshStatusBar(tables()->CompanyDataSource);
}

std::vector<CloseRefusal> TCustomerForm::closeRefusals()
{
    if (!tables())
        return {};
    // The contacts come before the company in the list returned.
    return {RefuseWhileEditing(tables()->DataSourceContacts, QStringLiteral("CONTACT")),
            RefuseWhileEditing(tables()->CompanyDataSource, QStringLiteral("COMPANY"))};
}

void TCustomerForm::formClose()
{
    // Other windows list contacts of their own choosing.
    if (!tables())
        return;
    try {
        tables()->Contacts.setFiltered(false);
    } catch (const StoreError& e) {
        ui().warning(e.message());
    }
}

void TCustomerForm::dbedCompanyIndexChange()
{
    // Only while the window is shown: when hidden, other windows move the
    // company table and filter the contacts themselves.
    if (!isOpen() || !tables())
        return;
    const Table& company = tables()->Company;
    // There is no filtering during an insert, so the contacts keep the filter of the company shown
    // before.
    if (!company.isActive() || company.state() == DatasetState::Insert)
        return;
    filterContacts();
}

void TCustomerForm::filterContacts()
{
    const Table& company = tables()->Company;
    // The index stays -1 when there is no company row or its index cannot be read. For index 42,
    // the filter is the Company_Index field name, then '=', then 42.
    qint64 index = -1;
    if (hasRows(company)) {
        bool ok = false;
        const qint64 shown = company.value(fields::Company_Index).toLongLong(&ok);
        if (ok)
            index = shown;
    }
    try {
        tables()->Contacts.setFilter(fields::Company_Index + QLatin1Char('=') + QString::number(index));
        tables()->Contacts.setFiltered(true);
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
    Table& company = tables()->Company;
    if (!company.isEditing())
        return;
    // What the user typed belongs to the row before it is looked at.
    form_->dbCompanyAddress->updateRecord();
    form_->dbInvoiceAddress->updateRecord();
    form_->dbedPostCode->updateRecord();
    // An invoice address already entered is kept. Only an empty one is filled, and only when
    // InvoiceAddressFrom gives some text.
    if (!company.text(fields::Invoice_Address).isEmpty())
        return;
    const QString invoiceAddress =
        InvoiceAddressFrom(company.text(fields::Company_Address), company.text(fields::Company_Post_Code));
    if (!invoiceAddress.isEmpty())
        company.setValue(fields::Invoice_Address, invoiceAddress);
}

void TCustomerForm::DBCompanyNavigatorClick(std::optional<NavButton> button, bool moveFocus)
{
    if (!tables())
        return;
    const bool editing = showRecordState(button, tables()->CompanyDataSource);
    FEditing = editing;
    const bool hasRows = companyHasRows();
    // The contacts and the delete button are off while the company is edited, and also when the
    // table has no rows.
    form_->DBContactNavigator->setEnabled(!editing && hasRows);
    form_->sbDelete->setEnabled(!editing && hasRows);
    // While editing, the controls for choosing, finding, searching and closing stay off, so the
    // current row stays in place until the edit ends.
    for (QWidget* control : std::initializer_list<QWidget*>{form_->dbContactGrid, form_->gbCompanyContacts,
                                                            form_->dbcbCompanyName, form_->edFind, form_->rgWhat,
                                                            form_->bbClose})
        control->setEnabled(!editing);
    updateFindButtons();
    // moveFocus is false when the data source's state tracking calls this, so focus moves only on
    // a user's click.
    if (moveFocus) {
        if (editing)
            form_->dbedCompany->setFocus();
        else
            form_->DBCompanyNavigator->setFocus();
    }
}

void TCustomerForm::DBContactNavigatorClick(NavButton button, bool moveFocus)
{
    if (!tables())
        return;
    // Only Insert and Edit start a contact edit. Any other button, Post and Cancel included, ends
    // it.
    const bool editing = button == NavButton::Insert || button == NavButton::Edit;
    FContactEditing = editing;
    form_->DBCompanyNavigator->setEnabled(!editing);
    form_->gbCompanyInformation->setEnabled(!editing);
    form_->sbDelete->setEnabled(!editing && companyHasRows());
    form_->bbClose->setEnabled(!editing);
    if (editing) {
        // The contact belongs to the company shown.
        try {
            Table& contacts = tables()->Contacts;
            // Writing the shown company's index here ties a new contact to that company, and ties
            // an edited one to it again.
            if (contacts.isEditing())
                contacts.setValue(fields::Company_Index, tables()->Company.value(fields::Company_Index));
        } catch (const StoreError& e) {
            ui().warning(e.message());
        }
        if (moveFocus)
            form_->dbedContactName->setFocus();
    } else if (moveFocus) {
        form_->DBContactNavigator->setFocus();
    }
}

void TCustomerForm::sbDeleteClick()
{
    // The data module deletes the company's contacts with it.
    if (tables() && deleteUnlessReferenced(tables()->Company, QStringLiteral("Ok to delete comapny and contacts ?")))
        DBCompanyNavigatorClick(std::nullopt);
}

void TCustomerForm::btnFindClick()
{
    if (tables())
        findText(form_->edFind->text(), tables()->CompanyDataSource, searchField());
}

void TCustomerForm::btnNextClick()
{
    if (tables())
        findText(form_->edFind->text(), tables()->CompanyDataSource, searchField(), true);
}

void TCustomerForm::edFindChange()
{
    updateFindButtons();
}

void TCustomerForm::updateFindButtons()
{
    // Find needs search text, a company row and no company edit. Next also needs the company table
    // not at eof.
    const bool findable = !FEditing && !form_->edFind->text().trimmed().isEmpty() && companyHasRows();
    form_->btnFind->setEnabled(findable);
    form_->btnNext->setEnabled(findable && !tables()->Company.eof());
}

bool TCustomerForm::companyHasRows() const
{
    return tables() && hasRows(tables()->Company);
}

QString TCustomerForm::searchField() const
{
    // The radio button chooses between searching by company name and by post code.
    return form_->rbCompany->isChecked() ? fields::Company_Name : fields::Company_Post_Code;
}

} // namespace kelvane
