/*
 * The parts window: one part at a time through PartsDataSource. The navigator has no Delete, so
 * deletion goes through sbDelete and deleteUnlessReferenced. DBNavigatorClick is the one place
 * that sets FEditing and enables the controls. It is called after navigator buttons, from
 * followEditingState without moving focus, and with no button after a delete. Find looks up the
 * typed text in Part_Number.
 */
#include "records/TPartForm.h"

#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "ui_TPartForm.h"

namespace kelvane {

TPartForm::TPartForm(Context& context, QWidget* parent)
    : RecordWindowBase(context, {"PartForm", QStringLiteral("Parts Database"), QStringLiteral("Parts Database Window")},
                       parent),
      form_(std::make_unique<::Ui::TPartForm>())
{
    form_->setupUi(this);
    setStatusBar(form_->StatusBar);
    connectCommonButtons(form_->bbClose, form_->bbHelp);
    form_->DBNavigator->setVisibleButtons(NavButtons::allButDelete());

    connect(form_->DBNavigator, &DBNavigator::clicked, this, [this](NavButton b) { DBNavigatorClick(b); });
    connect(form_->edPNFind, &QLineEdit::textChanged, this, &TPartForm::edPNFindChange);
    connect(form_->btnFind, &QPushButton::clicked, this, &TPartForm::btnFindClick);
    connect(form_->sbDelete, &QToolButton::clicked, this, &TPartForm::sbDeleteClick);
}

TPartForm::~TPartForm() = default;

DataSource& TPartForm::defaultDataSource(TDatabaseTables& tables)
{
    return tables.PartsDataSource;
}

void TPartForm::controlsBound()
{
    DataSource& parts = tables()->PartsDataSource;
    refreshStatusOnChoice(form_->dbcbPartNumber, parts);
    // The check box switches the data source's automatic editing; showRecords sets the box to
    // match the data source.
    connect(form_->cbAutoEditPart, &QCheckBox::toggled, &parts, &DataSource::setAutoEdit);
    // When the data source's editing state changes, the window is brought into line through
    // DBNavigatorClick with moveFocus false.
    followEditingState(parts, [this] { return FEditing; },
                       [this](std::optional<NavButton> button) { DBNavigatorClick(button, false); });
}

void TPartForm::showRecords()
{
    // The check box shows the data source's automatic editing as it stands.
    form_->cbAutoEditPart->setChecked(tables()->PartsDataSource.autoEdit());
    // The part and supplier index fields are shown only in development mode.
    const bool development = tables()->DevelopmentMode();
    for (QWidget* control : std::initializer_list<QWidget*>{form_->lbPartIndex, form_->dbedPartIndex,
                                                            form_->lbSupplierIndex, form_->dbedSupplierIndex})
        control->setVisible(development);
    form_->sbDelete->setEnabled(partsHasRows());
    refreshStatusBar(tables()->PartsDataSource);
}

std::vector<CloseRefusal> TPartForm::closeRefusals()
{
    return {{[this] { return FEditing; }, QStringLiteral("Finish your edit before closing window.")}};
}

void TPartForm::DBNavigatorClick(std::optional<NavButton> button, bool moveFocus)
{
    if (!tables())
        return;
    // showRecordState reports whether the data source is now editing.
    const bool editing = showRecordState(button, tables()->PartsDataSource);
    FEditing = editing;
    // While editing, the supplier can be changed, but picking another part, closing and deleting
    // are not allowed.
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

void TPartForm::edPNFindChange()
{
    updateFindButton();
}

void TPartForm::btnFindClick()
{
    if (tables())
        findText(form_->edPNFind->text(), tables()->PartsDataSource, fields::Part_Number);
}

void TPartForm::sbDeleteClick()
{
    // No button is passed, so the counts and control states are refreshed after the row goes.
    if (tables() && deleteUnlessReferenced(tables()->Parts, QStringLiteral("Ok to delete part")))
        DBNavigatorClick(std::nullopt);
}

void TPartForm::updateFindButton()
{
    // Text of spaces only, e.g. "  ", counts as blank and keeps Find disabled.
    form_->btnFind->setEnabled(!FEditing && !form_->edPNFind->text().trimmed().isEmpty() && partsHasRows());
}

bool TPartForm::partsHasRows() const
{
    // Is false while the window has no tables bound.
    return tables() && hasRows(tables()->Parts);
}

} // namespace kelvane
