#pragma once
// The copy engine of backups and restores: copies a set of files from a source
// folder into a destination folder, with the messages and questions of the
// backup window but no window of its own. The backup window runs it and shows
// what it reports; tests run it directly.
//
// A set is replaced whole or not at all. The new set is copied into a staging
// folder inside the destination (".kelvane-staging/"), each file flushed to the
// medium, then (for a backup) the manifest is written and the staging folder
// marked complete. Only then are the files put in place, one rename each, the
// old copies moved aside into the staging folder until every new file is in
// place. A copy that fails before that point leaves the destination exactly as
// it was; a failure while the files are put in place moves the old copies
// back. A copy that is killed before the mark leaves an unfinished staging
// folder, which the next copy into the folder (or the next start) clears away;
// killed after the mark, the next copy or start finishes putting the files in
// place. So the files named as the set are always one whole set.
//
// The staging folder needs room for the new set beside the old one, counted in
// the medium's blocks with a margin. When there is room only once the old set
// is gone, the user is asked whether to replace it without keeping it until
// the new one is complete (default No).
//
// A removable destination is treated as a floppy: the user is asked for a disk
// and told how many disks the set needs. A set that fits on the disk is staged
// as above. A set spread over several disks cannot be: its files are copied one
// by one (each through a temporary file), the user is asked for a new disk when
// one is full, every disk first gets an unfinished manifest and the last one the
// finished manifest, so that a restore can tell a whole set from part of one.
//
// A restore checks the source against its manifest before anything is changed
// and checks each file again as it is staged.
#include "backup/BackupManifest.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelvane {

class Clock;
class Drives;
class Ui;

// What the engine reports while it copies; the backup window shows it.
class CopyObserver {
public:
    virtual ~CopyObserver() = default;
    // The file about to be copied.
    virtual void fileStarted(const QString& name) {}
    // The progress of the whole copy, 0 to 100.
    virtual void progressChanged(int percent) {}
    // Files are being copied (on) or the copying is over (off).
    virtual void copyingChanged(bool copying) {}
};

// A backup writes a manifest beside the set; a restore checks the source's
// manifest and writes none (the tables change as soon as they are used).
enum class CopyPurpose { Backup, Restore };

class CopyEngine {
public:
    // The observer, when given, must outlive the engine.
    CopyEngine(Ui& ui, Drives& drives, Clock& clock, CopyObserver* observer = nullptr);

    // Runs before each step that changes something on disk, with the step's
    // name ("copy parts.db", "put parts.db in place", ...); returning false
    // makes the step fail as if the system had refused it. Tests use it to fail
    // each step in turn, or to end the process there.
    std::function<bool(const QString& step)> beforeStep;

    // Copies the files (names in the source folder) into the destination.
    // Every failure is told to the user. Ends with the progress at 100.
    void run(const QString& sourceFolder, const QString& destinationFolder, const QStringList& files,
             CopyPurpose purpose = CopyPurpose::Backup);

    // A copy into the folder that was interrupted: once its staged set was
    // complete, the rest of its files are put in place; before that, the
    // unfinished staging folder is cleared away. Says nothing; false when
    // the folder still holds an interrupted copy afterwards.
    bool finishInterruptedCopy(const QString& folder);

    // The staging folder of a destination folder.
    static QString StagingFolder(const QString& folder);

    // The folders of the last run, ending in '/' (case kept).
    const QString& sourceFolder() const { return source_; }
    const QString& destinationFolder() const { return destination_; }

    // State of the last run.
    bool floppyMode() const { return floppyMode_; }
    qint64 diskCapacity() const { return diskCapacity_; } // total size of the destination medium
    // Every listed file reached the destination (and, for a backup, the manifest).
    bool allFilesCopied() const { return setCopied_ && !files_.isEmpty(); }
    // Something in the destination was deleted or replaced.
    bool destinationChanged() const { return destinationChanged_; }

    // The progress after file i (from 0) of n: i * 100 / n rounded to the
    // nearest integer, halves to the even neighbour.
    static int ProgressAfter(int i, int n);

    // The space a set of files of these sizes needs on a medium handing out
    // space in blocks of the given size: whole blocks for each file, the
    // manifest and the staging folder, and a margin for the file system's own
    // records (a block per file and 1/64 of the set).
    static qint64 SpaceNeeded(const QList<qint64>& sizes, qint64 blockSize);

private:
    enum class Room { BesideTheOldSet, OnlyWithoutTheOldSet, None };

    void CopyToDisk();
    void CopyToFloppy();
    // The set staged and put in place whole.
    void CopyStaged();
    // The set copied file by file onto one disk after another.
    void CopyFileByFile();
    void CopyOneFile(int index);

    // Adds up the sizes of the source files; nullopt (after a warning naming
    // the file) when one cannot be opened.
    std::optional<qint64> SourceTotal();
    // For a restore: the source checked against its manifest (the user told
    // when it is not a whole set); true when it may be restored.
    bool SourceRestorable();
    Room RoomForTheSet() const;
    // Asks whether to replace the old set without keeping it (default No) and,
    // on Yes, deletes it; true when the copy may go on.
    bool ReplaceWithoutKeeping();
    // Existing entries with the set's names that are not files stop the copy
    // (with the message given); true when there are none.
    bool OldCopiesReplaceable(const QString& refusal);

    // Copies the source file to destination, flushed to the medium, and
    // fills in its size and checksum; false when it failed (the partial file
    // may remain).
    bool CopyFile(const QString& name, const QString& destination, ManifestEntry& entry);
    // As CopyFile, into the destination folder through a temporary file
    // renamed over the old copy (which then stays when it failed).
    bool CopyThroughTemporary(const QString& name, ManifestEntry& entry);
    // Puts the staged files in place, moving the old copies aside; on a
    // failure moves them back. True when the new set is in place.
    bool PutInPlace(const QStringList& names);
    // Writes the manifest of the copied files into the folder.
    bool WriteManifest(const QString& folder, bool finished);
    // Removes the staging folder after a failure and (with tell) tells the
    // user what is left in the destination.
    void Abandon(bool tell = true);

    bool step(const QString& name);
    void fileStarted(const QString& name);
    void progressChanged(int percent);
    void copyingChanged(bool copying);

    Ui& ui_;
    Drives& drives_;
    Clock& clock_;
    CopyObserver* observer_;

    QString source_;
    QString destination_;
    QStringList files_;
    CopyPurpose purpose_ = CopyPurpose::Backup;
    std::optional<BackupManifest> sourceManifest_;
    QList<qint64> sizes_;
    QList<ManifestEntry> copied_;
    bool floppyMode_ = false;
    qint64 diskCapacity_ = 0;
    bool setCopied_ = false;
    bool destinationChanged_ = false;
    bool oldSetDeleted_ = false; // the user chose to replace it without keeping it
};

} // namespace kelvane
