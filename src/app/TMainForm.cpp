/*
 * Builds the main window and runs the program's start-up and shut-down. One QAction is made per
 * Command from a table; the menus and tool buttons share these actions, so a button runs the same
 * handler as its menu entry and follows its enabled state. A drawn picture fills the client area
 * until LoadCompanyLogo replaces it and fits the window's height to the logo's proportions. On
 * first activation the form sets the backup folders, title and Development menu, then requires a
 * complete database (present, restored or installed) and a login, or it closes. Most handlers
 * forward to a window in windows_ and do nothing when setWindows left it null.
 */
#include "app/TMainForm.h"

#include "app/MenuMnemonicsFirst.h"

#include "access/TAccessControlForm.h"
#include "shell/FollowMainWindow.h"
#include "shell/Help.h"
#include "shell/Messages.h"
#include "shell/TAboutForm.h"
#include "shell/VersionInfo.h"
#include "backup/BackupCommands.h"
#include "backup/FolderPaths.h"
#include "backup/TBackupForm.h"
#include "config/TOptions.h"
#include "data/FieldNames.h"
#include "data/RowReferences.h"
#include "data/TDatabaseTables.h"
#include "documents/TPOForm.h"
#include "documents/TQuotesForm.h"
#include "documents/TServiceForm.h"
#include "platform/JpegImage.h"
#include "records/TCustomerForm.h"
#include "records/TLoadDatabaseForm.h"
#include "records/TPartForm.h"
#include "records/TStoreManagerForm.h"
#include "records/TSupplierForm.h"
#include "reports/TBrowseForm.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// The help topic opened by F1, by Help > Contents and by the two start-up failure messages.
const QString kHelpTopic = QStringLiteral("Contents");

// The window's fixed width and the drawn picture's width; the constructor makes the window 760
// wide with a 480 client area below the menu bar.
constexpr int kWindowWidth = 760;
constexpr int kDefaultClientHeight = 480;
// Tool button hints stay up for 10000 ms, that is 10 seconds.
constexpr int kHintMilliseconds = 10000;

} // namespace

TMainForm::TMainForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Kelvane"));
    // A single fixed border with the system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // F1 reaches helpRequested, which opens the Contents topic.
    setHandlesF1(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // createCommands must come first: createMenus and createToolBar read actions_ through
    // action(), and an entry not yet made would be null.
    createCommands();
    createMenus();
    layout->setMenuBar(menuBar_);
    // Made on the finished menu bar and before createToolBar, which calls watch on each tool
    // button through this pointer.
    menuMnemonicsFirst_ = new MenuMnemonicsFirst(*menuBar_);
    createToolBar();

    // Ignored size policy with scaled contents lets the label stretch to whatever space is left
    // rather than the picture's own size setting the window size; stretch factor 1 gives it that
    // space, below the tool bar that createToolBar already added.
    CompanyImage = new QLabel(this);
    CompanyImage->setObjectName(QStringLiteral("CompanyImage"));
    CompanyImage->setScaledContents(true);
    CompanyImage->setAttribute(Qt::WA_TranslucentBackground);
    CompanyImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(CompanyImage, 1);

    // 1. The database file list.
    DatabaseFiles = TDatabaseTables::DatabaseFiles();
    // 2. The start folder and the logo files in it.
    StartFolder = WithTrailingSlash(context.startFolder);
    // StartFolder ends in '/', so plain concatenation is enough: a start folder of /data gives
    // /data/company.wmf.
    CompanyMetafileFile = StartFolder + QStringLiteral("company.wmf");
    CompanyJpegFile = StartFolder + QStringLiteral("company.jpg");
    // 3. Printer Setup only when a printer is installed.
    action(Command::PrinterSetup)->setEnabled(!context.printer.printerNames().isEmpty());

    // The height of 1 is only a placeholder; setClientHeight then fixes the size from the current
    // width of 760 and the menu bar's height.
    resize(kWindowWidth, 1);
    setClientHeight(kDefaultClientHeight);
    // Stays until LoadCompanyLogo succeeds; logoLoaded_ remains false here.
    showBuiltInPicture();
}

TMainForm::~TMainForm() = default;

namespace {

using Handler = void (TMainForm::*)();

// The commands of the menus and the tool bar: the action's object name, its
// menu caption and what it does.
struct CommandDef {
    TMainForm::Command command;
    const char* name;
    const char* caption;
    // A member function without arguments; connecting it to QAction::triggered drops the signal's
    // checked flag.
    Handler handler;
};

} // namespace

void TMainForm::createCommands()
{
    using C = Command;
    const CommandDef commands[] = {
        {C::BackupDatabase, "moBackupDatabase", "&Backup Database", &TMainForm::moBackupDatabaseClick},
        {C::BackupDatabaseTo, "moBackupDatabaseTo", "Backup Database &To ...", &TMainForm::moBackupDatabaseToClick},
        {C::RestoreDatabase, "RestoreDatabase", "&Restore Database", &TMainForm::RestoreDatabaseClick},
        {C::RestoreFromFloppy, "moRestoreFromFloppy", "Restore From &Floppy", &TMainForm::moRestoreFromFloppyClick},
        {C::RestoreDatabaseFrom, "moRestoreDatabaseFrom", "Restore Database From ...",
         &TMainForm::moRestoreDatabaseFromClick},
        {C::KelvaneOptions, "moKelvaneOptions", "&Kelvane Options", &TMainForm::moKelvaneOptionsClick},
        {C::PrinterSetup, "moPrinterSetup", "&Printer Setup", &TMainForm::moPrinterSetupClick},
        {C::LoadPartsDatabases, "moLoadPartsDatabases", "&Load Parts Databases", &TMainForm::moLoadPartsDatabasesClick},
        {C::ExitKelvane, "moExitKelvane", "E&xit Kelvane", &TMainForm::moExitKelvaneClick},
        {C::Logout, "moLogout", "&Logout", &TMainForm::moLogoutClick},
        {C::ChangePassword, "moChangePassword", "Change &Password", &TMainForm::moChangePasswordClick},
        {C::AddUser, "moAddUser", "&Add User", &TMainForm::moAddUserClick},
        {C::DeleteUser, "moDeleteUser", "&Delete User", &TMainForm::moDeleteUserClick},
        {C::UserPassword, "moUserPassword", "&User Password", &TMainForm::moUserPasswordClick},
        {C::Customers, "moCustomers", "&Customers", &TMainForm::moCustomersClick},
        {C::Parts, "moParts", "&Parts", &TMainForm::moPartsClick},
        {C::Suppliers, "moSuppliers", "&Suppliers", &TMainForm::moSuppliersClick},
        {C::StoresManager, "moStoresManager", "Stores &Manager", &TMainForm::moStoresManagerClick},
        {C::Services, "moServices", "&Services", &TMainForm::moServicesClick},
        {C::Invoices, "moInvoices", "&Invoices", &TMainForm::moInvoicesClick},
        {C::Quotes, "moQuotes", "&Quotes", &TMainForm::moQuotesClick},
        {C::PurchaseOrders, "moPurchaseOrders", "&Purchase Orders", &TMainForm::moPurchaseOrdersClick},
        {C::Contents, "moContents", "&Contents", &TMainForm::moContentsClick},
        {C::About, "moAbout", "&About", &TMainForm::moAboutClick},
    };
    // Forces one table row per enum value, so every slot of actions_ is filled when each command
    // is listed once.
    static_assert(std::size(commands) == kCommandCount);
    for (const CommandDef& def : commands) {
        auto* action = new QAction(QString::fromLatin1(def.caption), this);
        action->setObjectName(QString::fromLatin1(def.name));
        connect(action, &QAction::triggered, this, def.handler);
        // Stored at the index of its enum value so action() is a direct lookup; the form owns each
        // action as its QObject parent.
        actions_[std::size_t(def.command)] = action;
    }
}

QAction* TMainForm::action(Command command) const
{
    // No range check: the index is a Command value, and every enumerator is below kCommandCount.
    return actions_[std::size_t(command)];
}

void TMainForm::createMenus()
{
    // A non-native menu bar stays inside the window's layout, so its height is part of the window
    // height that menuBarHeight and setClientHeight work with.
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenu"));
    menuBar_->setNativeMenuBar(false);
    // A menu of commands; a missing command stands for a separator.
    auto addMenu = [this](const char* name, const QString& caption,
                          std::initializer_list<std::optional<Command>> entries = {}) {
        // The menu is returned so the caller can keep it, as done for Development.
        QMenu* menu = menuBar_->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->setToolTipsVisible(true);
        for (const std::optional<Command>& entry : entries) {
            // An empty optional, written as separator in the lists below, gives a separator line.
            if (entry)
                menu->addAction(action(*entry));
            else
                menu->addSeparator();
        }
        return menu;
    };
    using C = Command;
    // std::nullopt converts to an empty std::optional<Command> inside the initializer lists.
    constexpr std::nullopt_t separator = std::nullopt;

    addMenu("muFile", QStringLiteral("&File"),
            {C::BackupDatabase, C::BackupDatabaseTo, separator, C::RestoreDatabase, C::RestoreFromFloppy,
             C::RestoreDatabaseFrom, separator, C::KelvaneOptions, C::PrinterSetup, separator,
             C::LoadPartsDatabases, separator, C::ExitKelvane});
    addMenu("moUsers", QStringLiteral("&Users"),
            {C::Logout, separator, C::ChangePassword, separator, C::AddUser, C::DeleteUser, C::UserPassword});
    addMenu("moDatabase", QStringLiteral("&Database"),
            {C::Customers, C::Parts, C::Suppliers, separator, C::StoresManager, separator, C::Services,
             C::Invoices, C::Quotes, C::PurchaseOrders});
    // Made with no entries.
    addMenu("muReports", QStringLiteral("&Reports"));

    // Kept so ShowDevelopmentMenu can show or hide the whole menu later.
    moDevelopment_ = addMenu("moDevelopment", QStringLiteral("&Development"));
    const struct {
        const char* name;
        const char* caption;
        bool separatorAfter;
    } browseEntries[] = {
        {"moBrowseParts", "Browse &Parts", false},
        {"moBrowseContacts", "Browse Co&ntacts", false},
        {"moBrowseCompany", "Browse &Company", false},
        {"moBrowseSuppliers", "Browse S&uppliers", true},
        {"moBrowseQuotes", "Browse &Quotes", false},
        {"moBrowseQuoteItems", "Browse Q&uote Items", true},
        {"moBrowseServices", "Browse &Services", false},
        {"moBrowseServiceItems", "Browse S&ervice Items", true},
        {"moBrowseInvoices", "Browse &Invoices", false},
        {"moBrowseInvoiceItems", "Browse Invoice Items", true},
        {"moBrowsePurchaseOrders", "Browse &Purchase Orders", false},
        {"moBrowsePOItems", "Browse P&O Items", false},
    };
    // All browse entries share one handler; separatorAfter closes a group, for example after
    // Browse Suppliers.
    for (const auto& entry : browseEntries) {
        auto* browse = moDevelopment_->addAction(QString::fromLatin1(entry.caption));
        browse->setObjectName(QString::fromLatin1(entry.name));
        connect(browse, &QAction::triggered, this, &TMainForm::moBrowseClick);
        if (entry.separatorAfter)
            moDevelopment_->addSeparator();
    }
    // Hidden until ShowDevelopmentMenu finds development mode, at first activation or after the
    // Options window closes.
    moDevelopment_->menuAction()->setVisible(false);

    addMenu("moHelp", QStringLiteral("&Help"), {C::Contents, separator, C::About});
}

void TMainForm::createToolBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->setSpacing(2);
    // Each button runs its command's action and is enabled with it; it has a
    // caption and a hint of its own.
    const struct {
        Command command;
        const char* name;
        const char* caption;
        const char* hint;
        QStyle::StandardPixmap picture;
    } buttons[] = {
        {Command::BackupDatabase, "sbBackupDatabase", "&BACKUP", "BACKUP DATABASE", QStyle::SP_DialogSaveButton},
        {Command::PrinterSetup, "sbPrinterSetup", "P&RINTER", "SETUP PRINTER", QStyle::SP_ComputerIcon},
        {Command::Customers, "sbCustomers", "&CUSTOMER", "CUSTOMER DATABASE", QStyle::SP_DirHomeIcon},
        {Command::Parts, "sbParts", "&PARTS", "PARTS DATABASE", QStyle::SP_DriveHDIcon},
        {Command::Suppliers, "sbSuppliers", "S&UPPLIER", "SUPPLIER DATABASE", QStyle::SP_DriveNetIcon},
        {Command::StoresManager, "sbStoresManager", "S&TORES", "STORES MANAGER", QStyle::SP_DirIcon},
        {Command::Services, "sbServices", "&SERVICE", "SERVICES DATABASE", QStyle::SP_BrowserReload},
        {Command::Invoices, "sbInvoices", "&INVOICE", "INVOICES DATABASE", QStyle::SP_FileDialogDetailedView},
        {Command::Quotes, "sbQuotes", "&QUOTE", "QUOTES DATABASE", QStyle::SP_FileDialogContentsView},
        {Command::PurchaseOrders, "sbPurchaseOrders", "P&O", "PURCHASE ORDERS DATABASE", QStyle::SP_FileDialogListView},
    };
    // The style's pictures come in several sizes; all are shown 32 pixels square
    // so that the captions line up.
    const QSize iconSize(32, 32);
    // Built in table order, left to right, with the stretch added after the loop pushing all
    // buttons to the left.
    for (const auto& def : buttons) {
        QAction* command = action(def.command);
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setText(QString::fromLatin1(def.caption));
        button->setToolTip(QString::fromLatin1(def.hint));
        button->setToolTipDuration(kHintMilliseconds);
        // pixmap() may give a smaller picture than asked when the style has no 32-pixel size;
        // scaling with the aspect ratio kept then brings, say, a 16 by 16 picture up to 32 by 32.
        const QPixmap picture = style()->standardIcon(def.picture).pixmap(iconSize);
        button->setIcon(QIcon(picture.scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        button->setIconSize(iconSize);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setMinimumWidth(68);
        // The button starts with the action's current state; the enabledChanged connection below
        // keeps it in step afterwards, as when the constructor disables Printer Setup or RunLogin
        // sets the user rights.
        button->setEnabled(command->isEnabled());
        // A click triggers the shared action, so the same handler runs as for the menu entry.
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        connect(command, &QAction::enabledChanged, button, &QToolButton::setEnabled);
        barLayout->addWidget(button);
        // Registers the button's mnemonic so Alt with a letter a menu title also uses opens that
        // menu.
        menuMnemonicsFirst_->watch(*button);
    }
    barLayout->addStretch(1);
    layout()->addWidget(bar);
}

void TMainForm::showBuiltInPicture()
{
    // The picture shown until a company logo is loaded: the product name on a
    // quiet gradient.
    QPixmap picture(kWindowWidth, kDefaultClientHeight);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, picture.height());
    gradient.setColorAt(0.0, QColor(0x2b, 0x4c, 0x7e));
    gradient.setColorAt(1.0, QColor(0x0f, 0x1c, 0x33));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QColor(0xf2, 0xf4, 0xf8));
    QFont title = font();
    title.setPointSize(40);
    title.setBold(true);
    painter.setFont(title);
    // Shrinking the text rectangle by 60 at the bottom moves the centred title 30 pixels up; the
    // subtitle's rectangle, shrunk by 60 at the top, is centred 30 pixels down.
    painter.drawText(picture.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QStringLiteral("Kelvane"));
    QFont subtitle = font();
    subtitle.setPointSize(14);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xc8, 0xd3, 0xe6));
    painter.drawText(picture.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter,
                     QStringLiteral("Parts  \u2022  Service  \u2022  Invoicing"));
    // Painting is ended before the pixmap is handed to the label.
    painter.end();
    CompanyImage->setPixmap(picture);
}

int TMainForm::menuBarHeight() const
{
    // heightForWidth returns -1 for a widget without height-for-width, and then the size hint's
    // height is used.
    return menuBar_->heightForWidth(width()) > 0 ? menuBar_->heightForWidth(width())
                                                : menuBar_->sizeHint().height();
}

int TMainForm::clientWidth() const
{
    return width();
}

int TMainForm::clientHeight() const
{
    // The client area is whatever the window height leaves below the menu bar.
    return height() - menuBarHeight();
}

void TMainForm::setClientHeight(int height)
{
    // At least 1, and low enough that the menu bar height plus this height stays within
    // QWIDGETSIZE_MAX without overflow; 0 or a negative height becomes 1.
    height = std::clamp(height, 1, QWIDGETSIZE_MAX - menuBarHeight());
    // A fixed size: the user cannot resize the window, and only setClientHeight changes its
    // height.
    setFixedSize(clientWidth(), menuBarHeight() + height);
}

int TMainForm::logoClientHeight(int clientWidth, int pictureWidth, int pictureHeight)
{
    // The caller must pass a picture height above zero. For a 640 by 480 picture the float ratio
    // is about 1.3333334, and 760 divided by it is about 569.99998, which rounds to 570.
    const float ratio = float(pictureWidth) / float(pictureHeight);
    // nearbyint rounds to the nearest integer, halves to the even neighbour.
    return int(std::nearbyint(double(clientWidth) / double(ratio)));
}

void TMainForm::LoadCompanyLogo()
{
    QString problemFile;
    // company.jpg is tried before company.wmf; when the jpg exists the metafile is never looked
    // at.
    if (QFileInfo::exists(CompanyJpegFile)) {
        const std::optional<QImage> picture = decodeJpegFile(CompanyJpegFile);
        // A file that cannot be decoded, or decodes to an empty picture, ends in the warning
        // naming the jpg.
        if (picture && picture->width() > 0 && picture->height() > 0) {
            // The height is set before centring so that the window is centred at its new size.
            setClientHeight(logoClientHeight(clientWidth(), picture->width(), picture->height()));
            // The window stays centred at its new height.
            CentreOnScreen(*this);
            CompanyImage->setPixmap(QPixmap::fromImage(*picture));
            logoLoaded_ = true;
            return;
        }
        problemFile = CompanyJpegFile;
    } else if (QFileInfo::exists(CompanyMetafileFile)) {
        // Windows metafiles cannot be decoded on this platform.
        problemFile = CompanyMetafileFile;
    } else {
        // With neither file present, the drawn picture stays and no message is shown.
        return;
    }
    ui().warning(paragraphs(QStringLiteral("Problem with company logo file :"),
                            QFileInfo(problemFile).absoluteFilePath()));
}

TDatabaseTables* TMainForm::tables() const
{
    // Null until the application has registered the data module.
    return context().objects.get<TDatabaseTables>();
}

QString TMainForm::companyName() const
{
    // Empty until setWindows supplies the Options window; the title then ends in " - ".
    return windows_.options ? windows_.options->CompanyName : QString();
}

void TMainForm::firstActivation()
{
    // 1. The backup window holds the backup and restore folders.
    BackupFolder = StartFolder + QStringLiteral("dbbackup/");
    RestoreFolder = StartFolder + QStringLiteral("dbrestor/");
    // The backup window takes its own copy of both folders; without it only this form's fields are
    // set.
    if (windows_.backup) {
        windows_.backup->BackupFolder = BackupFolder;
        windows_.backup->RestoreFolder = RestoreFolder;
    }
    // 2. Title.
    setWindowTitle(QStringLiteral("Kelvane V") + ReadVersionString(QStringLiteral("ProductVersion"))
                   + QStringLiteral(" - ") + companyName());
    // 3. and 4. Development menu and Reports menu.
    ShowDevelopmentMenu();
    BuildReportsMenu();
    // 5. to 7. A complete database, then the login.
    checkDatabaseAtStart();
}

void TMainForm::checkDatabaseAtStart()
{
    // Dereferenced without a check: the data module must exist before the first activation.
    TDatabaseTables& tables = *this->tables();
    const QString folder = tables.DatabaseFolder();
    // Three cases: the folder is complete, the folder is incomplete (offer a restore), or the
    // folder is missing (offer an install). Every refusal or failure closes the form with Cancel.
    if (QFileInfo(folder).isDir()) {
        if (tables.DatabaseFilesPresent(folder)) {
            LoadCompanyLogo();
            loginOrClose();
            return;
        }
        // Declining the restore shows the missing-files warning and closes.
        if (!ui().confirm(QStringLiteral("Restore Database ?"))) {
            MessageWithHelp(context(), MessageKind::Warning,
                            paragraphs(QStringLiteral("There are database files missing from : ") + folder,
                                       QStringLiteral("Kelvane will terminate.")),
                            Ok, kHelpTopic);
            closeForm(ModalResult::Cancel);
            return;
        }
        if (InstallFromFolder(QStringLiteral("Restoring Database"))) {
            LoadCompanyLogo();
            loginOrClose();
            return;
        }
        MessageWithHelp(context(), MessageKind::Warning,
                        paragraphs(QStringLiteral("The database restore has failed."),
                                   QStringLiteral("Kelvane will terminate.")),
                        Ok, kHelpTopic);
        closeForm(ModalResult::Cancel);
        return;
    }
    // A missing folder offers an install; declining closes without a further message.
    if (!ui().confirm(QStringLiteral("Database not found. Install Database ?\n"
                                     "An empty database can be found on the install CD\n"
                                     "or downloaded from ")
                      + WebSiteAddress())) {
        closeForm(ModalResult::Cancel);
        return;
    }
    // The logo is not loaded on this path.
    if (InstallFromFolder(QStringLiteral("Installing Database")))
        loginOrClose();
    else
        closeForm(ModalResult::Cancel);
}

void TMainForm::loginOrClose()
{
    if (!RunLogin())
        closeForm(ModalResult::Cancel);
}

bool TMainForm::InstallFromFolder(const QString& caption)
{
    // Without BackupCommands the install counts as failed, so the start-up closes the form.
    return windows_.backupCommands && windows_.backupCommands->InstallFromFolder(caption);
}

bool TMainForm::RunLogin()
{
    TAccessControlForm* access = windows_.accessControl;
    // Without an access control window there is no login, and the tables are opened at once.
    if (access && access->showMode(TAccessControlForm::LoginMode) != ModalResult::Ok)
        return false;
    // The keyboard comes back to the main window. At start-up the login opens
    // before the main window was ever active, so nothing else would give it
    // back, and without a window manager no key would reach the program.
    activateWindow();
    // databaseOpened_ becomes true at the first successful open and never returns to false in this
    // run.
    const bool opened = tables()->SetTablesActive(true);
    databaseOpened_ = databaseOpened_ || opened;
    if (access) {
        // The user menus follow the rights of the user who just logged in; each tool button
        // follows its action.
        action(Command::ChangePassword)->setEnabled(access->canChangePasswordMenu());
        action(Command::LoadPartsDatabases)->setEnabled(access->canLoadPartsMenu());
        action(Command::AddUser)->setEnabled(access->canAddUserMenu());
        action(Command::DeleteUser)->setEnabled(access->canDeleteUserMenu());
        action(Command::UserPassword)->setEnabled(access->canUserPasswordMenu());
    }
    return true;
}

void TMainForm::BuildReportsMenu()
{
    // TODO(reports): one entry per report file of the reports folder.
}

void TMainForm::BackupDatabase(const QString& destination)
{
    if (windows_.backupCommands)
        windows_.backupCommands->BackupDatabase(destination);
}

void TMainForm::ShowDevelopmentMenu()
{
    // Hidden while the data module is missing.
    moDevelopment_->menuAction()->setVisible(tables() && tables()->DevelopmentMode());
}

void TMainForm::formClose()
{
    // Closing the main window ends the program: the backup on exit, else the
    // tables are closed. A database never opened complete in this run is not
    // copied over the last good backup.
    const bool backupOnExit = windows_.options && windows_.options->BackupOnExit;
    // A backup is made only when Backup On Exit is set and the database was opened in this run;
    // without BackupCommands the tables are simply made inactive.
    if (windows_.backupCommands)
        windows_.backupCommands->CloseTablesAtExit(backupOnExit && databaseOpened_);
    else if (tables())
        tables()->SetTablesActive(false);
}

void TMainForm::helpRequested()
{
    // F1 behaves like Help > Contents.
    moContentsClick();
}

bool TMainForm::preconditionsHold(std::initializer_list<std::pair<QString, const char*>> tests)
{
    // The tests run in order, and the first table without rows shows its message and stops the
    // rest. With no contacts, Services reports the customers message even when parts are also
    // missing.
    for (const auto& [table, message] : tests) {
        if (!tableHasRows(tables()->store(), table)) {
            ui().information(QString::fromLatin1(message));
            return false;
        }
    }
    return true;
}

void TMainForm::showEditor(FormBase& form)
{
    // The window gets the main window reference before it opens modally.
    GiveMainWindow(form, this);
    ui().runModal(form);
}

// File menu.

void TMainForm::moBackupDatabaseClick()
{
    // Each File menu handler forwards to BackupCommands and does nothing when it was not supplied.
    if (windows_.backupCommands)
        windows_.backupCommands->BackupDatabaseCommand();
}

void TMainForm::moBackupDatabaseToClick()
{
    if (windows_.backupCommands)
        windows_.backupCommands->BackupDatabaseTo();
}

void TMainForm::RestoreDatabaseClick()
{
    if (windows_.backupCommands)
        windows_.backupCommands->RestoreDatabase();
}

void TMainForm::moRestoreFromFloppyClick()
{
    if (windows_.backupCommands)
        windows_.backupCommands->RestoreFromFloppy();
}

void TMainForm::moRestoreDatabaseFromClick()
{
    if (windows_.backupCommands)
        windows_.backupCommands->RestoreDatabaseFrom();
}

void TMainForm::moKelvaneOptionsClick()
{
    if (windows_.options)
        ui().runModal(*windows_.options);
    // Runs even without an Options window, so development mode is read again after each use of
    // this command.
    ShowDevelopmentMenu();
}

void TMainForm::moPrinterSetupClick()
{
    // The printer list is read again at each click, because it can differ from the one the
    // constructor saw.
    if (context().printer.printerNames().isEmpty()) {
        ui().beep(BeepKind::Warning);
        ui().information(QStringLiteral("No Printers Configured Under Windows."));
        return;
    }
    ui().printerSetup(context().printer);
}

void TMainForm::moLoadPartsDatabasesClick()
{
    if (windows_.loadDatabase)
        ui().runModal(*windows_.loadDatabase);
}

void TMainForm::moExitKelvaneClick()
{
    // Exit closes the form with Cancel, the same result the start-up failures use.
    closeForm(ModalResult::Cancel);
}

// Users menu.

void TMainForm::moLogoutClick()
{
    // The tables are closed, with a backup when Backup On Logout is set; the login then runs
    // again, and the form closes if nobody logs in.
    const bool backupOnLogout = windows_.options && windows_.options->BackupOnLogout;
    if (windows_.backupCommands)
        windows_.backupCommands->CloseTablesAtLogout(backupOnLogout);
    if (!RunLogin())
        closeForm(ModalResult::Cancel);
}

void TMainForm::moChangePasswordClick()
{
    if (windows_.accessControl)
        windows_.accessControl->showMode(TAccessControlForm::ChangePasswordMode);
}

void TMainForm::moAddUserClick()
{
    // Delete User follows a new user only at the next login.
    if (windows_.accessControl)
        windows_.accessControl->showMode(TAccessControlForm::AddUserMode);
}

void TMainForm::moDeleteUserClick()
{
    if (!windows_.accessControl)
        return;
    windows_.accessControl->showMode(TAccessControlForm::DeleteUserMode);
    // Delete User's enabled state is read again after the dialog, so it follows a deletion at
    // once.
    action(Command::DeleteUser)->setEnabled(windows_.accessControl->canDeleteUserMenu());
}

void TMainForm::moUserPasswordClick()
{
    if (windows_.accessControl)
        windows_.accessControl->showMode(TAccessControlForm::UserPasswordMode);
}

// Database menu.

void TMainForm::moCustomersClick()
{
    if (windows_.customer)
        showEditor(*windows_.customer);
}

void TMainForm::moPartsClick()
{
    // Parts needs at least one supplier row; an empty supplier table stops here with the message.
    if (!preconditionsHold({{tableNames::supplier, "No suppliers, add suppliers before updating the parts database."}}))
        return;
    if (windows_.part)
        showEditor(*windows_.part);
}

void TMainForm::moSuppliersClick()
{
    if (windows_.supplier)
        showEditor(*windows_.supplier);
}

void TMainForm::moStoresManagerClick()
{
    if (!preconditionsHold({{tableNames::Parts, "No parts in the database."}}))
        return;
    if (windows_.storeManager)
        showEditor(*windows_.storeManager);
}

void TMainForm::moServicesClick()
{
    if (!preconditionsHold({{tableNames::contacts, "No customers in database to provide services for."},
                            {tableNames::Parts, "No parts in database for servicing."}}))
        return;
    if (windows_.service)
        showEditor(*windows_.service);
}

void TMainForm::moInvoicesClick()
{
    if (!preconditionsHold({{tableNames::contacts, "No customers in database to invoice."},
                            {tableNames::Parts, "No parts in database for invoices."}}))
        return;
    if (windows_.quotes) {
        // Invoices and quotes share one window; QuoteMode is set before each showing because the
        // flag stays from the previous use.
        windows_.quotes->QuoteMode = false;
        showEditor(*windows_.quotes);
    }
}

void TMainForm::moQuotesClick()
{
    if (!preconditionsHold({{tableNames::contacts, "No customers in database to quote."},
                            {tableNames::Parts, "No parts in database for quotess."}}))
        return;
    if (windows_.quotes) {
        windows_.quotes->QuoteMode = true;
        showEditor(*windows_.quotes);
    }
}

void TMainForm::moPurchaseOrdersClick()
{
    if (!preconditionsHold({{tableNames::supplier, "No suppliers in database to place PO for."},
                            {tableNames::Parts, "No parts in database to place PO for."}}))
        return;
    if (windows_.purchaseOrders)
        showEditor(*windows_.purchaseOrders);
}

// Development menu.

void TMainForm::moBrowseClick()
{
    // TODO(reports): OpenBrowseWindow over the entry's fixed query or report file.
}

// Help menu.

void TMainForm::moContentsClick()
{
    // The same topic F1 opens.
    ShowHelp(context(), kHelpTopic);
}

void TMainForm::moAboutClick()
{
    // Shown modally when supplied; otherwise the command does nothing.
    if (windows_.about)
        ui().runModal(*windows_.about);
}

} // namespace kelvane
