#include "search/TSearchForm.h"

#include "search/FieldReading.h"
#include "platform/Clock.h"
#include "ui_TSearchForm.h"

#include <QKeyEvent>
#include <QLayout>

#include <cmath>

namespace kelvane {

namespace {

// Suspends the updating of the controls bound to a dataset for its lifetime, so
// the window behind does not follow the scan row by row.
class ControlsSuspended {
public:
    explicit ControlsSuspended(Dataset& data) : data_(data) { data_.disableControls(); }
    ~ControlsSuspended() { data_.enableControls(); }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    Dataset& data_;
};

const QString searchError = QStringLiteral("Error searching database.");

} // namespace

TSearchForm::TSearchForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TSearchForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("SearchForm"));
    setCentredEachShowing(true);
    // A fixed border with a title but no title-bar buttons: Cancel is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer = new FormTimer(*this, 400);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->onTimer = [this] { TimerTimer(); };
    connect(form_->bbCancel, &QPushButton::clicked, this, &TSearchForm::bbCancelClick);
}

TSearchForm::~TSearchForm() = default;

void TSearchForm::formShow()
{
    scanStarted_ = false;
    form_->ProgressBar->setValue(0);
}

void TSearchForm::formActivate()
{
    // Activation comes again after a message box shown during the scan; the
    // search itself runs once per showing.
    if (scanStarted_)
        return;
    scanStarted_ = true;
    Scan();
}

bool TSearchForm::formCloseQuery()
{
    // A close asked for while the scan runs (the window manager's close) counts
    // as Cancel; the timer closes the window once the scan has noticed it.
    if (scanning_ && !FCancelled && !FFound) {
        FCancelled = true;
        return false;
    }
    return true;
}

void TSearchForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        form_->bbCancel->click();
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}

void TSearchForm::bbCancelClick()
{
    FCancelled = true;
}

void TSearchForm::TimerTimer()
{
    if (FFound || FCancelled || FFinished) {
        Timer->stop();
        closeWith(ModalResult::Ok);
    }
}

void TSearchForm::Scan()
{
    FFinished = false;
    FFound = false;
    FCancelled = false;
    Timer->start();
    scanning_ = true;

    Dataset* data = FDataSource ? FDataSource->dataset() : nullptr;
    if (!data || !data->isActive()) {
        ui().information(searchError);
    } else {
        bool failed = false;
        SavedPosition start;
        {
            ControlsSuspended suspended(*data);
            try {
                start = data->savePosition();
                if (FFromFirst)
                    data->first();
                else
                    data->next();
                while (!FCancelled && !FFound && !data->eof()) {
                    ui().processEvents();
                    if (FCancelled)
                        break;
                    FFound = rowMatches(*data);
                    if (!FFound) {
                        data->next();
                        showProgress(*data);
                    }
                }
            } catch (const std::exception&) {
                failed = true;
                FFound = false;
                ui().information(searchError);
            }
            if (!FFound || FCancelled) {
                try {
                    data->restorePosition(start);
                } catch (const std::exception&) {
                    if (!failed)
                        ui().information(searchError);
                }
            }
        }
    }
    scanning_ = false;

    context().clock.wait(500);
    FFinished = true;
}

bool TSearchForm::rowMatches(const Dataset& data) const
{
    if (FRangeSearch) {
        const double value = fieldNumber(data, FFieldName);
        return FLowValue <= value && value <= FHighValue;
    }
    // An empty search text matches nothing.
    return !FSearchText.isEmpty() && fieldTextUpper(data, FFieldName).startsWith(FSearchText);
}

void TSearchForm::showProgress(const Dataset& data)
{
    const int count = data.recordCount();
    if (count > 0)
        form_->ProgressBar->setValue(int(std::lround(data.recNo() * 100.0 / count)));
}

} // namespace kelvane
