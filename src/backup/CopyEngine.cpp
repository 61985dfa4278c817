#include "backup/CopyEngine.h"

#include "backup/FolderPaths.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/Ui.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace kelvane {

namespace {

constexpr qint64 BlockSize = 64 * 1024;
// The block size assumed for a medium that does not tell its own.
constexpr qint64 UsualBlockSize = 4096;

// Inside the staging folder: the mark that says the staged set is complete
// (listing the files to put in place, in order), and the folder the old
// copies are moved aside into. Set files never begin with a dot.
const QString MarkName = QStringLiteral(".complete");
const QString AsideName = QStringLiteral(".old/");

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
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

// The table store's journal files that belong to the file at path.
QStringList StoreJournals(const QString& path)
{
    QStringList journals;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        journals << path + QLatin1String(suffix);
    return journals;
}

// Removes the journals of the file at path; false when one stays. A journal
// left beside an old copy (the program ended in the middle of a change) would
// be played back into a new copy when the table is opened, mixing old pages
// into it: it goes with the file it belonged to.
bool RemoveStoreJournals(const QString& path)
{
    bool removed = true;
    for (const QString& journal : StoreJournals(path))
        if (entryExists(journal))
            removed = QFile::remove(journal) && removed;
    return removed;
}

// Renames from over to in one step, replacing what is there.
bool RenameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Moves a file and its journals (those there are) to another name.
bool MoveWithJournals(const QString& from, const QString& to)
{
    bool moved = !entryExists(from) || RenameOver(from, to);
    const QStringList fromJournals = StoreJournals(from);
    const QStringList toJournals = StoreJournals(to);
    for (int i = 0; i < fromJournals.size(); ++i)
        if (entryExists(fromJournals[i]))
            moved = RenameOver(fromJournals[i], toJournals[i]) && moved;
    return moved;
}

bool HasOldCopy(const QString& path)
{
    if (entryExists(path))
        return true;
    const QStringList journals = StoreJournals(path);
    return std::any_of(journals.begin(), journals.end(), entryExists);
}

// Makes the folder's entries (new names, renames) durable. Some file systems
// cannot do this for folders; the files themselves were flushed already.
void SyncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

bool SyncFile(QFile& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

qint64 WholeBlocks(qint64 bytes, qint64 blockSize)
{
    return (bytes + blockSize - 1) / blockSize * blockSize;
}

// The space an existing file takes, 0 when there is none.
qint64 SpaceTaken(const QString& path, qint64 blockSize)
{
    const QFileInfo info(path);
    return info.isFile() ? WholeBlocks(info.size(), blockSize) : 0;
}

} // namespace

CopyEngine::CopyEngine(Ui& ui, Drives& drives, Clock& clock, CopyObserver* observer)
    : ui_(ui), drives_(drives), clock_(clock), observer_(observer)
{
}

QString CopyEngine::StagingFolder(const QString& folder)
{
    return WithTrailingSlash(folder) + QStringLiteral(".kelvane-staging/");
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

qint64 CopyEngine::SpaceNeeded(const QList<qint64>& sizes, qint64 blockSize)
{
    if (blockSize <= 0)
        blockSize = UsualBlockSize;
    qint64 data = 0;
    for (qint64 size : sizes)
        data += WholeBlocks(size, blockSize);
    // A block per file for the file system's records, and one each for the
    // manifest, the staging folder and its mark.
    const qint64 records = (qint64(sizes.size()) + 3) * blockSize;
    return data + records + WholeBlocks(data / 64, blockSize);
}

bool CopyEngine::step(const QString& name)
{
    return !beforeStep || beforeStep(name);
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

void CopyEngine::run(const QString& sourceFolder, const QString& destinationFolder, const QStringList& files,
                     CopyPurpose purpose)
{
    source_ = WithTrailingSlash(sourceFolder);
    destination_ = WithTrailingSlash(destinationFolder);
    files_ = files;
    purpose_ = purpose;
    sourceManifest_.reset();
    sizes_.clear();
    copied_.clear();
    setCopied_ = false;
    destinationChanged_ = false;
    oldSetDeleted_ = false;

    if (SameFolder(source_, destination_)) {
        // Copying a folder onto itself would delete the very files it copies.
        ui_.warning(QStringLiteral("Cannot copy a folder onto itself : ") + destination_);
    } else if (!finishInterruptedCopy(destination_)) {
        ui_.warning(QStringLiteral("An earlier copy into : ") + destination_
                    + QStringLiteral(" was interrupted and cannot be finished, so nothing has been copied."));
    } else if (purpose_ == CopyPurpose::Restore && !SourceRestorable()) {
        // Told: the set is not whole.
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

bool CopyEngine::SourceRestorable()
{
    // A backup into the source that was interrupted is finished first (or its
    // unfinished staging cleared away); the manifest then tells the rest.
    finishInterruptedCopy(source_);
    const ManifestCheck check = CheckAgainstManifest(source_, files_);
    if (!check.restorable()) {
        ui_.warning(ManifestProblem(check, source_));
        return false;
    }
    if (check.result == ManifestCheck::Whole) {
        BackupManifest manifest;
        if (BackupManifest::read(source_, manifest) == BackupManifest::ReadResult::Read)
            sourceManifest_ = manifest;
    }
    return true;
}

std::optional<qint64> CopyEngine::SourceTotal()
{
    qint64 total = 0;
    sizes_.clear();
    for (const QString& name : files_) {
        QFile source(source_ + name);
        if (!source.open(QIODevice::ReadOnly)) {
            // Nothing has been touched in the destination yet, and nothing will be.
            ui_.warning(QStringLiteral("Cannot open source file : ") + source.fileName());
            return std::nullopt;
        }
        sizes_ << source.size();
        total += source.size();
    }
    return total;
}

CopyEngine::Room CopyEngine::RoomForTheSet() const
{
    qint64 blockSize = drives_.blockSize(destination_);
    if (blockSize <= 0)
        blockSize = UsualBlockSize;
    const qint64 needed = SpaceNeeded(sizes_, blockSize);
    const qint64 free = std::max<qint64>(0, drives_.freeSpace(destination_));
    if (needed <= free)
        return Room::BesideTheOldSet;
    qint64 oldSet = SpaceTaken(destination_ + BackupManifest::FileName, blockSize);
    for (const QString& name : files_)
        oldSet += SpaceTaken(destination_ + name, blockSize);
    return needed <= free + oldSet ? Room::OnlyWithoutTheOldSet : Room::None;
}

bool CopyEngine::OldCopiesReplaceable(const QString& refusal)
{
    for (const QString& name : files_) {
        const QString path = destination_ + name;
        const QFileInfo info(path);
        // A link is replaced like a file; a folder or a device is not.
        if (info.exists() && !info.isFile() && !info.isSymLink()) {
            ui_.warning(refusal + path);
            return false;
        }
    }
    return true;
}

bool CopyEngine::ReplaceWithoutKeeping()
{
    const QString question =
        purpose_ == CopyPurpose::Backup
            ? paragraphs(QStringLiteral("There is not enough room on : ") + destination_
                             + QStringLiteral(" for the new backup beside the old one."),
                         QStringLiteral("Replace the old backup without keeping it until the new one is complete ? "
                                        "If the copy then fails, there will be no backup in this folder."))
            : paragraphs(QStringLiteral("There is not enough room on : ") + destination_
                             + QStringLiteral(" for the restored database beside the current one."),
                         QStringLiteral("Replace the current database without keeping it until the restored one "
                                        "is complete ? If the copy then fails, the current database will be gone."));
    if (!ui_.confirmDefaultNo(question))
        return false;
    QStringList old = files_;
    old << BackupManifest::FileName;
    for (const QString& name : old) {
        const QString path = destination_ + name;
        if (!HasOldCopy(path))
            continue;
        if (!step(QStringLiteral("delete the old ") + name) || (entryExists(path) && !QFile::remove(path))
            || !RemoveStoreJournals(path)) {
            ui_.warning(QStringLiteral("Cannot delete destination file : ") + path);
            return false;
        }
        destinationChanged_ = true;
        oldSetDeleted_ = true;
    }
    return true;
}

void CopyEngine::CopyToDisk()
{
    if (!SourceTotal())
        return;
    diskCapacity_ = drives_.totalSize(destination_);
    const QString refusal = QStringLiteral("Cannot delete destination file : ");
    switch (RoomForTheSet()) {
    case Room::None:
        ui_.warning(QStringLiteral("Not enough disk space for backup on : ") + destination_);
        return;
    case Room::OnlyWithoutTheOldSet:
        if (!OldCopiesReplaceable(refusal) || !ReplaceWithoutKeeping())
            return;
        break;
    case Room::BesideTheOldSet:
        if (!OldCopiesReplaceable(refusal))
            return;
        break;
    }
    CopyStaged();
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
    if (disks == 1) {
        // The set fits on the disk: staged whole, as on a hard disk, unless
        // the disk holds too much else for that.
        const Room room = RoomForTheSet();
        if (room != Room::None) {
            if (!OldCopiesReplaceable(QStringLiteral("Cannot overwrite : ")))
                return;
            if (room == Room::OnlyWithoutTheOldSet && !ReplaceWithoutKeeping())
                return;
            CopyStaged();
            return;
        }
    }
    QDir().mkpath(destination_);
    CopyFileByFile();
}

void CopyEngine::CopyStaged()
{
    const QString staging = StagingFolder(destination_);
    if (!step(QStringLiteral("create the staging folder")) || !QDir().mkpath(destination_)
        || !QDir().mkpath(staging + AsideName)) {
        ui_.warning(QStringLiteral("Cannot write to the folder : ") + destination_);
        QDir(staging).removeRecursively();
        return;
    }
    copyingChanged(true);
    const int count = int(files_.size());
    for (int i = 0; i < count; ++i) {
        const QString& name = files_[i];
        fileStarted(name);
        ui_.processEvents();
        if (sizes_[i] >= diskCapacity_) {
            ui_.warning(QStringLiteral("File will not fit on disk : ") + name);
            Abandon();
            return;
        }
        ManifestEntry entry{name, 0, {}};
        if (!CopyFile(name, staging + name, entry)) {
            ui_.warning(QStringLiteral("Copy failed : ") + name);
            Abandon();
            return;
        }
        // The source changed since it was checked, or was read wrongly.
        const ManifestEntry* expected = sourceManifest_ ? sourceManifest_->find(name) : nullptr;
        if (sourceManifest_ && (!expected || expected->size != entry.size || expected->checksum != entry.checksum)) {
            ui_.warning(ManifestProblem({ManifestCheck::Mixed, name, sourceManifest_->time}, source_));
            Abandon(false);
            return;
        }
        copied_ << entry;
        progressChanged(ProgressAfter(i, count));
        ui_.processEvents();
    }

    QStringList names = files_;
    if (purpose_ == CopyPurpose::Backup) {
        if (!step(QStringLiteral("write the manifest")) || !WriteManifest(staging, true)) {
            ui_.warning(QStringLiteral("Copy failed : ") + BackupManifest::FileName);
            Abandon();
            return;
        }
        names << BackupManifest::FileName;
    }
    SyncFolder(staging);

    // The mark: from here on the staged set is whole, and a copy interrupted
    // later is finished by the next copy or start instead of cleared away.
    QSaveFile mark(staging + MarkName);
    const QByteArray list = names.join(u'\n').toUtf8() + '\n';
    if (!step(QStringLiteral("mark the set complete")) || !mark.open(QIODevice::WriteOnly)
        || mark.write(list) != list.size() || !mark.commit()) {
        ui_.warning(QStringLiteral("Cannot write to the folder : ") + destination_);
        Abandon();
        return;
    }
    SyncFolder(staging);

    if (!PutInPlace(names))
        return;
    setCopied_ = true;
    if (step(QStringLiteral("remove the staging folder")) && QFile::remove(staging + MarkName))
        QDir(staging).removeRecursively();
}

bool CopyEngine::PutInPlace(const QStringList& names)
{
    const QString staging = StagingFolder(destination_);
    const QString aside = staging + AsideName;
    QStringList setAside; // old copies moved aside
    QStringList placed;   // new copies put in place
    QString failed;
    for (const QString& name : names) {
        const QString target = destination_ + name;
        if (HasOldCopy(target)) {
            if (!step(QStringLiteral("move the old ") + name + QStringLiteral(" aside"))
                || !MoveWithJournals(target, aside + name)) {
                failed = name;
                break;
            }
            setAside << name;
            destinationChanged_ = true;
        }
        if (!step(QStringLiteral("put ") + name + QStringLiteral(" in place")) || !RenameOver(staging + name, target)) {
            failed = name;
            break;
        }
        placed << name;
        destinationChanged_ = true;
    }
    SyncFolder(destination_);
    if (failed.isEmpty())
        return true;

    // The old set goes back as it was.
    bool restored = true;
    for (auto it = placed.crbegin(); it != placed.crend(); ++it)
        restored = RenameOver(destination_ + *it, staging + *it) && restored;
    for (auto it = setAside.crbegin(); it != setAside.crend(); ++it)
        restored = MoveWithJournals(aside + *it, destination_ + *it) && restored;
    SyncFolder(destination_);
    ui_.warning(QStringLiteral("Cannot overwrite : ") + destination_ + failed);
    if (!restored) {
        // The staged set stays marked complete: the next copy or start puts it in place.
        ui_.warning(QStringLiteral("The copy into : ") + destination_
                    + QStringLiteral(" could not be finished. Kelvane will finish it the next time it copies into "
                                     "this folder or starts."));
        return false;
    }
    // Back as it was before the files were put in place.
    destinationChanged_ = oldSetDeleted_;
    Abandon();
    return false;
}

bool CopyEngine::finishInterruptedCopy(const QString& folder)
{
    const QString destination = WithTrailingSlash(folder);
    const QString staging = StagingFolder(destination);
    const QFileInfo info(staging);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isDir() || info.isSymLink())
        return step(QStringLiteral("remove the staging folder")) && QFile::remove(QDir::cleanPath(staging));

    QFile mark(staging + MarkName);
    if (entryExists(mark.fileName())) {
        // The staged set was whole: put in place what is not yet. A mark that
        // cannot be read leaves the set where it is rather than clear it away.
        if (!mark.open(QIODevice::ReadOnly))
            return false;
        const QStringList names = QString::fromUtf8(mark.readAll()).split(u'\n', Qt::SkipEmptyParts);
        mark.close();
        const QString aside = staging + AsideName;
        if (!QDir().mkpath(aside))
            return false;
        for (const QString& name : names) {
            if (name.contains(u'/') || name.startsWith(u'.') || !entryExists(staging + name))
                continue;
            const QString target = destination + name;
            // Only files are put aside: a folder in the way is somebody's own.
            const QFileInfo targetInfo(target);
            if (targetInfo.isDir() && !targetInfo.isSymLink())
                return false;
            if (HasOldCopy(target) && !entryExists(aside + name)) {
                if (!step(QStringLiteral("move the old ") + name + QStringLiteral(" aside"))
                    || !MoveWithJournals(target, aside + name))
                    return false;
            } else if (!RemoveStoreJournals(target)) {
                return false;
            }
            if (!step(QStringLiteral("put ") + name + QStringLiteral(" in place")) || !RenameOver(staging + name, target))
                return false;
        }
        SyncFolder(destination);
    }
    // The mark goes first: whatever happens next, the rest is only unfinished staging.
    if (!step(QStringLiteral("remove the staging folder"))
        || (QFileInfo::exists(staging + MarkName) && !QFile::remove(staging + MarkName)))
        return false;
    return QDir(staging).removeRecursively();
}

void CopyEngine::Abandon(bool tell)
{
    const QString staging = StagingFolder(destination_);
    QFile::remove(staging + MarkName);
    QDir(staging).removeRecursively();
    if (!tell)
        return;
    if (purpose_ == CopyPurpose::Backup)
        ui_.warning(destinationChanged_
                        ? QStringLiteral("The backup has not been made, and the old backup in : ") + destination_
                              + QStringLiteral(" had already been deleted.")
                        : QStringLiteral("The backup has not been made. Nothing in : ") + destination_
                              + QStringLiteral(" has been changed."));
    else
        ui_.warning(destinationChanged_
                        ? QStringLiteral("Nothing has been restored, and the database in : ") + destination_
                              + QStringLiteral(" had already been deleted.")
                        : QStringLiteral("Nothing has been restored. The database in : ") + destination_
                              + QStringLiteral(" is as it was."));
}

void CopyEngine::CopyFileByFile()
{
    copyingChanged(true);
    // Until the set is finished, every disk it goes onto says so.
    if (!step(QStringLiteral("write the manifest")) || !WriteManifest(destination_, false))
        ui_.warning(QStringLiteral("Copy failed : ") + BackupManifest::FileName);
    const int count = int(files_.size());
    for (int i = 0; i < count; ++i) {
        CopyOneFile(i);
        progressChanged(ProgressAfter(i, count));
        ui_.processEvents();
    }
    if (copied_.size() != count)
        return;
    if (step(QStringLiteral("write the manifest")) && WriteManifest(destination_, true))
        setCopied_ = true;
    else
        ui_.warning(QStringLiteral("Copy failed : ") + BackupManifest::FileName);
}

void CopyEngine::CopyOneFile(int index)
{
    const QString& name = files_[index];
    fileStarted(name);
    ui_.processEvents();

    const QString destination = destination_ + name;
    const qint64 size = sizes_[index];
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
        // OK: the disk now in the drive takes the file, unmeasured.
        if (ui_.message(MessageKind::Information, QStringLiteral("Insert new disk."), Ok | Cancel) != Ok)
            return;
        if (!step(QStringLiteral("write the manifest")) || !WriteManifest(destination_, false))
            ui_.warning(QStringLiteral("Copy failed : ") + BackupManifest::FileName);
    }
    // When the new copy cannot sit beside the old one until the rename (the
    // user has chosen to go on with the disk in the drive), the old one goes first.
    if (size > free && QFileInfo(destination).isFile() && QFile::remove(destination))
        destinationChanged_ = true;

    ManifestEntry entry{name, 0, {}};
    if (CopyThroughTemporary(name, entry)) {
        copied_ << entry;
        destinationChanged_ = true;
        return;
    }
    // A stale copy beside fresh ones would pass for part of this set: the file
    // goes missing instead, so that the set is seen to be incomplete.
    if (QFileInfo::exists(destination) && QFile::remove(destination))
        destinationChanged_ = true;
    ui_.warning(QStringLiteral("Copy failed : ") + name);
}

bool CopyEngine::CopyFile(const QString& name, const QString& destination, ManifestEntry& entry)
{
    QFile input(source_ + name);
    QFile output(destination);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(block.data(), block.size());
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (!step(QStringLiteral("copy ") + name) || output.write(block.constData(), read) != read)
            return false;
        hash.addData(QByteArrayView(block.constData(), read));
        entry.size += read;
    }
    if (!step(QStringLiteral("flush ") + name) || !SyncFile(output))
        return false;
    output.close();
    entry.checksum = hash.result().toHex();
    return output.error() == QFileDevice::NoError;
}

bool CopyEngine::CopyThroughTemporary(const QString& name, ManifestEntry& entry)
{
    const QString destination = destination_ + name;
    QFile input(source_ + name);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes beside the destination under a temporary name, flushes it
    // to the medium on commit and renames it over the destination; without a
    // commit (or after a failed write) the temporary file is removed.
    QSaveFile output(destination);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(block.data(), block.size());
        if (read == 0)
            break;
        if (read < 0 || !step(QStringLiteral("copy ") + name) || output.write(block.constData(), read) != read) {
            output.cancelWriting();
            output.commit();
            return false;
        }
        hash.addData(QByteArrayView(block.constData(), read));
        entry.size += read;
    }
    if (!RemoveStoreJournals(destination) || !step(QStringLiteral("replace ") + name)) {
        output.cancelWriting();
        output.commit();
        return false;
    }
    entry.checksum = hash.result().toHex();
    return output.commit();
}

bool CopyEngine::WriteManifest(const QString& folder, bool finished)
{
    BackupManifest manifest;
    manifest.time = clock_.now();
    manifest.finished = finished;
    if (finished)
        manifest.entries = copied_;
    return manifest.write(folder);
}

} // namespace kelvane
