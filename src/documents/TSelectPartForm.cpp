#include "documents/TSelectPartForm.h"

#include "config/FloatKeyFilter.h"
#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "documents/DialogKeys.h"
#include "documents/EditKeyFilter.h"
#include "platform/NumberFormat.h"
#include "search/Search.h"
#include "shell/Help.h"
#include "ui_TSelectPartForm.h"

#include <QKeyEvent>
#include <QLocale>

#include <cmath>

namespace kelvane {

namespace {

const QString HelpTopic = QStringLiteral("Contens");

// The number in an edit, read with a decimal point; 0 when the text is not one.
double numberOrZero(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The whole number in an edit; 0 when the text is not one (or does not fit).
int integerOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Suspends the updating of the controls bound to the list for its lifetime: the
// list is re-read and put back on its part before anything follows it.
class ControlsSuspended {
public:
    explicit ControlsSuspended(Dataset& data) : data_(data) { data_.disableControls(); }
    ~ControlsSuspended() { data_.enableControls(); }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    Dataset& data_;
};

} // namespace

TSelectPartForm::TSelectPartForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TSelectPartForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("SelectPartForm"));
    setWindowTitle(QStringLiteral("Select Part Number"));
    setHandlesF1(true);

    form_->DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    form_->DBNavigator->setVisibleButtons(NavButtons::moving());
    MakeUpperCaseEdit(*form_->edPartNumberFind);
    new EditKeyFilter(*form_->edQuantity, ui(), IntKeyPress); // owned by the edit
    new EditKeyFilter(*form_->edPrice, ui(), FloatKeyFilter::accepts);
    new EditKeyFilter(*form_->edDiscount, ui(), FloatKeyFilter::accepts);

    // The column widths follow the grid's width as it is on the screen.
    connect(this, &FormBase::shown, this, &TSelectPartForm::setColumnWidths);
    connect(&source_, &DataSource::currentChanged, this, &TSelectPartForm::PartListDataChange);
    connect(form_->edPartNumberFind, &QLineEdit::textChanged, this, &TSelectPartForm::edPartNumberFindChange);
    connect(form_->btnFind, &QPushButton::clicked, this, &TSelectPartForm::btnFindClick);
    connect(form_->btnNext, &QPushButton::clicked, this, &TSelectPartForm::btnNextClick);
    connect(form_->bbOk, &QPushButton::clicked, this, &TSelectPartForm::bbOkClick);
    connect(form_->bbCancel, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
    connect(form_->bbHelp, &QPushButton::clicked, this, &TSelectPartForm::helpRequested);

    context.objects.set(this);
}

TSelectPartForm::~TSelectPartForm()
{
    // Nothing follows the list while the dialog goes.
    disconnect(&source_, nullptr, this, nullptr);
    if (context().objects.get<TSelectPartForm>() == this)
        context().objects.set<TSelectPartForm>(nullptr);
}

void TSelectPartForm::bindControls()
{
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    source_.setDataset(&tables_->PartList);
    // The dialog lists the parts through a data source of its own.
    bindDataControls(ui(), *this, [this](const QString&) { return &source_; });
}

int TSelectPartForm::partCount() const
{
    const Dataset* list = source_.dataset();
    return list && list->isActive() ? list->recordCount() : 0;
}

std::optional<int> TSelectPartForm::currentPartIndex() const
{
    const Dataset* list = source_.dataset();
    if (!list || !list->isActive() || list->isEmpty())
        return std::nullopt;
    try {
        bool ok = false;
        const int index = list->value(fields::Part_Index).toInt(&ok);
        if (ok)
            return index;
    } catch (const StoreError&) {
    }
    return std::nullopt;
}

void TSelectPartForm::formShow()
{
    bindControls();
    showPartList();

    const bool discount = PickMode == PickQuoteOrInvoice;
    form_->edDiscount->setVisible(discount);
    form_->lbDiscount->setVisible(discount);
    const bool development = tables_ && tables_->DevelopmentMode();
    form_->lbPartIndex->setVisible(development);
    form_->dbedPartIndex->setVisible(development);

    const bool parts = partCount() > 0;
    for (QWidget* control : {static_cast<QWidget*>(form_->bbOk), static_cast<QWidget*>(form_->edQuantity),
                             static_cast<QWidget*>(form_->edPrice), static_cast<QWidget*>(form_->edDiscount)})
        control->setEnabled(parts);
    edPartNumberFindChange();
}

void TSelectPartForm::showPartList()
{
    if (!tables_)
        return;
    Query& list = tables_->PartList;
    const bool filtered = SupplierFilter >= 1;
    const QString filter = fields::Supplier_Index + u'=' + QString::number(SupplierFilter);
    try {
        if (filtered != list.isFiltered() || (filtered && filter != list.filter())) {
            // Another filter: the list starts again at its first part.
            if (filtered) {
                list.setFilter(filter);
                list.setFiltered(true);
            } else {
                list.setFiltered(false);
            }
            return;
        }
        if (!list.isActive())
            return;
        // The same filter: the list keeps its current part. It is read again
        // all the same, so that it shows the parts, prices and stock as they
        // are now rather than when the tables were opened (parts added in the
        // parts window, stock removed from a service since).
        const std::optional<int> current = currentPartIndex();
        const ControlsSuspended suspended(list);
        list.refresh();
        if (current)
            list.locate(fields::Part_Index, *current);
    } catch (const StoreError& error) {
        ui().warning(error.message());
    }
}

void TSelectPartForm::setColumnWidths()
{
    // Part number, description, price and stock in the ratio 1 : 2 : 1 : 1 of
    // the grid's width less the scroll bar's 16 pixels.
    const int unit = (form_->DBGrid->width() - 16) / 5;
    form_->DBGrid->setFieldWidth(fields::Part_Number, unit);
    form_->DBGrid->setFieldWidth(fields::Description, 2 * unit);
    form_->DBGrid->setFieldWidth(fields::Price_Per_Unit, unit);
    form_->DBGrid->setFieldWidth(fields::Stock_Quantity, unit);
}

void TSelectPartForm::formClose()
{
    SupplierFilter = -1;
}

void TSelectPartForm::keyPressEvent(QKeyEvent* event)
{
    if (!AnswerDialogKey(*event, *form_->bbOk, *form_->bbCancel))
        FormBase::keyPressEvent(event);
}

void TSelectPartForm::helpRequested()
{
    ShowHelp(context(), HelpTopic);
}

void TSelectPartForm::PartListDataChange()
{
    // The price follows the part: it is written again whenever another part
    // becomes current, and left as typed while the same part stays current.
    const std::optional<int> part = currentPartIndex();
    if (!part || part == pricedPart_)
        return;
    pricedPart_ = part;
    try {
        form_->edPrice->setText(formatFixed(source_.dataset()->value(fields::Price_Per_Unit).toDouble(), 2));
    } catch (const StoreError&) {
    }
}

void TSelectPartForm::edPartNumberFindChange()
{
    const bool findable = partCount() >= 1 && !form_->edPartNumberFind->text().trimmed().isEmpty();
    form_->btnFind->setEnabled(findable);
    const Dataset* list = source_.dataset();
    form_->btnNext->setEnabled(findable && list && !list->eof());
}

void TSelectPartForm::btnFindClick()
{
    FindText(context(), form_->edPartNumberFind->text(), source_, fields::Part_Number);
}

void TSelectPartForm::btnNextClick()
{
    FindNextText(context(), form_->edPartNumberFind->text(), source_, fields::Part_Number);
}

void TSelectPartForm::bbOkClick()
{
    bool failed = false;
    SelectedPartIndex = currentPartIndex().value_or(0);
    if (!form_->edDiscount->isHidden()) {
        SelectedDiscount = numberOrZero(form_->edDiscount->text());
        if (!(SelectedDiscount >= 0.0 && SelectedDiscount <= 99.9)) {
            ui().warning(QStringLiteral("Invalid discount percentage."));
            failed = true;
        }
    }
    SelectedQuantity = integerOrZero(form_->edQuantity->text());
    if (SelectedQuantity <= 0) {
        ui().warning(QStringLiteral("Invalid quantity."));
        failed = true;
    }
    if (!form_->edPrice->isHidden()) {
        SelectedPrice = numberOrZero(form_->edPrice->text());
        if (!(SelectedPrice > 0.0)) {
            ui().warning(QStringLiteral("Invalid price."));
            failed = true;
        }
    }
    if (failed)
        return;
    if (PickMode < PickPurchaseOrder) {
        const int stock = currentStock();
        if (stock < SelectedQuantity) {
            const Button answer = ui().message(
                MessageKind::Warning,
                QStringLiteral("Caution, not enough stock to supply quantity, only %1 in stock.").arg(stock),
                Cancel | Ignore);
            if (answer != Ignore)
                return;
        }
    }
    closeWith(ModalResult::Ok);
}

int TSelectPartForm::currentStock() const
{
    try {
        return source_.dataset() ? source_.dataset()->value(fields::Stock_Quantity).toInt() : 0;
    } catch (const StoreError&) {
        return 0;
    }
}

} // namespace kelvane
