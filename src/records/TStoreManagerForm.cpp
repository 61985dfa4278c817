#include "records/TStoreManagerForm.h"

#include "shell/CloseRefusal.h"
#include "shell/FollowMainWindow.h"
#include "shell/Help.h"
#include "data/TDatabaseTables.h"
#include "search/Search.h"
#include "records/StockAdjustment.h"
#include "ui_TStoreManagerForm.h"

#include <QLineEdit>

namespace kelvane {

TStoreManagerForm::TStoreManagerForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TStoreManagerForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("StoreManagerForm"));
    setCentredEachShowing(true);
    setWindowTitle(QStringLiteral("Stores Manager"));
    new MainWindowFollower(*this); // owned by the window
    setHandlesF1(true);

    form_->DBNavigator->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                           NavButton::Edit, NavButton::Post, NavButton::Cancel});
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
    connect(form_->bbClose, &QPushButton::clicked, this, &TStoreManagerForm::bbCloseClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TStoreManagerForm::bbHelpClick);
}

TStoreManagerForm::~TStoreManagerForm() = default;

void TStoreManagerForm::bindControls()
{
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    Ui& ui = context().ui;
    DataSource& parts = tables_->PartsDataSource;
    form_->dbedDescription->bind(ui, parts, QStringLiteral("Description"));
    form_->dbcbPartNumber->setListSource(ui, parts, QStringLiteral("Part_Number"));
    form_->dbedPartNumber->bind(ui, parts, QStringLiteral("Part_Number"));
    form_->dbedStock->bind(ui, parts, QStringLiteral("Stock_Quantity"));
    form_->DBNavigator->bind(ui, parts);
}

void TStoreManagerForm::formShow()
{
    bindControls();
    FEditing = false;
    if (!tables_)
        return;
    savedAutoEdit_ = tables_->PartsDataSource.autoEdit();
    tables_->PartsDataSource.setAutoEdit(false);
}

bool TStoreManagerForm::formCloseQuery()
{
    return MayCloseWindow(ui(), {{[this] { return FEditing; },
                                  QStringLiteral("Finish editting the database before closing.")}});
}

void TStoreManagerForm::formClose()
{
    if (tables_)
        tables_->PartsDataSource.setAutoEdit(savedAutoEdit_);
}

void TStoreManagerForm::helpRequested()
{
    bbHelpClick();
}

void TStoreManagerForm::DBNavigatorClick(NavButton button)
{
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
    return ok ? typed : 1;
}

void TStoreManagerForm::adjustStock(bool adding)
{
    const int q = quantity();
    if (q < 1 || !tables_)
        return;
    Table& parts = tables_->Parts;
    if (!parts.isActive() || parts.isEmpty() || parts.isEditing())
        return;
    const QVariant stock = parts.value(QStringLiteral("Stock_Quantity"));
    const StockAdjustment change = adding ? StockAfterAdding(stock, q) : StockAfterTaking(stock, q);
    if (!change.newStock) {
        ui().information(change.refusal);
        return;
    }
    try {
        parts.edit();
        parts.setValue(QStringLiteral("Stock_Quantity"), *change.newStock);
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
    if (tables_)
        FindText(context(), form_->edFind->text(), tables_->PartsDataSource, QStringLiteral("Part_Number"));
}

void TStoreManagerForm::btnNextClick()
{
    if (tables_)
        FindNextText(context(), form_->edFind->text(), tables_->PartsDataSource, QStringLiteral("Part_Number"));
}

void TStoreManagerForm::edFindChange()
{
    updateFindButtons();
}

void TStoreManagerForm::bbCloseClick()
{
    closeWith(ModalResult::Ok);
}

void TStoreManagerForm::bbHelpClick()
{
    ShowHelp(context(), QStringLiteral("Store Manager Database Window"));
}

void TStoreManagerForm::updateFindButtons()
{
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
