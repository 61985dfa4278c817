/*
 * Sets up the services window on the document editor base and adds the parts that belong to
 * services alone. The constructor hands the base a description of the service document (its
 * controls, item columns and item fields) and the rules that enable each button. When a new
 * service gets a company, the first contact found for that company is copied in; Select Contact
 * lets the user pick one while editing. Find Date and Next Date share FSearchStart and FSearchEnd:
 * Find Date asks for them and searches, and Next Date continues from them, enabled only while the
 * last search found a service.
 */
#include "documents/TServiceForm.h"

#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "documents/TDatesForm.h"
#include "documents/TSelectContactForm.h"
#include "search/Search.h"
#include "ui_TServiceForm.h"

namespace kelvane {

namespace {

// What a key in one of the company controls says: they show the company
// chosen in the list above them.
QString companyNotice(const QString& what, const QString& listLine)
{
    // The notice is the sentence built around `what`, with the list line as its second paragraph;
    // for example "the address" gives "Select the customer from the list above, the address will
    // automatically be filled in."
    return paragraphs(QStringLiteral("Select the customer from the list above, ") + what
                          + QStringLiteral(" will automatically be filled in."),
                      listLine);
}

} // namespace

TServiceForm::TServiceForm(Context& context, QWidget* parent)
    : DocumentEditorBase(context, {"ServiceForm", QStringLiteral("Services"), QStringLiteral("Services Database Window")},
                         parent),
      form_(std::make_unique<::Ui::TServiceForm>())
{
    // setupUi creates every widget that form_ names, so it must run before any of them is handed
    // to the base or connected.
    form_->setupUi(this);
    connectCommonButtons(nullptr, form_->bbHelp);
    form_->DBNavigator->setVisibleButtons(NavButtons::all());

    // A pickMode of 1 is the value TSelectPartForm names PickService. Items are stored through
    // Service_Item_Index, and Service_Index links them to their service.
    setDocument({
        .kind = DocumentKind::Service,
        .navigator = form_->DBNavigator,
        .itemGrid = form_->DBPartsGrid,
        .indexEdit = form_->dbedServiceIndex,
        .referenceEdit = form_->dbedReferenceNumber,
        .referenceField = fields::Reference_Number,
        .labourRateField = fields::Labour_Rate,
        .linkControls = {form_->dbcbCompany, form_->btnSelectContact},
        .closeButton = form_->bbClose,
        .developmentOnly = {form_->lbServiceIndex, form_->dbedServiceIndex, form_->dbedCompanyIndex},
        .itemColumns = {{fields::Part_Number, 2}, {fields::Quantity, 4}, {fields::Price, 4}},
        .addItem = form_->btnAddItem,
        .deleteItem = form_->btnDeleteItem,
        .checkStock = form_->btnCheckStock,
        .removeStock = form_->btnRemoveStock,
        .pickMode = 1,
        .itemKeyField = fields::Service_Item_Index,
        .itemLinkField = fields::Service_Index,
        .itemQuantityField = fields::Quantity,
        .itemPriceField = fields::Price,
        .removeStockQuestion = QStringLiteral("Remove service items from stock ?"),
        .stockRemovedMessage = QStringLiteral("Service items removed from stock."),
    });

    // Buttons that act on existing items also need Items; Add Item does not, since it creates the
    // first item.
    const unsigned itemButtons = Documents | NotEditing | Items | NotBusy;
    // Next Date carries one more test: FSearchStart is a null, invalid QDate until a date search
    // has stored dates, so the button stays off before the first Find Date.
    setButtonRules({
        {form_->bbPrint, Documents | NotEditing | Items | Printers | NotBusy},
        {form_->btnAddItem, Documents | NotEditing | NotBusy},
        {form_->btnDeleteItem, itemButtons},
        {form_->btnCheckStock, itemButtons},
        {form_->btnRemoveStock, itemButtons},
        {form_->bbClose, NotEditing | NotBusy},
        {form_->bbFindDate, NotEditing | NotBusy},
        {form_->bbFindReference, NotEditing | NotBusy},
        {form_->bbNextDate, NotEditing | NotBusy, [this] { return FSearchStart.isValid(); }},
        {form_->bbFindAndPrint, NotEditing | Printers | NotBusy},
        {form_->DBNavigator, NotBusy},
    });

    // The company controls show the chosen company and take no typing.
    const QString listLive = QStringLiteral("The list will only be active when the EDIT or UPDATE buttons are selected.");
    // Pointers to the three controls' callbacks let one loop give each of them its notice.
    const std::pair<std::function<void()>*, QString> notices[] = {
        {&form_->dbVisitAddress->onKeyWhileReadOnly, companyNotice(QStringLiteral("the address"), listLive)},
        {&form_->dbInvoiceAddress->onKeyWhileReadOnly,
         companyNotice(QStringLiteral("the invoice address"),
                       QStringLiteral("The list will only be active when the EDIT ot UPDATE buttons are selected."))},
        {&form_->dbedPostCode->onKeyWhileReadOnly, companyNotice(QStringLiteral("thepost code"), listLive)},
    };
    // The text is copied into the lambda because the notices array goes out of scope when the
    // constructor returns.
    for (const auto& [callback, text] : notices)
        *callback = [this, text = text] { ui().information(text); };
    // The same notice answers a key pressed while the window is not editing.
    form_->dbVisitAddress->onKeyWhileNotEditing = form_->dbVisitAddress->onKeyWhileReadOnly;
    form_->dbInvoiceAddress->onKeyWhileNotEditing = form_->dbInvoiceAddress->onKeyWhileReadOnly;
    form_->dbedPostCode->onKeyWhileNotEditing = form_->dbedPostCode->onKeyWhileReadOnly;

    // Typing or choosing a company changes this index edit, and that change is what copies the
    // contact in.
    connect(form_->dbedCompanyIndex, &QLineEdit::textChanged, this, &TServiceForm::dbedCompanyIndexChange);
    connect(form_->btnSelectContact, &QPushButton::clicked, this, &TServiceForm::btnSelectContactClick);
    connect(form_->bbFindDate, &QPushButton::clicked, this, &TServiceForm::bbFindDateClick);
    connect(form_->bbNextDate, &QPushButton::clicked, this, &TServiceForm::bbNextDateClick);
    connect(form_->bbFindReference, &QPushButton::clicked, this, &TServiceForm::bbFindReferenceClick);
    connect(form_->bbPrint, &QPushButton::clicked, this, &TServiceForm::bbPrintClick);
    connect(form_->bbFindAndPrint, &QPushButton::clicked, this, &TServiceForm::bbFindAndPrintClick);
}

// The destructor is defined here, where Ui::TServiceForm is a complete type, as std::unique_ptr
// needs to destroy it.
TServiceForm::~TServiceForm() = default;

DataSource& TServiceForm::defaultDataSource(TDatabaseTables& tables)
{
    return tables.DataSourceServices;
}

DocumentEditorBase::DocumentTables TServiceForm::documentTables(TDatabaseTables& tables) const
{
    return {tables.Services, tables.ServiceItemsList, tables.ServiceItems,
            &tables.Company, fields::Company_Index, fields::Company_Index};
}

void TServiceForm::documentShown()
{
    // A window that is being shown is never inside a Find Date && Print run.
    FAutoPrinting = false;
}

// A company chosen for a new service brings its first contact with it; a
// service being edited keeps the contact it has.
void TServiceForm::dbedCompanyIndexChange()
{
    // Without tables every handler in this file does nothing.
    if (!tables())
        return;
    Table& services = tables()->Services;
    if (services.state() != DatasetState::Insert)
        return;
    const QVariant company = services.value(fields::Company_Index);
    // A company that was cleared leaves the contact fields untouched.
    if (company.isNull())
        return;
    Table& contacts = tables()->Contacts;
    try {
        // locate positions Contacts on the first contact of this company. A company with no
        // contacts, or a store error, leaves the service's contact as it was.
        if (!contacts.locate(fields::Company_Index, company))
            return;
    } catch (const StoreError&) {
        return;
    }
    try {
        services.setValue(fields::Contact_Name, contacts.value(fields::Contact_Name));
        services.setValue(fields::Contact_Telephone, contacts.value(fields::Contact_Telephone));
    } catch (const StoreError&) {
        // If either value cannot be copied, both fields are blanked, so a name is never left
        // paired with another contact's telephone.
        services.setValue(fields::Contact_Name, QVariant());
        services.setValue(fields::Contact_Telephone, QVariant());
    }
}

void TServiceForm::btnSelectContactClick()
{
    if (!tables())
        return;
    Table& services = tables()->Services;
    const QVariant company = services.value(fields::Company_Index);
    // The contact dialog lists the contacts of one company, so it cannot be offered without one.
    if (company.isNull()) {
        ui().information(QStringLiteral("Select the company before selecting the contact."));
        return;
    }
    // The dialog is a shared long-lived object taken from the context; if none is registered, the
    // click does nothing.
    auto* contact = context().objects.get<TSelectContactForm>();
    if (!contact)
        return;
    contact->CompanyIndex = company.toInt();
    // The choice is written back only after OK, and only while the service is still in edit or
    // insert.
    if (ui().runModal(*contact) != ModalResult::Ok || !services.isEditing())
        return;
    services.setValue(fields::Contact_Name, contact->SelectedName);
    services.setValue(fields::Contact_Telephone, contact->SelectedTelephone);
}

bool TServiceForm::askDates(const QString& prompt)
{
    auto* dates = context().objects.get<TDatesForm>();
    if (!dates)
        return false;
    dates->Prompt = prompt;
    // The stored dates change only on OK, so cancelling the prompt keeps the previous range for
    // Next Date.
    if (ui().runModal(*dates) != ModalResult::Ok)
        return false;
    FSearchStart = dates->StartDate;
    FSearchEnd = dates->EndDate;
    return true;
}

void TServiceForm::bbFindDateClick()
{
    if (!tables() || !askDates(QStringLiteral("Enter start and end dates for NEXT SERVICE DATE :")))
        return;
    const bool found = FindDateRange(context(), tables()->DataSourceServices, fields::Next_Service_Date, true,
                                     FSearchStart, FSearchEnd);
    // A search that finds nothing disables Next Date until the next successful Find Date.
    form_->bbNextDate->setEnabled(found);
}

void TServiceForm::bbNextDateClick()
{
    if (!tables())
        return;
    const bool found = FindNextDateRange(context(), tables()->DataSourceServices, fields::Next_Service_Date, true,
                                         FSearchStart, FSearchEnd);
    // The same range is searched onward from the current service; when no later match is found,
    // Next Date goes off.
    form_->bbNextDate->setEnabled(found);
}

void TServiceForm::bbFindReferenceClick()
{
    if (!tables())
        return;
    // The prompt offers the last reference searched for; a nullopt means the user cancelled.
    const std::optional<QString> typed = ui().inputBox(QStringLiteral("Find Reference Number"),
                                                      QStringLiteral("Enter Service Reference Number :"), FLastReference);
    if (!typed)
        return;
    // For example, "  S123 " is searched for as "S123". A reference that is only blanks is refused
    // and not remembered.
    const QString reference = typed->trimmed();
    if (reference.isEmpty()) {
        ui().information(QStringLiteral("Invalid reference number."));
        return;
    }
    // The reference is remembered before the search, whether or not the search finds it.
    FLastReference = reference;
    findText(reference, tables()->DataSourceServices, fields::Reference_Number);
}

} // namespace kelvane
