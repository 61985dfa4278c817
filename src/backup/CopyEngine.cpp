#include "backup/CopyEngine.h"

#include "backup/FolderPaths.h"
#include "platform/Drives.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kelvane {

namespace {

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

CopyEngine::CopyEngine(Ui& ui, Drives& drives, CopyObserver* observer)
    : ui_(ui), drives_(drives), observer_(observer)
{
}

int CopyEngine::ProgressAfter(int i, int n)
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

void CopyEngine::fileStarted(const QString& name)
{
    if (observer_)
        observer_->fileStarted(name);
}

void CopyEngine::progressChanged(int percent)
{
    if (observer_)
        observer_->progressChanged(percent);
}

void CopyEngine::copyingChanged(bool copying)
{
    if (observer_)
        observer_->copyingChanged(copying);
}

void CopyEngine::run(const QString& sourceFolder, const QString& destinationFolder, const QStringList& files)
{
    source_ = WithTrailingSlash(sourceFolder);
    destination_ = WithTrailingSlash(destinationFolder);
    files_ = files;
    copiedFiles_ = 0;
    destinationChanged_ = false;

    if (SameFolder(source_, destination_)) {
        // Copying a folder onto itself would delete the very files it copies.
        ui_.warning(QStringLiteral("Cannot copy a folder onto itself : ") + destination_);
    } else {
        // Linux has no drive letters: the destination's medium is the mount
        // that holds the folder. A network mount counts as a network drive.
        switch (drives_.kind(destination_)) {
        case DriveKind::Removable:
            floppyMode_ = true;
            CopyToFloppy();
            break;
        case DriveKind::Fixed:
        case DriveKind::Network:
            floppyMode_ = false;
            CopyToDisk();
            break;
        case DriveKind::CdRom:
        case DriveKind::Other:
            ui_.warning(QStringLiteral("Cannot backup to : ") + destination_);
            break;
        }
    }

    progressChanged(100);
    copyingChanged(false);
}

std::optional<qint64> CopyEngine::SourceTotal()
{
    qint64 total = 0;
    for (const QString& name : files_) {
        QFile source(source_ + name);
        if (!source.open(QIODevice::ReadOnly)) {
            // Nothing has been touched in the destination yet, and nothing will be.
            ui_.warning(QStringLiteral("Cannot open source file : ") + source.fileName());
            return std::nullopt;
        }
        total += source.size();
    }
    return total;
}

void CopyEngine::CopyToDisk()
{
    const auto total = SourceTotal();
    if (!total)
        return;
    diskCapacity_ = drives_.totalSize(destination_);

    // The room the set will have once the old copies are gone.
    qint64 oldCopies = 0;
    for (const QString& name : files_)
        oldCopies += ExistingSize(destination_ + name);
    if (*total >= drives_.freeSpace(destination_) + oldCopies) {
        ui_.warning(QStringLiteral("Not enough disk space for backup on : ") + destination_);
        return;
    }

    const bool ownFolder = SameFolder(destination_, backupFolder) || SameFolder(destination_, restoreFolder);
    bool deleteFailed = false;
    for (const QString& name : files_) {
        const QString path = destination_ + name;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        if (ownFolder)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
        if (QFile::remove(path)) {
            destinationChanged_ = true;
        } else {
            ui_.warning(QStringLiteral("Cannot delete destination file : ") + path);
            deleteFailed = true;
        }
    }
    if (deleteFailed)
        return;

    QDir().mkpath(destination_);
    CopyEachFile();
}

void CopyEngine::CopyToFloppy()
{
    if (ui_.message(MessageKind::Information, QStringLiteral("Ensure there is a disk in the floppy drive."),
                    Ok | Cancel)
        != Ok)
        return;
    const auto total = SourceTotal();
    if (!total)
        return;
    diskCapacity_ = drives_.totalSize(destination_);
    // A medium of no size would need endless disks.
    if (diskCapacity_ <= 0) {
        ui_.warning(QStringLiteral("Problem with floppy."));
        return;
    }
    const qint64 disks = *total / diskCapacity_ + 1;
    if (disks > 1
        && ui_.message(MessageKind::Information, QStringLiteral("Prepare ") + QString::number(disks), Ok | Cancel)
               != Ok)
        return;
    QDir().mkpath(destination_);
    CopyEachFile();
}

void CopyEngine::CopyEachFile()
{
    copyingChanged(true);
    const int count = int(files_.size());
    for (int i = 0; i < count; ++i) {
        CopyOneFile(files_[i]);
        progressChanged(ProgressAfter(i, count));
        ui_.processEvents();
    }
}

void CopyEngine::CopyOneFile(const QString& name)
{
    fileStarted(name);
    ui_.processEvents();

    const QString source = source_ + name;
    const QString destination = destination_ + name;
    const qint64 size = QFileInfo(source).size();
    if (size >= diskCapacity_) {
        ui_.warning(QStringLiteral("File will not fit on disk : ") + name);
        return;
    }
    if (!CanReplace(destination)) {
        ui_.warning(QStringLiteral("Cannot overwrite : ") + destination);
        return;
    }
    const qint64 free = drives_.freeSpace(destination_);
    if (size > free) {
        if (floppyMode_) {
            // OK: the disk now in the drive takes the file, unmeasured.
            if (ui_.message(MessageKind::Information, QStringLiteral("Insert new disk."), Ok | Cancel) != Ok)
                return;
        } else {
            ui_.information(QStringLiteral("Not enough disk space to copy : ") + name);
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
    ui_.warning(QStringLiteral("Copy failed : ") + name);
}

bool CopyEngine::CopyThroughTemporary(const QString& source, const QString& destination)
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
