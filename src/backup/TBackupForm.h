#pragma once
// The backup window: the one copy engine for backups and restores. The caller
// sets the source folder, the destination folder, the file list and the caption
// and shows the window; the copy runs when the window is activated, shows the
// current file and the progress, and the window closes itself on its timer once
// the copy is over. The user cannot close it before.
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
#include "ui/FormBase.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class TBackupForm;
}

namespace kelvane {

class TBackupForm : public FormBase {
    Q_OBJECT
public:
    explicit TBackupForm(Context& context, QWidget* parent = nullptr);
    ~TBackupForm() override;

    // Sets the inputs and the caption and runs the window modally.
    void CopyFiles(const QString& sourceFolder, const QString& destinationFolder,
                   const QStringList& fileList, const QString& caption);

    // Inputs, set by the caller before each showing; they stay as the last
    // caller left them.
    QString FSourceFolder;
    QString FDestinationFolder;
    QStringList FFileList;

    // StartFolder + "dbbackup/" and StartFolder + "dbrestor/".
    QString BackupFolder;
    QString RestoreFolder;

    // State of the last copy.
    bool FFloppyMode = false;
    qint64 FDiskCapacity = 0; // total size of the destination medium
    bool FCopyDone = false;

    // Outcome of the last copy: every listed file reached the destination.
    bool allFilesCopied() const { return copiedFiles_ == FFileList.size() && !FFileList.isEmpty(); }
    // Something in the destination was deleted or replaced.
    bool destinationChanged() const { return destinationChanged_; }

    // The progress after file i (from 0) of n: i * 100 / n rounded to the
    // nearest integer, halves to the even neighbour.
    static int ProgressAfter(int i, int n);

protected:
    void formShow() override;
    void formActivate() override;
    bool formCloseQuery() override;

private:
    void RunCopy();
    void CopyToDisk();
    void CopyToFloppy();
    void CopyOneFile(const QString& name);
    void CopyEachFile();
    void TimerTimer();

    // Adds up the sizes of the source files; nullopt (after a warning naming
    // the file) when one cannot be opened.
    std::optional<qint64> SourceTotal();
    // Writes the source file to a temporary name beside the destination and
    // renames it over the destination when complete; false when it failed (the
    // temporary file is gone then).
    bool CopyThroughTemporary(const QString& source, const QString& destination);
    void SetAnimating(bool on);

    std::unique_ptr<::Ui::TBackupForm> form_;
    FormTimer* Timer;
    bool started_ = false;
    int copiedFiles_ = 0;
    bool destinationChanged_ = false;
};

} // namespace kelvane
