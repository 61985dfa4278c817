#include "backup/TBackupForm.h"

#include "ui_TBackupForm.h"

namespace kelvane {

namespace {

constexpr int TimerInterval = 1000;

} // namespace

TBackupForm::TBackupForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TBackupForm>()),
      engine_(context.ui, context.drives, context.clock, this)
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("BackupForm"));
    setCentredEachShowing(true);
    // No close box, no system menu, no frame buttons at all: the window closes
    // itself. Window managers differ in which frame hints they honour, so the
    // window has no frame of the system's and shows its caption itself.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#BackupForm { border: 1px solid palette(shadow); }"));
    form_->lbCaption->setText(windowTitle());
    connect(this, &QWidget::windowTitleChanged, form_->lbCaption, &QLabel::setText);
    Timer = new FormTimer(*this, TimerInterval);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->onTimer = [this] { TimerTimer(); };
    BackupFolder = context.startFolder + QStringLiteral("dbbackup/");
    RestoreFolder = context.startFolder + QStringLiteral("dbrestor/");
}

TBackupForm::~TBackupForm() = default;

void TBackupForm::CopyFiles(const QString& sourceFolder, const QString& destinationFolder,
                            const QStringList& fileList, const QString& caption, CopyPurpose purpose)
{
    purpose_ = purpose;
    FSourceFolder = sourceFolder;
    FDestinationFolder = destinationFolder;
    FFileList = fileList;
    setWindowTitle(caption);
    ui().runModal(*this);
}

void TBackupForm::formShow()
{
    // Until this showing's copy is over the window stays, even before it starts.
    FCopyDone = false;
    started_ = false;
}

void TBackupForm::formActivate()
{
    // Each showing copies once, however often the window is activated again
    // (a message box closing hands the activation back to it).
    if (started_)
        return;
    started_ = true;
    RunCopy();
}

bool TBackupForm::formCloseQuery()
{
    return FCopyDone;
}

void TBackupForm::TimerTimer()
{
    if (!FCopyDone)
        return;
    Timer->stop();
    closeForm(ModalResult::Ok);
}

void TBackupForm::SetAnimating(bool on)
{
    form_->Animate->setRunning(on);
}

void TBackupForm::RunCopy()
{
    FCopyDone = false;
    form_->Gauge->setValue(0);
    form_->lbFilename->clear();
    Timer->start();

    engine_.run(FSourceFolder, FDestinationFolder, FFileList, purpose_);
    FSourceFolder = engine_.sourceFolder();
    FDestinationFolder = engine_.destinationFolder();
    FFloppyMode = engine_.floppyMode();
    FDiskCapacity = engine_.diskCapacity();
    FCopyDone = true;
}

void TBackupForm::fileStarted(const QString& name)
{
    form_->lbFilename->setText(name);
}

void TBackupForm::progressChanged(int percent)
{
    form_->Gauge->setValue(percent);
}

void TBackupForm::copyingChanged(bool copying)
{
    SetAnimating(copying);
}

} // namespace kelvane
