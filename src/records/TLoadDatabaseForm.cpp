/*
 * The load window's behaviour: on its first showing with the data module present it binds the
 * supplier list, it reads the controls into LoadSettings, and bbLoadClick runs a PriceListLoad to
 * the end before it returns. During the run the load calls back through four hooks: confirm shows
 * the confirmation window for a line, processEvents redraws the gauge and log and then lets window
 * events run, progress stores the percentage, and log adds lines to log_. load_ points at the
 * running load only inside run, and Cancel, Escape and the close box use it to ask the load to
 * stop. For the run Cancel is enabled and Load and Close are disabled; afterwards this is
 * reversed.
 */
#include "records/TLoadDatabaseForm.h"

#include "data/FieldNames.h"
#include "data/TDatabaseTables.h"
#include "platform/Clock.h"
#include "records/TDBLoadConfirm.h"
#include "shell/Help.h"
#include "ui_TLoadDatabaseForm.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>

namespace kelvane {

namespace {

// Window events run at least this often during a load (milliseconds).
constexpr int EventInterval = 50;

// F1 and the Help button both open this topic, because helpRequested calls bbHelpClick.
const QString HelpTopic = QStringLiteral("Parts Database Load Window");

} // namespace

TLoadDatabaseForm::TLoadDatabaseForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TLoadDatabaseForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("LoadDatabaseForm"));
    setWindowTitle(QStringLiteral("Database Load"));
    setHandlesF1(true);
    form_->DebugMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The log is only appended to by the code, so it keeps no undo history of those appends.
    form_->DebugMemo->setUndoRedoEnabled(false);
    // The gauge keeps its room while hidden, so the window does not jump when
    // a load starts and ends.
    QSizePolicy gaugePolicy = form_->LoadGauge->sizePolicy();
    gaugePolicy.setRetainSizeWhenHidden(true);
    form_->LoadGauge->setSizePolicy(gaugePolicy);
    connect(form_->sbFilename, &QToolButton::clicked, this, &TLoadDatabaseForm::sbFilenameClick);
    connect(form_->bbLoad, &QPushButton::clicked, this, &TLoadDatabaseForm::bbLoadClick);
    connect(form_->bbCancel, &QPushButton::clicked, this, &TLoadDatabaseForm::bbCancelClick);
    connect(form_->bbClose, &QPushButton::clicked, this, &TLoadDatabaseForm::bbCloseClick);
    connect(form_->bbHelp, &QPushButton::clicked, this, &TLoadDatabaseForm::bbHelpClick);
}

TLoadDatabaseForm::~TLoadDatabaseForm() = default;

void TLoadDatabaseForm::bindControls()
{
    // Runs at every showing but binds only once: it returns as soon as tables_ is set, and also
    // while no TDatabaseTables is registered, so a later showing tries again.
    if (tables_ || !context().objects.get<TDatabaseTables>())
        return;
    tables_ = context().objects.get<TDatabaseTables>();
    form_->dbcbSupplier->setListSource(context().ui, tables_->DataSourceSupplier, fields::Supplier_Name);
    // No supplier is chosen until the user chooses one.
    form_->dbcbSupplier->setCurrentIndex(-1);
}

void TLoadDatabaseForm::formShow()
{
    bindControls();
    // No load runs when the window is shown, so there is nothing to cancel and no gauge to show.
    form_->bbCancel->setEnabled(false);
    form_->LoadGauge->hide();
}

bool TLoadDatabaseForm::formCloseQuery()
{
    // Closing the window during a load asks the load to stop instead.
    if (load_) {
        // Returning false keeps the window open; once the stop takes effect, bbLoadClick restores
        // the buttons and the window can then be closed.
        load_->requestStop();
        return false;
    }
    return true;
}

void TLoadDatabaseForm::helpRequested()
{
    bbHelpClick();
}

void TLoadDatabaseForm::keyPressEvent(QKeyEvent* event)
{
    // Escape is accepted whether or not Cancel is enabled, so outside a load it does nothing and
    // never reaches FormBase's key handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (form_->bbCancel->isEnabled())
            form_->bbCancel->click();
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}

// In each radio group the last option applies when none of the earlier buttons is checked; for
// example, with neither Comma, SemiColon nor Colon checked the separator is Tab. supplierIndex is
// not set here; bbLoadClick fills it in.
LoadSettings TLoadDatabaseForm::Settings() const
{
    LoadSettings settings;
    settings.fileName = form_->edFilename->text();
    settings.partNumberField = form_->sePartNumber->value();
    settings.priceField = form_->sePrice->value();
    settings.descriptionField = form_->seDescription->value();
    settings.startLine = form_->seStartLine->value();
    settings.exchangeRate = form_->edExchangeRate->text();
    settings.includeFileLines = form_->cbIncludeFileLines->isChecked();
    if (form_->rbLeaveMultipleSpaces->isChecked())
        settings.spaces = SpaceOption::LeaveMultipleSpaces;
    else if (form_->rbReplaceWithSingleSpace->isChecked())
        settings.spaces = SpaceOption::ReplaceWithSingleSpace;
    else
        settings.spaces = SpaceOption::ReplaceWithComma;
    if (form_->rbComma->isChecked())
        settings.separator = FieldSeparator::Comma;
    else if (form_->rbSemiColon->isChecked())
        settings.separator = FieldSeparator::SemiColon;
    else if (form_->rbColon->isChecked())
        settings.separator = FieldSeparator::Colon;
    else
        settings.separator = FieldSeparator::Tab;
    if (form_->rbUpdateUnitPriceAndDescription->isChecked())
        settings.update = UpdateOption::UnitPriceAndDescription;
    else if (form_->rbNoUpdatesAllowed->isChecked())
        settings.update = UpdateOption::NoUpdates;
    else if (form_->rbUpdatePriceDescriptionReorder->isChecked())
        settings.update = UpdateOption::PriceDescriptionAndReorder;
    else
        settings.update = UpdateOption::UnitPriceOnly;
    return settings;
}

void TLoadDatabaseForm::sbFilenameClick()
{
    const QString current = form_->edFilename->text();
    // With no file yet the dialog starts in context().startFolder; otherwise it starts in the
    // current file's folder, e.g. "/data/prices.csv" starts in "/data".
    const QString start = current.isEmpty() ? context().startFolder : QFileInfo(current).absolutePath();
    const auto chosen = ui().openFileName(QStringLiteral("Price List File"), start,
                                          QStringLiteral("Price lists (*.txt *.csv *.tab *.tsv);;All files (*)"));
    // A cancelled dialog (nullopt) or an empty name leaves both the file and the Load button as
    // they were.
    if (!chosen || chosen->isEmpty())
        return;
    form_->edFilename->setText(*chosen);
    form_->bbLoad->setEnabled(true);
}

void TLoadDatabaseForm::bbLoadClick()
{
    // processEvents inside a run can deliver a second Load click; a set load_ turns it away, and
    // an unbound window has no tables to load into.
    if (load_ || !tables_)
        return;
    Dataset& supplier = tables_->Supplier;
    // Index -1, set in bindControls, means no supplier has been chosen; the table must also be
    // open and non-empty because the supplier's index is read from its current row.
    if (form_->dbcbSupplier->currentIndex() < 0 || !supplier.isActive() || supplier.isEmpty()) {
        ui().information(QStringLiteral("Please select a supplier before loading database."));
        return;
    }
    auto* confirmation = context().objects.get<TDBLoadConfirm>();
    // These values live only for this one run.
    LoadValues noWindow; // without a confirmation window every line is cancelled
    PriceListLoad load(tables_->Parts, confirmation ? static_cast<LoadValues&>(*confirmation) : noWindow);
    load.eventIntervalMs = context().clock.timerInterval(EventInterval);
    load.confirm = [this] { return ConfirmLine(); };
    // The gauge and log are brought up to date before events run, so the user sees current
    // progress while able to press Cancel.
    load.processEvents = [this] {
        showProgress();
        ui().processEvents();
    };
    // This only records the number; the gauge changes in showProgress.
    load.progress = [this](int percent) { percent_ = percent; };
    load.log = [this](const QString& line) { log_.add(line); };

    LoadSettings settings = Settings();
    // Taken from the Supplier table's current row at the moment Load is pressed.
    settings.supplierIndex = supplier.intValue(fields::Supplier_Index);

    form_->bbCancel->setEnabled(true);
    form_->bbClose->setEnabled(false);
    form_->bbLoad->setEnabled(false);
    percent_ = 0;
    form_->LoadGauge->setValue(0);
    form_->LoadGauge->show();
    log_.clear();
    showProgress();

    // load_ points at a local object, so it is cleared straight after run to leave isLoading and
    // the stop requests with no pointer to it.
    load_ = &load;
    const LoadOutcome outcome = load.run(settings);
    load_ = nullptr;

    // Flushes any percentage and log lines that arrived after the last processEvents.
    showProgress();
    form_->bbCancel->setEnabled(false);
    form_->bbClose->setEnabled(true);
    form_->bbLoad->setEnabled(true);
    form_->LoadGauge->hide();
    if (!outcome.failure.isEmpty())
        ui().warning(outcome.failure);
}

LoadAnswer TLoadDatabaseForm::ConfirmLine()
{
    // Brings the log up to this line before the modal confirmation window covers the work.
    showProgress();
    auto* confirmation = context().objects.get<TDBLoadConfirm>();
    return confirmation ? confirmation->Confirm() : LoadAnswer::Cancel;
}

void TLoadDatabaseForm::showProgress()
{
    // The gauge is set only when the value has changed.
    if (form_->LoadGauge->value() != percent_)
        form_->LoadGauge->setValue(percent_);
    if (!log_.hasPending())
        return;
    // take() hands over what has built up since the last call; clearFirst empties the memo before
    // the new lines are appended in one call, joined by newlines.
    LoadLog::Pending pending = log_.take();
    if (pending.clearFirst)
        form_->DebugMemo->clear();
    if (!pending.lines.isEmpty())
        form_->DebugMemo->appendPlainText(pending.lines.join(QLatin1Char('\n')));
}

void TLoadDatabaseForm::bbCancelClick()
{
    // Only asks the load to stop; the load ends in its own time and bbLoadClick then tidies the
    // window.
    if (load_)
        load_->requestStop();
}

void TLoadDatabaseForm::bbCloseClick()
{
    closeWith(ModalResult::Ok);
}

void TLoadDatabaseForm::bbHelpClick()
{
    ShowHelp(context(), HelpTopic);
}

} // namespace kelvane
