/*
 * Runs the template chooser dialog. showFolder sets FFolder and then refills the drive combo, the
 * folder list and the *.ptp file list, in that order; each user action on the drive combo or the
 * folder list calls showFolder again with a new folder. FFilling is set while the code fills or
 * selects in the lists itself, so the slots ignore the signals that filling raises. Clicking a
 * file stores its full path in FFileName and shows its description, and OK closes only while a
 * file is selected. chooseTemplate runs the form registered in the context, or a temporary one of
 * its own, and returns the chosen path after OK.
 */
#include "chooser/TSelectPTPForm.h"

#include "ui_TSelectPTPForm.h"

#include "shell/Help.h"
#include "printing/TemplateDescription.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kelvane {

namespace {

const QString HelpTopic = QStringLiteral("Template File");
// PathRole holds each folder item's full path ending in '/'; DepthRole holds its indent level. For
// "/srv/templates/" the items are "/" at 0, "/srv/" at 1, "/srv/templates/" at 2, and its
// subfolders at 3, drawn 30 pixels in.
constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPerDepth = 10;

// Draws each folder of the folder list indented by its depth. The indent is
// not part of the item's text, so typing a folder's first letters finds it.
class FolderIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        // Only the left edge moves, so the icon and the text shift together and the whole row is
        // still painted by the standard delegate.
        indented.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Widens the hint by the same indent so an indented name is not cut off; the height is
        // left as it is.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index) { return index.data(DepthRole).toInt() * IndentPerDepth; }
};

QString withSlash(const QString& folder)
{
    // A folder that already ends in '/' is kept as it is, so the root stays "/" rather than
    // becoming "//".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The folder and each of its ancestors, root first.
QStringList foldersDownTo(const QString& folder)
{
    QStringList chain;
    QDir dir(folder);
    // Prepends while climbing, so the chain ends with the folder itself. The loop stops at the
    // root, or earlier when cdUp fails, which leaves a shorter chain.
    for (;;) {
        chain.prepend(withSlash(dir.absolutePath()));
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    return chain;
}

} // namespace

TSelectPTPForm::TSelectPTPForm(Context& context, QWidget* parent)
    : FormBase(context, parent), controls_(std::make_unique<::Ui::TSelectPTPForm>())
{
    controls_->setupUi(this);
    setObjectName(QStringLiteral("SelectPTPForm"));
    setHandlesF1(true);
    setCentredOnOpener(true);
    controls_->DirectoryListBox->setItemDelegate(new FolderIndentDelegate(controls_->DirectoryListBox));
    // The start folder, or the working folder when there is none, made absolute. formShow falls
    // back to this when no template file is given.
    FFolder = withSlash(QDir(context.startFolder.isEmpty() ? QDir::currentPath() : context.startFolder).absolutePath());

    connect(controls_->DriveComboBox, &QComboBox::activated, this, &TSelectPTPForm::DriveComboBoxActivated);
    connect(controls_->DirectoryListBox, &QListWidget::itemActivated, this,
            &TSelectPTPForm::DirectoryListBoxActivated);
    connect(controls_->FileListBox, &QListWidget::itemSelectionChanged, this, &TSelectPTPForm::FileListBoxClick);
    connect(controls_->bbOk, &QPushButton::clicked, this, &TSelectPTPForm::bbOkClick);
    connect(controls_->bbCancel, &QPushButton::clicked, this, &TSelectPTPForm::bbCancelClick);
    connect(controls_->bbHelp, &QPushButton::clicked, this, &TSelectPTPForm::bbHelpClick);
}

TSelectPTPForm::~TSelectPTPForm() = default;

QStringList TSelectPTPForm::mountedDrives()
{
    QStringList roots;
    // Keeps only volumes that are ready and whose root is a folder, each root once and ending in
    // '/'.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()
            && !roots.contains(withSlash(volume.rootPath())))
            roots << withSlash(volume.rootPath());
    std::sort(roots.begin(), roots.end());
    // "/" sorts first of all absolute paths; make sure it is there.
    if (!roots.contains(QStringLiteral("/")))
        roots.prepend(QStringLiteral("/"));
    return roots;
}

void TSelectPTPForm::formShow()
{
    const QFileInfo file(FFileName);
    // A given file that still exists decides the folder shown and is preselected in the list.
    if (!FFileName.isEmpty() && file.isFile()) {
        controls_->edDescription->setText(ReadTemplateDescription(FFileName));
        controls_->lbFilename->setText(FFileName);
        showFolder(file.absolutePath());
        // The current template is the one chosen until the user picks another.
        const QList<QListWidgetItem*> current = controls_->FileListBox->findItems(file.fileName(), Qt::MatchExactly);
        if (!current.isEmpty()) {
            // Selecting under FFilling keeps FileListBoxClick from treating this as a user click.
            FFilling = true;
            controls_->FileListBox->setCurrentItem(current.first());
            controls_->FileListBox->scrollToItem(current.first());
            FFilling = false;
        }
    } else {
        controls_->lbFilename->clear();
        // The last folder shown, or the nearest one that still exists.
        QString folder = FFolder;
        // Walks up one parent at a time, e.g. "/srv/old/gone/" to "/srv/old" to "/srv", until an
        // existing folder or the root is reached.
        while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
            folder = QFileInfo(QDir::cleanPath(folder)).absolutePath();
        showFolder(folder);
    }
}

void TSelectPTPForm::keyPressEvent(QKeyEvent* event)
{
    // Escape answers like Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted here so FormBase does not handle the same Escape as well.
        event->accept();
        controls_->bbCancel->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

void TSelectPTPForm::helpRequested()
{
    ShowHelp(context(), HelpTopic);
}

void TSelectPTPForm::showFolder(const QString& folder)
{
    FFolder = withSlash(QDir(folder).absolutePath());
    fillDrives();
    fillFolders();
    fillFiles();
}

void TSelectPTPForm::fillDrives()
{
    const QStringList drives = mountedDrives();
    // The drive of a folder is the volume with the longest root that holds it.
    QString drive = QStringLiteral("/");
    // Roots end in '/', so "/media/usb/" holds "/media/usb/docs/" but not "/media/usb2/". Of "/"
    // and "/media/usb/", the longer one (11 characters) wins.
    for (const QString& root : drives)
        if (FFolder.startsWith(root) && root.size() > drive.size())
            drive = root;
    FFilling = true;
    controls_->DriveComboBox->clear();
    for (const QString& root : drives)
        controls_->DriveComboBox->addItem(root, root);
    // drive is either "/" or one of the listed roots, and mountedDrives always lists "/", so the
    // index is found.
    controls_->DriveComboBox->setCurrentIndex(static_cast<int>(drives.indexOf(drive)));
    FFilling = false;
}

void TSelectPTPForm::fillFolders()
{
    FFilling = true;
    QListWidget* list = controls_->DirectoryListBox;
    list->clear();
    const QStringList chain = foldersDownTo(FFolder);
    int depth = 0;
    for (const QString& path : chain) {
        // Only the root item shows a full path; every other item shows just its own name, and the
        // indent from DepthRole shows the nesting.
        const QString name = depth == 0 ? path : QDir(path).dirName();
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirOpenIcon), name, list);
        item->setData(PathRole, path);
        item->setData(DepthRole, depth);
        ++depth;
    }
    // The current row is the folder itself, the last item of the chain, set before the subfolders
    // are appended below it.
    list->setCurrentRow(static_cast<int>(chain.size()) - 1);
    const QStringList children = QDir(FFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirClosedIcon), child, list);
        item->setData(PathRole, FFolder + child + u'/');
        item->setData(DepthRole, depth);
    }
    controls_->lbDir->setText(FFolder);
    FFilling = false;
}

void TSelectPTPForm::fillFiles()
{
    FFilling = true;
    QListWidget* list = controls_->FileListBox;
    list->clear();
    // "*.ptp" in any case: Invoice.PTP is a template too.
    const QStringList files = QDir(FFolder).entryList({QStringLiteral("*.ptp")}, QDir::Files, QDir::Name);
    list->addItems(files);
    // No file starts out selected, so OK refuses until the user clicks one; FFileName keeps its
    // earlier value until then.
    list->clearSelection();
    list->setCurrentRow(-1);
    FFilling = false;
}

void TSelectPTPForm::DriveComboBoxActivated(int index)
{
    if (FFilling || index < 0)
        return;
    // Each combo item carries its root path as data, so choosing a drive shows that drive's root.
    showFolder(controls_->DriveComboBox->itemData(index).toString());
}

void TSelectPTPForm::DirectoryListBoxActivated(QListWidgetItem* item)
{
    if (FFilling || !item)
        return;
    const QString path = item->data(PathRole).toString();
    // The folder may have been removed since the list was filled; then the view stays as it is.
    if (QFileInfo(path).isDir())
        showFolder(path);
}

void TSelectPTPForm::FileListBoxClick()
{
    if (FFilling)
        return;
    const QList<QListWidgetItem*> selected = controls_->FileListBox->selectedItems();
    if (selected.isEmpty())
        return;
    // FFolder ends in '/', so joining it with the file name gives the full path.
    FFileName = FFolder + selected.first()->text();
    controls_->lbFilename->setText(FFileName);
    controls_->edDescription->setText(ReadTemplateDescription(FFileName));
}

void TSelectPTPForm::bbOkClick()
{
    // The check looks at the list's selection, not at FFileName.
    if (controls_->FileListBox->selectedItems().isEmpty()) {
        ui().information(QStringLiteral("Select a .ptp file from the PTP file list."));
        return;
    }
    closeWith(ModalResult::Ok);
}

void TSelectPTPForm::bbCancelClick()
{
    closeWith(ModalResult::Cancel);
}

void TSelectPTPForm::bbHelpClick()
{
    ShowHelp(context(), HelpTopic);
}

std::optional<QString> chooseTemplate(Context& context, const QString& caption, const QString& current)
{
    std::unique_ptr<TSelectPTPForm> own;
    // A registered form outlives the call and keeps its last folder; a form created here is
    // destroyed on return, after fileName has been read.
    TSelectPTPForm* form = context.objects.get<TSelectPTPForm>();
    if (!form) {
        own = std::make_unique<TSelectPTPForm>(context);
        form = own.get();
    }
    form->setWindowTitle(caption);
    form->setFileName(current);
    // Any result but Ok gives nullopt, including Escape, which clicks Cancel.
    if (context.ui.runModal(*form) != ModalResult::Ok)
        return std::nullopt;
    return form->fileName();
}

} // namespace kelvane
