#pragma once
// The backup window: the one window every backup and restore copies through.
// The caller sets the source folder, the destination folder, the file list and
// the caption and shows the window; the copy runs (through the copy engine)
// when the window is activated, the window shows the current file and the
// progress, and it closes itself on its timer once the copy is over. The user
// cannot close it before.
#include "backup/CopyEngine.h"
#include "ui/FormBase.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class TBackupForm;
}

namespace kelvane {

class TBackupForm : public FormBase, private CopyObserver {
    Q_OBJECT
public:
    explicit TBackupForm(Context& context, QWidget* parent = nullptr);
    ~TBackupForm() override;

    // Sets the inputs and the caption and runs the window modally. A restore
    // checks the source against its manifest and writes none.
    void CopyFiles(const QString& sourceFolder, const QString& destinationFolder,
                   const QStringList& fileList, const QString& caption,
                   CopyPurpose purpose = CopyPurpose::Backup);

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

    // Outcome of the last copy: the whole set reached the destination.
    bool allFilesCopied() const { return engine_.allFilesCopied(); }
    // Something in the destination was deleted or replaced.
    bool destinationChanged() const { return engine_.destinationChanged(); }

    // The engine the window runs (tests give it failures to inject).
    CopyEngine& engine() { return engine_; }

    // The progress after file i (from 0) of n (CopyEngine::ProgressAfter).
    static int ProgressAfter(int i, int n) { return CopyEngine::ProgressAfter(i, n); }

protected:
    void formShow() override;
    void formActivate() override;
    bool formCloseQuery() override;

private:
    void RunCopy();
    void TimerTimer();
    void SetAnimating(bool on);

    // What the engine reports, shown in the window.
    void fileStarted(const QString& name) override;
    void progressChanged(int percent) override;
    void copyingChanged(bool copying) override;

    std::unique_ptr<::Ui::TBackupForm> form_;
    CopyEngine engine_;
    FormTimer* Timer;
    CopyPurpose purpose_ = CopyPurpose::Backup;
    bool started_ = false;
};

} // namespace kelvane
