#include "records/TDBLoadConfirm.h"

#include "platform/NumberFormat.h"
#include "records/PriceListText.h"
#include "shell/Help.h"
#include "ui_TDBLoadConfirm.h"

#include <QKeyEvent>

#include <algorithm>

namespace kelvane {

namespace {

// The most characters typed into the part number and the description.
constexpr int PartNumberLength = 16;
constexpr int DescriptionLength = 64;

// Shows the text whole: typing is held to the limit, but a longer text from
// the file is not cut (an OK would otherwise store another text than the file
// holds without anyone having typed it); it can be shortened, not lengthened.
void showWhole(QLineEdit& edit, const QString& text, int limit)
{
    edit.setMaxLength(std::max(limit, int(text.size())));
    edit.setText(text);
}

} // namespace

TDBLoadConfirm::TDBLoadConfirm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TDBLoadConfirm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("DBLoadConfirm"));
    setWindowTitle(QStringLiteral("Parts Database Load Confirmation"));
    setHandlesF1(true);
    connect(form_->bbOk, &QPushButton::clicked, this, [this] { OkOrAllClick(LoadAnswer::Ok); });
    connect(form_->bbAll, &QPushButton::clicked, this, [this] { OkOrAllClick(LoadAnswer::All); });
    connect(form_->bbIgnore, &QPushButton::clicked, this, &TDBLoadConfirm::bbIgnoreClick);
    connect(form_->bbCancel, &QPushButton::clicked, this, &TDBLoadConfirm::bbCancelClick);
}

TDBLoadConfirm::~TDBLoadConfirm() = default;

LoadAnswer TDBLoadConfirm::Confirm()
{
    ui().runModal(*this);
    return Answer;
}

void TDBLoadConfirm::formShow()
{
    // Until a button answers, the answer is Cancel (the close box gives it).
    Answer = LoadAnswer::Cancel;
    showWhole(*form_->edPartNumber, PartNumber, PartNumberLength);
    showWhole(*form_->edDescription, PartDescription, DescriptionLength);
    form_->edUnitPrice->setText(formatFixed(double(UnitPrice), 2));
    form_->edPartNumber->setFocus();
}

void TDBLoadConfirm::helpRequested()
{
    ShowHelp(context(), QStringLiteral("Parts Database Load Window"));
}

void TDBLoadConfirm::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Escape) {
            form_->bbCancel->click();
            event->accept();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && !qobject_cast<QPushButton*>(focusWidget())) {
            form_->bbOk->click();
            event->accept();
            return;
        }
    }
    FormBase::keyPressEvent(event);
}

void TDBLoadConfirm::OkOrAllClick(LoadAnswer answer)
{
    const std::optional<float> price = ReadPrice(form_->edUnitPrice->text());
    if (!price) {
        ui().message(MessageKind::Warning, QStringLiteral("Invalid price"), Ok);
        form_->edUnitPrice->setFocus();
        return;
    }
    form_->seStockReorderLevel->interpretText();
    form_->seStockReorderQuantity->interpretText();
    ReorderLevel = form_->seStockReorderLevel->value();
    ReorderQuantity = form_->seStockReorderQuantity->value();
    PartDescription = form_->edDescription->text();
    PartNumber = form_->edPartNumber->text();
    UnitPrice = *price;
    Answer = answer;
    closeWith(ModalResult::Ok);
}

void TDBLoadConfirm::bbIgnoreClick()
{
    Answer = LoadAnswer::Ignore;
    closeWith(ModalResult::Ok);
}

void TDBLoadConfirm::bbCancelClick()
{
    Answer = LoadAnswer::Cancel;
    closeWith(ModalResult::Cancel);
}

} // namespace kelvane
