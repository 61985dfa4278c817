#pragma once
// The template chooser: the mounted volumes ("drives"), the folders of the
// chosen one, the *.ptp files of the chosen folder, and the description (the
// "TI" line) of the file the user clicks. One exists for the whole run; it
// keeps the drive, folder and description last shown between uses.
#include "ui/FormBase.h"

#include <QString>

#include <memory>

class QListWidgetItem;

namespace Ui {
class TSelectPTPForm;
}

namespace kelvane {

class TSelectPTPForm : public FormBase {
    Q_OBJECT
public:
    explicit TSelectPTPForm(Context& context, QWidget* parent = nullptr);
    ~TSelectPTPForm() override;

    // On entry the path the caller already has (or empty); after OK the chosen
    // path. Paths keep their case: the file system tells case apart.
    QString fileName() const { return FFileName; }
    void setFileName(const QString& fileName) { FFileName = fileName; }

    // The folder whose files are listed, ending in '/'.
    QString folder() const { return FFolder; }

    // The mounted volumes the chooser offers, root first.
    static QStringList mountedDrives();

protected:
    void formShow() override;
    void helpRequested() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DriveComboBoxActivated(int index);
    void DirectoryListBoxActivated(QListWidgetItem* item);
    void FileListBoxClick();
    void bbOkClick();
    void bbCancelClick();
    void bbHelpClick();

    // Shows the folder: its drive, its place in the folder list, its files.
    void showFolder(const QString& folder);
    void fillDrives();
    void fillFolders();
    void fillFiles();

    std::unique_ptr<::Ui::TSelectPTPForm> controls_;
    QString FFileName;
    QString FFolder;
    bool FFilling = false;
};

// Runs the chooser (the one registered in the context, or a chooser of its own
// when the run has none) with the caption and the current template path; the chosen path
// after OK, nullopt after Cancel.
std::optional<QString> chooseTemplate(Context& context, const QString& caption, const QString& current);

} // namespace kelvane
