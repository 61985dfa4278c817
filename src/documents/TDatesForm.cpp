#include "documents/TDatesForm.h"

#include "documents/DialogKeys.h"
#include "documents/EditKeyFilter.h"
#include "platform/Clock.h"
#include "platform/DateTimeFormat.h"
#include "shell/Help.h"
#include "ui_TDatesForm.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace kelvane {

namespace {

const QString HelpTopic = QStringLiteral("Date Search Window");

// The items of rgSearchDates, in their order.
enum SearchDates { FourWeeks, EightWeeks, NextMonth, NextWeek };

// A date of "Next month" written day first: the day, the date separator, the
// month number, the separator again and the four-digit year, without leading
// zeros (1/2/2024).
QString dayFirstDate(const QDate& date, const QString& separator)
{
    return QString::number(date.day()) + separator + QString::number(date.month()) + separator +
           QString::number(date.year());
}

} // namespace

TDatesForm::TDatesForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TDatesForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("DatesForm"));
    setWindowTitle(QStringLiteral("Enter Search Dates"));

    auto* presets = new QButtonGroup(this);
    presets->setObjectName(QStringLiteral("rgSearchDatesItems"));
    presets->addButton(form_->rbFourWeeks, FourWeeks);
    presets->addButton(form_->rbEightWeeks, EightWeeks);
    presets->addButton(form_->rbNextMonth, NextMonth);
    presets->addButton(form_->rbNextWeek, NextWeek);
    connect(presets, &QButtonGroup::idClicked, this, &TDatesForm::rgSearchDatesClick);

    const auto dateKeyPress = [](QChar typed, const QString&) {
        return DateKeyPress(typed, SystemDateFormats::current().dateSeparator);
    };
    new EditKeyFilter(*form_->edStartDate, ui(),
                      dateKeyPress); // owned by the edit
    new EditKeyFilter(*form_->edEndDate, ui(), dateKeyPress);

    connect(form_->bbOk, &QPushButton::clicked, this, &TDatesForm::bbOkClick);
    connect(form_->bbCancel, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
    connect(form_->bbHelp, &QPushButton::clicked, this, [this] { ShowHelp(this->context(), HelpTopic); });

    FormCreate();
    context.objects.set(this);
}

TDatesForm::~TDatesForm()
{
    if (context().objects.get<TDatesForm>() == this)
        context().objects.set<TDatesForm>(nullptr);
}

void TDatesForm::FormCreate()
{
    DateFormat = QStringLiteral("ddddd");
    // A sample of the format the edits expect.
    form_->pnValidDate->setText(QStringLiteral("DATE FORMAT : ") + writeDate(context().clock.today()));
}

QString TDatesForm::writeDate(const QDate& date) const
{
    return FormatDateTime(DateFormat, QDateTime(date, QTime(0, 0)));
}

void TDatesForm::formShow()
{
    form_->lbPrompt->setText(Prompt);
    const QDate today = context().clock.today();
    if (form_->edStartDate->text().isEmpty())
        form_->edStartDate->setText(writeDate(today));
    if (form_->edEndDate->text().isEmpty())
        form_->edEndDate->setText(writeDate(today.addDays(28)));
}

void TDatesForm::keyPressEvent(QKeyEvent* event)
{
    if (!AnswerDialogKey(*event, *form_->bbOk, *form_->bbCancel))
        FormBase::keyPressEvent(event);
}

void TDatesForm::rgSearchDatesClick(int item)
{
    const QDate today = context().clock.today();
    QString start;
    QString end;
    switch (item) {
    case FourWeeks:
        start = writeDate(today);
        end = writeDate(today.addDays(28));
        break;
    case EightWeeks:
        start = writeDate(today);
        end = writeDate(today.addDays(56));
        break;
    case NextMonth: {
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(1);
        const QDate last = first.addDays(first.daysInMonth() - 1);
        // Written day first where the system writes dates day first; elsewhere
        // a day-first text would be read back as another date (1/2/2025 as the
        // 2nd of January), so the system's own format is used.
        const SystemDateFormats formats = SystemDateFormats::current();
        if (formats.dateOrder().startsWith(u'D')) {
            start = dayFirstDate(first, formats.dateSeparator);
            end = dayFirstDate(last, formats.dateSeparator);
        } else {
            start = writeDate(first);
            end = writeDate(last);
        }
        break;
    }
    case NextWeek: {
        // The first Monday after today: a week on from a Monday.
        const QDate monday = today.addDays(8 - today.dayOfWeek());
        start = writeDate(monday);
        end = writeDate(monday.addDays(7));
        break;
    }
    default:
        return;
    }
    form_->edStartDate->setText(start);
    form_->edEndDate->setText(end);
}

void TDatesForm::bbOkClick()
{
    bool failed = false;
    if (const std::optional<QDate> start = parseShortDate(form_->edStartDate->text())) {
        StartDate = *start;
    } else {
        ui().warning(QStringLiteral("Invalid start date."));
        failed = true;
    }
    if (const std::optional<QDate> end = parseShortDate(form_->edEndDate->text())) {
        EndDate = *end;
    } else {
        ui().warning(QStringLiteral("Invalid end date."));
        failed = true;
    }
    // A date that could not be read takes part with its value of the last use.
    if (!(EndDate > StartDate)) {
        ui().warning(QStringLiteral("End date is before start date."));
        failed = true;
    }
    if (!failed)
        closeWith(ModalResult::Ok);
}

} // namespace kelvane
