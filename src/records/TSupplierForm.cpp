#include "records/TSupplierForm.h"

#include "shell/CloseRefusal.h"
#include "shell/FollowMainWindow.h"
#include "shell/Help.h"
#include "shell/Messages.h"
#include "shell/RecordState.h"
#include "data/TDatabaseTables.h"
#include "records/EditingState.h"
#include "records/KeyFilters.h"
#include "records/References.h"
#include "ui_TSupplierForm.h"

namespace kelvane {

namespace {

const QString kHelpTopic = QStringLiteral("Supplier Database Window");

} // namespace

TSupplierForm::TSupplierForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TSupplierForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("SupplierForm"));
    setCentredEachShowing(true);
    setWindowTitle(QStringLiteral("Supplier Database"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);

    form_->DBSupplierNavigator->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next,
                                                   NavButton::Last, NavButton::Insert, NavButton::Edit,
                                                   NavButton::Post, NavButton::Cancel});
    form_->dbedSupplierPostCode->keyFilter = IsPostCodeCharacter;
    form_->dbedSupplierTelephone->keyFilter = IsTelephoneCharacter;
    form_->dbedSupplierFAX->keyFilter = IsTelephoneCharacter;

    const auto guard = [this] { ShowEditGuard(this->context(), kHelpTopic); };
    for (DBEdit* edit : {form_->dbedCompany, form_->dbedSupplierPostCode, form_->dbedSupplierTelephone,
                         form_->dbedSupplierFAX})
        edit->onKeyWhileNotEditing = guard;
    form_->dbmemSupplierAddress->onKeyWhileNotEditing = guard;

    connect(form_->DBSupplierNavigator, &DBNavigator::clicked, this,
            [this](NavButton b) { DBSupplierNavigatorClick(b); });
    connect(form_->SupplierNameLookUp, &DBLookupCombo::closedUp, this, &TSupplierForm::SupplierNameLookUpCloseUp);
    // A choice made from the keyboard, without the list opening, counts as well.
    connect(form_->SupplierNameLookUp, qOverload<int>(&QComboBox::activated), this,
            &TSupplierForm::SupplierNameLookUpCloseUp);
    connect(form_->sbDelete, &QToolButton::clicked, this, &TSupplierForm::sbDeleteClick);
    connect(form_->btnClose, &QPushButton::clicked, this, &TSupplierForm::btnCloseClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TSupplierForm::bbHelpClick);
}

TSupplierForm::~TSupplierForm() = default;

void TSupplierForm::bindControls()
{
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    Ui& ui = context().ui;
    DataSource& supplier = tables_->DataSourceSupplier;

    form_->dbedCompany->bind(ui, supplier, QStringLiteral("Supplier_Name"));
    form_->dbmemSupplierAddress->bind(ui, supplier, QStringLiteral("Supplier_Address"));
    form_->dbedSupplierPostCode->bind(ui, supplier, QStringLiteral("Supplier_PostCode"));
    form_->dbedSupplierTelephone->bind(ui, supplier, QStringLiteral("Supplier_Telephone"));
    form_->dbedSupplierFAX->bind(ui, supplier, QStringLiteral("Supplier_Fax"));
    form_->dbedSupplierIndex->bind(ui, supplier, QStringLiteral("Supplier_Index"));
    form_->SupplierNameLookUp->setListSource(ui, supplier, QStringLiteral("Supplier_Name"));
    form_->DBSupplierNavigator->bind(ui, supplier);

    form_->cbAutoEditSupplier->setChecked(supplier.autoEdit());
    connect(form_->cbAutoEditSupplier, &QCheckBox::toggled, &supplier, &DataSource::setAutoEdit);
    connect(&supplier, &DataSource::stateChanged, this, &TSupplierForm::supplierStateChanged);
}

void TSupplierForm::formShow()
{
    bindControls();
    if (!tables_)
        return;
    editing_ = tables_->Supplier.isEditing();
    const bool development = tables_->DevelopmentMode();
    form_->lbSupplierIndex->setVisible(development);
    form_->dbedSupplierIndex->setVisible(development);
    form_->sbDelete->setEnabled(supplierHasRows());
    refreshStatusBar();
}

bool TSupplierForm::formCloseQuery()
{
    return !tables_
           || MayCloseWindow(ui(), {RefuseWhileEditing(tables_->DataSourceSupplier, QStringLiteral("SUPPLIER"))});
}

void TSupplierForm::helpRequested()
{
    bbHelpClick();
}

void TSupplierForm::DBSupplierNavigatorClick(std::optional<NavButton> button, bool moveFocus)
{
    if (!tables_)
        return;
    const bool editing = ShowRecordState(button, tables_->DataSourceSupplier, *form_->StatusBar);
    editing_ = editing;
    form_->sbDelete->setEnabled(!editing && supplierHasRows());
    form_->btnClose->setEnabled(!editing);
    form_->SupplierNameLookUp->setEnabled(!editing);
    if (moveFocus) {
        if (editing)
            form_->dbedCompany->setFocus();
        else
            form_->DBSupplierNavigator->setFocus();
    }
}

void TSupplierForm::supplierStateChanged()
{
    if (!isOpen() || !tables_)
        return;
    const Table& supplier = tables_->Supplier;
    if (supplier.isEditing() != editing_)
        DBSupplierNavigatorClick(EditingButton(supplier), false);
}

void TSupplierForm::SupplierNameLookUpCloseUp()
{
    if (tables_)
        refreshStatusBar();
}

void TSupplierForm::sbDeleteClick()
{
    if (tables_
        && DeleteUnlessReferenced(
            ui(), tables_->store(), tables_->Supplier, QStringLiteral("Supplier_Index"),
            {{QStringLiteral("purchase_orders"), QStringLiteral("PO_Supplier_Index"),
              QStringLiteral("There are purchase order entries referencing this supplier.")},
             {QStringLiteral("Parts"), QStringLiteral("Supplier_Index"),
              QStringLiteral("There are part entries referencing this supplier.")}},
            QStringLiteral("Ok to delete supplier ?")))
        DBSupplierNavigatorClick(std::nullopt);
}

void TSupplierForm::btnCloseClick()
{
    closeWith(ModalResult::Ok);
}

void TSupplierForm::bbHelpClick()
{
    ShowHelp(context(), kHelpTopic);
}

void TSupplierForm::refreshStatusBar()
{
    ShowRecordState(std::nullopt, tables_->DataSourceSupplier, *form_->StatusBar);
}

bool TSupplierForm::supplierHasRows() const
{
    return tables_ && tables_->Supplier.isActive() && tables_->Supplier.recordCount() > 0;
}

} // namespace kelvane
