/*
 * The supplier window's behaviour: the constructor wires the controls, key filters and navigator,
 * and the base class's hooks then bind the supplier data source, refresh the display and decide
 * whether closing is allowed. Each navigator click goes through DBSupplierNavigatorClick, which
 * stores in FEditing whether a row is open and turns Delete, Close and the name lookup on only
 * when none is.
 */
#include "records/TSupplierForm.h"

#include "data/TDatabaseTables.h"
#include "records/KeyFilters.h"
#include "ui_TSupplierForm.h"

namespace kelvane {

TSupplierForm::TSupplierForm(Context& context, QWidget* parent)
    : RecordWindowBase(context,
                       {"SupplierForm", QStringLiteral("Supplier Database"), QStringLiteral("Supplier Database Window")},
                       parent),
      form_(std::make_unique<::Ui::TSupplierForm>())
{
    form_->setupUi(this);
    setStatusBar(form_->StatusBar);
    connectCommonButtons(form_->btnClose, form_->bbHelp);
    // Delete is left off the navigator; deletion goes through sbDelete and deleteUnlessReferenced
    // instead.
    form_->DBSupplierNavigator->setVisibleButtons(NavButtons::allButDelete());
    form_->dbedSupplierPostCode->keyFilter = IsPostCodeCharacter;
    form_->dbedSupplierTelephone->keyFilter = IsTelephoneCharacter;
    form_->dbedSupplierFAX->keyFilter = IsTelephoneCharacter;

    connect(form_->DBSupplierNavigator, &DBNavigator::clicked, this,
            [this](NavButton b) { DBSupplierNavigatorClick(b); });
    connect(form_->sbDelete, &QToolButton::clicked, this, &TSupplierForm::sbDeleteClick);
}

TSupplierForm::~TSupplierForm() = default;

DataSource& TSupplierForm::defaultDataSource(TDatabaseTables& tables)
{
    return tables.DataSourceSupplier;
}

void TSupplierForm::controlsBound()
{
    DataSource& supplier = tables()->DataSourceSupplier;
    refreshStatusOnChoice(form_->SupplierNameLookUp, supplier);
    form_->cbAutoEditSupplier->setChecked(supplier.autoEdit());
    connect(form_->cbAutoEditSupplier, &QCheckBox::toggled, &supplier, &DataSource::setAutoEdit);
    // The second callback reruns the navigator handling with moveFocus false, so a state change
    // reported this way never moves the focus.
    followEditingState(supplier, [this] { return FEditing; },
                       [this](std::optional<NavButton> button) { DBSupplierNavigatorClick(button, false); });
}

void TSupplierForm::showRecords()
{
    FEditing = tables()->Supplier.isEditing();
    const bool development = tables()->DevelopmentMode();
    form_->lbSupplierIndex->setVisible(development);
    form_->dbedSupplierIndex->setVisible(development);
    // supplierHasRows is false when no tables are bound, which keeps Delete off then too.
    form_->sbDelete->setEnabled(supplierHasRows());
    refreshStatusBar(tables()->DataSourceSupplier);
}

std::vector<CloseRefusal> TSupplierForm::closeRefusals()
{
    if (!tables())
        return {};
    // With tables bound, closing is refused while a supplier row is being inserted or edited.
    return {RefuseWhileEditing(tables()->DataSourceSupplier, QStringLiteral("SUPPLIER"))};
}

void TSupplierForm::DBSupplierNavigatorClick(std::optional<NavButton> button, bool moveFocus)
{
    if (!tables())
        return;
    // While the row is being edited, Close, Delete and the lookup stay off, so the edit must be
    // posted or cancelled first.
    const bool editing = showRecordState(button, tables()->DataSourceSupplier);
    FEditing = editing;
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

void TSupplierForm::sbDeleteClick()
{
    // The state is refreshed, with no button, only when the delete went ahead, so Delete follows
    // the remaining rows.
    if (tables() && deleteUnlessReferenced(tables()->Supplier, QStringLiteral("Ok to delete supplier ?")))
        DBSupplierNavigatorClick(std::nullopt);
}

bool TSupplierForm::supplierHasRows() const
{
    return tables() && hasRows(tables()->Supplier);
}

} // namespace kelvane
