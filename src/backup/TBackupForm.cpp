#include "backup/TBackupForm.h"

#include "backup/FolderPaths.h"
#include "platform/Drives.h"
#include "ui_TBackupForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kelvane {

namespace {

constexpr int TimerInterval = 1000;
constexpr qint64 BlockSize = 64 * 1024;

// The size of an existing destination copy, 0 when there is none.
qint64 ExistingSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// An existing copy can be replaced when it is a plain file the program may
// write and its folder lets files be created and renamed.
bool CanReplace(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isFile() && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

// Removes the table store's journal files that belong to the file at path;
// false when one stays.
bool RemoveStoreJournals(const QString& path)
{
    bool removed = true;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        if (QFileInfo::exists(journal) || QFileInfo(journal).isSymLink())
            removed = QFile::remove(journal) && removed;
    }
    return removed;
}

} // namespace

TBackupForm::TBackupForm(Context& context, QWidget* parent)
    : FormBase(context, parent), form_(std::make_unique<::Ui::TBackupForm>())
{
    form_->setupUi(this);
    setObjectName(QStringLiteral("BackupForm"));
    setCentredEachShowing(true);
    // No close box and no system menu: the window closes itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Timer = new FormTimer(*this, TimerInterval);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->onTimer = [this] { TimerTimer(); };
    BackupFolder = context.startFolder + QStringLiteral("dbbackup/");
    RestoreFolder = context.startFolder + QStringLiteral("dbrestor/");
}

TBackupForm::~TBackupForm() = default;

void TBackupForm::CopyFiles(const QString& sourceFolder, const QString& destinationFolder,
                            const QStringList& fileList, const QString& caption)
{
    FSourceFolder = sourceFolder;
    FDestinationFolder = destinationFolder;
    FFileList = fileList;
    setWindowTitle(caption);
    ui().runModal(*this);
}

int TBackupForm::ProgressAfter(int i, int n)
{
    if (n <= 0)
        return 100;
    const qint64 numerator = qint64(i) * 100;
    qint64 quotient = numerator / n;
    const qint64 twiceRemainder = 2 * (numerator % n);
    if (twiceRemainder > n || (twiceRemainder == n && quotient % 2 == 1))
        ++quotient;
    return int(quotient);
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
    // A progress bar without a range runs as a busy indicator.
    form_->Animate->setRange(0, on ? 0 : 1);
    form_->Animate->setValue(0);
}

void TBackupForm::RunCopy()
{
    FCopyDone = false;
    copiedFiles_ = 0;
    destinationChanged_ = false;
    form_->Gauge->setValue(0);
    form_->lbFilename->clear();
    FSourceFolder = WithTrailingSlash(FSourceFolder);
    FDestinationFolder = WithTrailingSlash(FDestinationFolder);
    Timer->start();

    if (SameFolder(FSourceFolder, FDestinationFolder)) {
        // Copying a folder onto itself would delete the very files it copies.
        ui().warning(QStringLiteral("Cannot copy a folder onto itself : ") + FDestinationFolder);
    } else {
        // Linux has no drive letters: the destination's medium is the mount
        // that holds the folder. A network mount counts as a network drive.
        switch (context().drives.kind(FDestinationFolder)) {
        case DriveKind::Removable:
            FFloppyMode = true;
            CopyToFloppy();
            break;
        case DriveKind::Fixed:
        case DriveKind::Network:
            FFloppyMode = false;
            CopyToDisk();
            break;
        case DriveKind::CdRom:
        case DriveKind::Other:
            ui().warning(QStringLiteral("Cannot backup to : ") + FDestinationFolder);
            break;
        }
    }

    form_->Gauge->setValue(100);
    SetAnimating(false);
    FCopyDone = true;
}

std::optional<qint64> TBackupForm::SourceTotal()
{
    qint64 total = 0;
    for (const QString& name : FFileList) {
        QFile source(FSourceFolder + name);
        if (!source.open(QIODevice::ReadOnly)) {
            // Nothing has been touched in the destination yet, and nothing will be.
            ui().warning(QStringLiteral("Cannot open source file : ") + source.fileName());
            return std::nullopt;
        }
        total += source.size();
    }
    return total;
}

void TBackupForm::CopyToDisk()
{
    const auto total = SourceTotal();
    if (!total)
        return;
    Drives& drives = context().drives;
    FDiskCapacity = drives.totalSize(FDestinationFolder);

    // The room the set will have once the old copies are gone.
    qint64 oldCopies = 0;
    for (const QString& name : FFileList)
        oldCopies += ExistingSize(FDestinationFolder + name);
    if (*total >= drives.freeSpace(FDestinationFolder) + oldCopies) {
        ui().warning(QStringLiteral("Not enough disk space for backup on : ") + FDestinationFolder);
        return;
    }

    const bool ownFolder = SameFolder(FDestinationFolder, BackupFolder)
                           || SameFolder(FDestinationFolder, RestoreFolder);
    bool deleteFailed = false;
    for (const QString& name : FFileList) {
        const QString path = FDestinationFolder + name;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        if (ownFolder)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
        if (QFile::remove(path)) {
            destinationChanged_ = true;
        } else {
            ui().warning(QStringLiteral("Cannot delete destination file : ") + path);
            deleteFailed = true;
        }
    }
    if (deleteFailed)
        return;

    QDir().mkpath(FDestinationFolder);
    CopyEachFile();
}

void TBackupForm::CopyToFloppy()
{
    if (ui().message(MessageKind::Information, QStringLiteral("Ensure there is a disk in the floppy drive."),
                     Ok | Cancel)
        != Ok)
        return;
    const auto total = SourceTotal();
    if (!total)
        return;
    FDiskCapacity = context().drives.totalSize(FDestinationFolder);
    // A medium of no size would need endless disks.
    if (FDiskCapacity <= 0) {
        ui().warning(QStringLiteral("Problem with floppy."));
        return;
    }
    const qint64 disks = *total / FDiskCapacity + 1;
    if (disks > 1
        && ui().message(MessageKind::Information, QStringLiteral("Prepare ") + QString::number(disks),
                        Ok | Cancel)
               != Ok)
        return;
    QDir().mkpath(FDestinationFolder);
    CopyEachFile();
}

void TBackupForm::CopyEachFile()
{
    SetAnimating(true);
    const int count = int(FFileList.size());
    for (int i = 0; i < count; ++i) {
        CopyOneFile(FFileList[i]);
        form_->Gauge->setValue(ProgressAfter(i, count));
        ui().processEvents();
    }
}

void TBackupForm::CopyOneFile(const QString& name)
{
    form_->lbFilename->setText(name);
    ui().processEvents();

    const QString source = FSourceFolder + name;
    const QString destination = FDestinationFolder + name;
    const qint64 size = QFileInfo(source).size();
    if (size >= FDiskCapacity) {
        ui().warning(QStringLiteral("File will not fit on disk : ") + name);
        return;
    }
    if (!CanReplace(destination)) {
        ui().warning(QStringLiteral("Cannot overwrite : ") + destination);
        return;
    }
    const qint64 free = context().drives.freeSpace(FDestinationFolder);
    if (size > free) {
        if (FFloppyMode) {
            // OK: the disk now in the drive takes the file, unmeasured.
            if (ui().message(MessageKind::Information, QStringLiteral("Insert new disk."), Ok | Cancel) != Ok)
                return;
        } else {
            ui().information(QStringLiteral("Not enough disk space to copy : ") + name);
            return;
        }
    }
    // When the new copy cannot sit beside the old one until the rename (the
    // user has chosen to go on with the disk in the drive), the old one goes first.
    if (size > free && QFileInfo(destination).isFile() && QFile::remove(destination))
        destinationChanged_ = true;

    if (CopyThroughTemporary(source, destination)) {
        ++copiedFiles_;
        destinationChanged_ = true;
        return;
    }
    // A stale copy beside fresh ones would pass for part of this set: the file
    // goes missing instead, so that the set is seen to be incomplete.
    if (QFileInfo::exists(destination) && QFile::remove(destination))
        destinationChanged_ = true;
    ui().warning(QStringLiteral("Copy failed : ") + name);
}

bool TBackupForm::CopyThroughTemporary(const QString& source, const QString& destination)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes beside the destination under a temporary name, flushes it
    // to the medium on commit and renames it over the destination; without a
    // commit (or after a failed write) the temporary file is removed.
    QSaveFile output(destination);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(block.data(), block.size());
        if (read < 0) {
            output.cancelWriting();
            output.commit();
            return false;
        }
        if (read == 0)
            break;
        if (output.write(block.constData(), read) != read) {
            output.cancelWriting();
            output.commit();
            return false;
        }
    }
    // A journal left beside the old copy (the program ended in the middle of a
    // change) would be played back into the new copy when the table is opened,
    // mixing old pages into it: it goes with the file it belonged to.
    if (!RemoveStoreJournals(destination)) {
        output.cancelWriting();
        output.commit();
        return false;
    }
    return output.commit();
}

} // namespace kelvane
