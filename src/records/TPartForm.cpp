#include "records/TPartForm.h"

#include "shell/CloseRefusal.h"
#include "shell/FollowMainWindow.h"
#include "shell/Help.h"
#include "shell/Messages.h"
#include "shell/RecordState.h"
#include "data/TDatabaseTables.h"
#include "search/Search.h"
#include "records/EditingState.h"
#include "records/References.h"
#include "ui_TPartForm.h"

namespace kelvane {

namespace {

const QString kHelpTopic = QStringLiteral("Parts Database Window");

} // namespace

TPartForm::TPartForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TPartForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("PartForm"));
    setCentredEachShowing(true);
    setWindowTitle(QStringLiteral("Parts Database"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);

    form_->DBNavigator->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                           NavButton::Insert, NavButton::Edit, NavButton::Post, NavButton::Cancel});
    const auto guard = [this] { ShowEditGuard(this->context(), kHelpTopic); };
    for (DBEdit* edit : {form_->dbedPartNumber, form_->dbedDescription, form_->dbedPrice, form_->dbedUnitSize,
                         form_->dbedStockQuantity, form_->dbedReorderLevel, form_->dbedStockReorderQuantity})
        edit->onKeyWhileNotEditing = guard;

    connect(form_->DBNavigator, &DBNavigator::clicked, this, [this](NavButton b) { DBNavigatorClick(b); });
    connect(form_->edPNFind, &QLineEdit::textChanged, this, &TPartForm::edPNFindChange);
    connect(form_->btnFind, &QPushButton::clicked, this, &TPartForm::btnFindClick);
    connect(form_->sbDelete, &QToolButton::clicked, this, &TPartForm::sbDeleteClick);
    connect(form_->bbClose, &QPushButton::clicked, this, &TPartForm::bbCloseClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TPartForm::bbHelpClick);
}

TPartForm::~TPartForm() = default;

void TPartForm::bindControls()
{
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    Ui& ui = context().ui;
    DataSource& parts = tables_->PartsDataSource;

    form_->dbedPartNumber->bind(ui, parts, QStringLiteral("Part_Number"));
    form_->dbcbPartNumber->setListSource(ui, parts, QStringLiteral("Part_Number"));
    form_->dbedDescription->bind(ui, parts, QStringLiteral("Description"));
    form_->dbedPrice->bind(ui, parts, QStringLiteral("Price_Per_Unit"));
    form_->dbedUnitSize->bind(ui, parts, QStringLiteral("Unit_Size"));
    form_->dbedPartIndex->bind(ui, parts, QStringLiteral("Part_Index"));
    form_->dbedStockQuantity->bind(ui, parts, QStringLiteral("Stock_Quantity"));
    form_->dbedReorderLevel->bind(ui, parts, QStringLiteral("Stock_Reorder_Level"));
    form_->dbedStockReorderQuantity->bind(ui, parts, QStringLiteral("Stock_Reorder_Quantity"));
    form_->dbcbSupplier->setLookup(ui, parts, QStringLiteral("Supplier_Index"), tables_->DataSourceSupplier,
                                   QStringLiteral("Supplier_Index"), QStringLiteral("Supplier_Name"));
    form_->dbedSupplierIndex->bind(ui, parts, QStringLiteral("Supplier_Index"));
    form_->DBNavigator->bind(ui, parts);

    connect(form_->cbAutoEditPart, &QCheckBox::toggled, &parts, &DataSource::setAutoEdit);
    connect(&parts, &DataSource::stateChanged, this, &TPartForm::partsStateChanged);
}

void TPartForm::formShow()
{
    bindControls();
    FEditing = false;
    if (!tables_)
        return;
    // The check box shows the data source's automatic editing as it stands.
    form_->cbAutoEditPart->setChecked(tables_->PartsDataSource.autoEdit());
    const bool development = tables_->DevelopmentMode();
    for (QWidget* control : std::initializer_list<QWidget*>{form_->lbPartIndex, form_->dbedPartIndex,
                                                            form_->lbSupplierIndex, form_->dbedSupplierIndex})
        control->setVisible(development);
    form_->sbDelete->setEnabled(partsHasRows());
    refreshStatusBar();
}

bool TPartForm::formCloseQuery()
{
    return MayCloseWindow(ui(), {{[this] { return FEditing; },
                                  QStringLiteral("Finish your edit before closing window.")}});
}

void TPartForm::helpRequested()
{
    bbHelpClick();
}

void TPartForm::DBNavigatorClick(std::optional<NavButton> button, bool moveFocus)
{
    if (!tables_)
        return;
    const bool editing = ShowRecordState(button, tables_->PartsDataSource, *form_->StatusBar);
    FEditing = editing;
    form_->dbcbSupplier->setEnabled(editing);
    form_->dbcbPartNumber->setEnabled(!editing);
    form_->bbClose->setEnabled(!editing);
    form_->sbDelete->setEnabled(!editing && partsHasRows());
    updateFindButton();
    if (moveFocus) {
        if (editing)
            form_->dbedPartNumber->setFocus();
        else
            form_->DBNavigator->setFocus();
    }
}

void TPartForm::partsStateChanged()
{
    if (!isOpen() || !tables_)
        return;
    const Table& parts = tables_->Parts;
    if (parts.isEditing() != FEditing)
        DBNavigatorClick(EditingButton(parts), false);
}

void TPartForm::edPNFindChange()
{
    updateFindButton();
}

void TPartForm::btnFindClick()
{
    if (tables_ && FindText(context(), form_->edPNFind->text(), tables_->PartsDataSource, QStringLiteral("Part_Number")))
        refreshStatusBar();
}

void TPartForm::sbDeleteClick()
{
    // Items of services are not looked up: a visit's item list simply no
    // longer shows a part that was deleted.
    if (tables_
        && DeleteUnlessReferenced(
            ui(), tables_->store(), tables_->Parts, QStringLiteral("Part_Index"),
            {{QStringLiteral("po_items"), QStringLiteral("Part_Index"),
              QStringLiteral("There are purchase order entries referencing this part.")},
             {QStringLiteral("QuoteInvoiceItems"), QStringLiteral("Part_Index"),
              QStringLiteral("There are quotes or invoices referencing this part.")}},
            QStringLiteral("Ok to delete part")))
        DBNavigatorClick(std::nullopt);
}

void TPartForm::bbCloseClick()
{
    closeWith(ModalResult::Ok);
}

void TPartForm::bbHelpClick()
{
    ShowHelp(context(), kHelpTopic);
}

void TPartForm::updateFindButton()
{
    form_->btnFind->setEnabled(!FEditing && !form_->edPNFind->text().trimmed().isEmpty() && partsHasRows());
}

void TPartForm::refreshStatusBar()
{
    ShowRecordState(std::nullopt, tables_->PartsDataSource, *form_->StatusBar);
}

bool TPartForm::partsHasRows() const
{
    return tables_ && tables_->Parts.isActive() && tables_->Parts.recordCount() > 0;
}

} // namespace kelvane
