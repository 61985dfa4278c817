/*
 * The supplier pick dialog. On its first showing with the data module present, it points its own
 * source_ at the Supplier table and binds the controls to it. At every close, formClose copies
 * Supplier_Index from the current row into SelectedSupplierIndex, whichever way the dialog was
 * closed. The index field and its label are shown only in development mode.
 */
#include "records/TSelectSupplierForm.h"

#include "shell/Help.h"
#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "ui_TSelectSupplierForm.h"

#include <QHeaderView>

namespace kelvane {

TSelectSupplierForm::TSelectSupplierForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TSelectSupplierForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("SelectSupplierForm"));
    setCentredEachShowing(true);
    setWindowTitle(QStringLiteral("Select Supplier"));
    setHandlesF1(true);
    // The list shows the names only, like a list box.
    form_->DBLookupListBox1->horizontalHeader()->hide();
    form_->DBLookupListBox1->horizontalHeader()->setStretchLastSection(true);
    connect(form_->bbOk, &QPushButton::clicked, this, &TSelectSupplierForm::bbOkClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TSelectSupplierForm::bbHelpClick);
}

TSelectSupplierForm::~TSelectSupplierForm() = default;

void TSelectSupplierForm::bindControls()
{
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    source_.setDataset(&tables_->Supplier);
    // The dialog lists the suppliers through a data source of its own, so the
    // supplier window's row is left where it is.
    bindDataControls(ui(), *this, [this](const QString&) { return &source_; });
    // A single Supplier column of Supplier_Name.
    form_->DBLookupListBox1->setColumns({{fields::Supplier_Name, QStringLiteral("Supplier"), -1}});
}

void TSelectSupplierForm::formShow()
{
    bindControls();
    // Is false while the dialog is unbound, which hides the index controls.
    const bool development = tables_ && tables_->DevelopmentMode();
    form_->lbSupplierIndex->setVisible(development);
    form_->dbedSupplierIndex->setVisible(development);
}

void TSelectSupplierForm::formClose()
{
    // Reset first so a value from an earlier close does not survive a close with no current row; a
    // value that does not convert to an int (toInt fails) also leaves NoSupplier.
    SelectedSupplierIndex = NoSupplier;
    const Dataset* supplier = source_.dataset();
    if (!supplier || !supplier->isActive() || supplier->isEmpty())
        return;
    bool ok = false;
    const int index = supplier->value(fields::Supplier_Index).toInt(&ok);
    if (ok)
        SelectedSupplierIndex = index;
}

void TSelectSupplierForm::helpRequested()
{
    bbHelpClick();
}

void TSelectSupplierForm::bbOkClick()
{
    closeWith(ModalResult::Ok);
}

void TSelectSupplierForm::bbHelpClick()
{
    // F1 and the Help button both open the Contents topic.
    ShowHelp(context(), QStringLiteral("Contents"));
}

} // namespace kelvane
