/*
 * The stores window: it steps through parts on PartsDataSource and changes stock in two ways, by
 * the navigator's Edit and by Add and Remove. Add and Remove edit, set and post Stock_Quantity on
 * the Parts table in one step. Automatic editing is saved and turned off when the records are
 * shown, and formClose puts it back from savedAutoEdit_. A key in the stock field while not
 * editing, or in the read-only description or part number, gets a notice and sends focus to the
 * navigator. Find and Next search the typed text in Part_Number.
 */
#include "records/TStoreManagerForm.h"

#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "records/StockAdjustment.h"
#include "ui_TStoreManagerForm.h"

#include <QLineEdit>

namespace kelvane {

TStoreManagerForm::TStoreManagerForm(Context& context, QWidget* parent)
    : RecordWindowBase(context,
                       {"StoreManagerForm", QStringLiteral("Stores Manager"),
                        QStringLiteral("Store Manager Database Window")},
                       parent),
      form_(std::make_unique<::Ui::TStoreManagerForm>())
{
    form_->setupUi(this);
    connectCommonButtons(form_->bbClose, form_->bbHelp);

    // No Insert, Delete or Refresh button, so parts cannot be added or deleted here.
    form_->DBNavigator->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                           NavButton::Edit, NavButton::Post, NavButton::Cancel});
    // Because automatic editing is off, typing into stock never starts an edit by itself; the user
    // is told to press Edit.
    form_->dbedStock->onKeyWhileNotEditing = [this] {
        refuseKey(QStringLiteral("Select EDIT before trying to change stock quantity."));
    };
    form_->dbedDescription->onKeyWhileReadOnly = [this] {
        refuseKey(QStringLiteral("You cannot EDIT the DESCRIPTION from this screen."));
    };
    form_->dbedPartNumber->onKeyWhileReadOnly = [this] {
        refuseKey(QStringLiteral("You cannot EDIT the PART NUMBER from this screen."));
    };

    connect(form_->DBNavigator, &DBNavigator::clicked, this, &TStoreManagerForm::DBNavigatorClick);
    connect(form_->btnAdd, &QPushButton::clicked, this, &TStoreManagerForm::btnAddClick);
    connect(form_->btnRemove, &QPushButton::clicked, this, &TStoreManagerForm::btnRemoveClick);
    connect(form_->btnFind, &QPushButton::clicked, this, &TStoreManagerForm::btnFindClick);
    connect(form_->btnNext, &QPushButton::clicked, this, &TStoreManagerForm::btnNextClick);
    connect(form_->edFind, &QLineEdit::textChanged, this, &TStoreManagerForm::edFindChange);
}

TStoreManagerForm::~TStoreManagerForm() = default;

DataSource& TStoreManagerForm::defaultDataSource(TDatabaseTables& tables)
{
    return tables.PartsDataSource;
}

void TStoreManagerForm::showRecords()
{
    // Restored in formClose.
    savedAutoEdit_ = tables()->PartsDataSource.autoEdit();
    tables()->PartsDataSource.setAutoEdit(false);
}

std::vector<CloseRefusal> TStoreManagerForm::closeRefusals()
{
    return {{[this] { return FEditing; }, QStringLiteral("Finish editting the database before closing.")}};
}

void TStoreManagerForm::formClose()
{
    if (tables())
        tables()->PartsDataSource.setAutoEdit(savedAutoEdit_);
}

void TStoreManagerForm::DBNavigatorClick(NavButton button)
{
    // Only Edit sets editing; every other shown button, including Post, Cancel and moves, ends it.
    FEditing = button == NavButton::Edit;
    for (QWidget* control : std::initializer_list<QWidget*>{form_->dbcbPartNumber, form_->bbClose, form_->btnAdd,
                                                            form_->btnRemove, form_->edFind})
        control->setEnabled(!FEditing);
    updateFindButtons();
    if (FEditing)
        form_->dbedStock->setFocus();
}

void TStoreManagerForm::btnAddClick()
{
    adjustStock(true);
}

void TStoreManagerForm::btnRemoveClick()
{
    adjustStock(false);
}

int TStoreManagerForm::quantity() const
{
    bool ok = false;
    const int typed = form_->seQuantity->cleanText().toInt(&ok);
    // Text that is not a number gives 1, e.g. empty text; "0" gives 0, which adjustStock turns
    // away.
    return ok ? typed : 1;
}

void TStoreManagerForm::adjustStock(bool adding)
{
    const int q = quantity();
    if (q < 1 || !tables())
        return;
    Table& parts = tables()->Parts;
    // Nothing changes while a navigator edit is open, nor on a closed or empty table.
    if (!parts.isActive() || parts.isEmpty() || parts.isEditing())
        return;
    const QVariant stock = parts.value(fields::Stock_Quantity);
    const StockAdjustment change = adding ? StockAfterAdding(stock, q) : StockAfterTaking(stock, q);
    // When the stock helper refuses the change it returns no new stock, and its reason is shown
    // instead.
    if (!change.newStock) {
        ui().information(change.refusal);
        return;
    }
    // On a StoreError an open edit is cancelled; an error from that cancel is swallowed so the
    // user sees the first error.
    try {
        parts.edit();
        parts.setValue(fields::Stock_Quantity, *change.newStock);
        parts.post();
    } catch (const StoreError& e) {
        // Nothing is left half-done: the row goes back to what is stored.
        try {
            if (parts.isEditing())
                parts.cancel();
        } catch (const StoreError&) {
        }
        ui().warning(e.message());
    }
}

void TStoreManagerForm::btnFindClick()
{
    if (tables())
        findText(form_->edFind->text(), tables()->PartsDataSource, fields::Part_Number);
}

void TStoreManagerForm::btnNextClick()
{
    if (tables())
        findText(form_->edFind->text(), tables()->PartsDataSource, fields::Part_Number, true);
}

void TStoreManagerForm::edFindChange()
{
    updateFindButtons();
}

void TStoreManagerForm::updateFindButtons()
{
    // Find and Next share the same rule; unlike the parts window, this does not check for rows.
    const bool findable = !FEditing && !form_->edFind->text().trimmed().isEmpty();
    form_->btnFind->setEnabled(findable);
    form_->btnNext->setEnabled(findable);
}

void TStoreManagerForm::refuseKey(const QString& notice)
{
    ui().information(notice);
    form_->DBNavigator->setFocus();
}

} // namespace kelvane
