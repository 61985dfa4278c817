#pragma once
// The copy engine of backups and restores: copies a list of files from a
// source folder into a destination folder, with the messages and questions of
// the backup window but no window of its own. The backup window runs it and
// shows what it reports; tests run it directly.
//
// A removable destination is treated as a floppy: the user is asked for a disk,
// told how many disks the set needs, and asked for a new disk when one is full.
// A fixed or network destination first loses its old copies (after the free
// space for the whole set has been checked) and then receives the new ones.
//
// Every file is written under a temporary name in the destination folder,
// flushed to the medium and only then renamed over the old copy, so a copy that
// fails part way never leaves a half-written table behind: the file is missing
// instead, which DatabaseFilesPresent reports. The table store's journal files
// left beside a replaced copy are removed with it.
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvane {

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

class CopyEngine {
public:
    // The observer, when given, must outlive the engine.
    CopyEngine(Ui& ui, Drives& drives, CopyObserver* observer = nullptr);

    // The folders whose old copies may have their attributes cleared before
    // they are deleted: StartFolder + "dbbackup/" and StartFolder + "dbrestor/".
    QString backupFolder;
    QString restoreFolder;

    // Copies the files (names in the source folder) into the destination.
    // Every failure is told to the user; the copy then goes on or stops as
    // each case says. Ends with the progress at 100.
    void run(const QString& sourceFolder, const QString& destinationFolder, const QStringList& files);

    // The folders of the last run, ending in '/' (case kept).
    const QString& sourceFolder() const { return source_; }
    const QString& destinationFolder() const { return destination_; }

    // State of the last run.
    bool floppyMode() const { return floppyMode_; }
    qint64 diskCapacity() const { return diskCapacity_; } // total size of the destination medium
    // Every listed file reached the destination.
    bool allFilesCopied() const { return copiedFiles_ == files_.size() && !files_.isEmpty(); }
    // Something in the destination was deleted or replaced.
    bool destinationChanged() const { return destinationChanged_; }

    // The progress after file i (from 0) of n: i * 100 / n rounded to the
    // nearest integer, halves to the even neighbour.
    static int ProgressAfter(int i, int n);

private:
    void CopyToDisk();
    void CopyToFloppy();
    void CopyOneFile(const QString& name);
    void CopyEachFile();

    // Adds up the sizes of the source files; nullopt (after a warning naming
    // the file) when one cannot be opened.
    std::optional<qint64> SourceTotal();
    // Writes the source file to a temporary name beside the destination and
    // renames it over the destination when complete; false when it failed (the
    // temporary file is gone then).
    bool CopyThroughTemporary(const QString& source, const QString& destination);

    void fileStarted(const QString& name);
    void progressChanged(int percent);
    void copyingChanged(bool copying);

    Ui& ui_;
    Drives& drives_;
    CopyObserver* observer_;

    QString source_;
    QString destination_;
    QStringList files_;
    bool floppyMode_ = false;
    qint64 diskCapacity_ = 0;
    int copiedFiles_ = 0;
    bool destinationChanged_ = false;
};

} // namespace kelvane
