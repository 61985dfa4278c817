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

// The maker's web site, named in the install question.
const QString kWebSite = QStringLiteral("www.kelvane.example");
const QString kHelpTopic = QStringLiteral("Contents");

constexpr int kWindowWidth = 760;
constexpr int kDefaultClientHeight = 480;
constexpr int kHintMilliseconds = 10000;

} // namespace

TMainForm::TMainForm(Context& context, QWidget* parent) : FormBase(context, parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Kelvane"));
    // A single fixed border with the system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setHandlesF1(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createMenus();
    layout->setMenuBar(menuBar_);
    menuMnemonicsFirst_ = new MenuMnemonicsFirst(*menuBar_);
    createToolBar();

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
    CompanyMetafileFile = StartFolder + QStringLiteral("company.wmf");
    CompanyJpegFile = StartFolder + QStringLiteral("company.jpg");
    // 3. Printer Setup only when a printer is installed.
    const bool hasPrinter = !context.printer.printerNames().isEmpty();
    moPrinterSetup_->setEnabled(hasPrinter);
    sbPrinterSetup_->setEnabled(hasPrinter);

    resize(kWindowWidth, 1);
    setClientHeight(kDefaultClientHeight);
    showBuiltInPicture();
}

TMainForm::~TMainForm() = default;

QAction* TMainForm::addEntry(QMenu* menu, const char* name, const QString& caption,
                             void (TMainForm::*handler)())
{
    auto* action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TMainForm::createMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenu"));
    menuBar_->setNativeMenuBar(false);
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar_->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->setToolTipsVisible(true);
        return menu;
    };

    QMenu* file = addMenu("muFile", QStringLiteral("&File"));
    addEntry(file, "moBackupDatabase", QStringLiteral("&Backup Database"), &TMainForm::moBackupDatabaseClick);
    addEntry(file, "moBackupDatabaseTo", QStringLiteral("Backup Database &To ..."), &TMainForm::moBackupDatabaseToClick);
    file->addSeparator();
    addEntry(file, "RestoreDatabase", QStringLiteral("&Restore Database"), &TMainForm::RestoreDatabaseClick);
    addEntry(file, "moRestoreFromFloppy", QStringLiteral("Restore From &Floppy"), &TMainForm::moRestoreFromFloppyClick);
    addEntry(file, "moRestoreDatabaseFrom", QStringLiteral("Restore Database From ..."), &TMainForm::moRestoreDatabaseFromClick);
    file->addSeparator();
    addEntry(file, "moKelvaneOptions", QStringLiteral("&Kelvane Options"), &TMainForm::moKelvaneOptionsClick);
    moPrinterSetup_ = addEntry(file, "moPrinterSetup", QStringLiteral("&Printer Setup"), &TMainForm::moPrinterSetupClick);
    file->addSeparator();
    addEntry(file, "moLoadPartsDatabases", QStringLiteral("&Load Parts Databases"), &TMainForm::moLoadPartsDatabasesClick);
    file->addSeparator();
    addEntry(file, "moExitKelvane", QStringLiteral("E&xit Kelvane"), &TMainForm::moExitKelvaneClick);

    QMenu* users = addMenu("moUsers", QStringLiteral("&Users"));
    addEntry(users, "moLogout", QStringLiteral("&Logout"), &TMainForm::moLogoutClick);
    users->addSeparator();
    addEntry(users, "moChangePassword", QStringLiteral("Change &Password"), &TMainForm::moChangePasswordClick);
    users->addSeparator();
    addEntry(users, "moAddUser", QStringLiteral("&Add User"), &TMainForm::moAddUserClick);
    addEntry(users, "moDeleteUser", QStringLiteral("&Delete User"), &TMainForm::moDeleteUserClick);
    addEntry(users, "moUserPassword", QStringLiteral("&User Password"), &TMainForm::moUserPasswordClick);

    QMenu* database = addMenu("moDatabase", QStringLiteral("&Database"));
    addEntry(database, "moCustomers", QStringLiteral("&Customers"), &TMainForm::moCustomersClick);
    addEntry(database, "moParts", QStringLiteral("&Parts"), &TMainForm::moPartsClick);
    addEntry(database, "moSuppliers", QStringLiteral("&Suppliers"), &TMainForm::moSuppliersClick);
    database->addSeparator();
    addEntry(database, "moStoresManager", QStringLiteral("Stores &Manager"), &TMainForm::moStoresManagerClick);
    database->addSeparator();
    addEntry(database, "moServices", QStringLiteral("&Services"), &TMainForm::moServicesClick);
    addEntry(database, "moInvoices", QStringLiteral("&Invoices"), &TMainForm::moInvoicesClick);
    addEntry(database, "moQuotes", QStringLiteral("&Quotes"), &TMainForm::moQuotesClick);
    addEntry(database, "moPurchaseOrders", QStringLiteral("&Purchase Orders"), &TMainForm::moPurchaseOrdersClick);

    addMenu("muReports", QStringLiteral("&Reports"));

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
    for (const auto& entry : browseEntries) {
        addEntry(moDevelopment_, entry.name, QString::fromLatin1(entry.caption), &TMainForm::moBrowseClick);
        if (entry.separatorAfter)
            moDevelopment_->addSeparator();
    }
    moDevelopment_->menuAction()->setVisible(false);

    QMenu* help = addMenu("moHelp", QStringLiteral("&Help"));
    addEntry(help, "moContents", QStringLiteral("&Contents"), &TMainForm::moContentsClick);
    help->addSeparator();
    addEntry(help, "moAbout", QStringLiteral("&About"), &TMainForm::moAboutClick);
}

QToolButton* TMainForm::addToolButton(QWidget* bar, const char* name, const QString& caption,
                                      const QString& hint, int standardIcon, void (TMainForm::*handler)())
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolTipDuration(kHintMilliseconds);
    // The style's pictures come in several sizes; all are shown 32 pixels square
    // so that the captions line up.
    const QSize iconSize(32, 32);
    const QPixmap picture = style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon)).pixmap(iconSize);
    button->setIcon(QIcon(picture.scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    button->setIconSize(iconSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(68);
    bar->layout()->addWidget(button);
    menuMnemonicsFirst_->watch(*button);
    connect(button, &QToolButton::clicked, this, handler);
    return button;
}

void TMainForm::createToolBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->setSpacing(2);
    addToolButton(bar, "sbBackupDatabase", QStringLiteral("&BACKUP"), QStringLiteral("BACKUP DATABASE"),
                  QStyle::SP_DialogSaveButton, &TMainForm::moBackupDatabaseClick);
    sbPrinterSetup_ = addToolButton(bar, "sbPrinterSetup", QStringLiteral("P&RINTER"), QStringLiteral("SETUP PRINTER"),
                                    QStyle::SP_ComputerIcon, &TMainForm::moPrinterSetupClick);
    addToolButton(bar, "sbCustomers", QStringLiteral("&CUSTOMER"), QStringLiteral("CUSTOMER DATABASE"),
                  QStyle::SP_DirHomeIcon, &TMainForm::moCustomersClick);
    addToolButton(bar, "sbParts", QStringLiteral("&PARTS"), QStringLiteral("PARTS DATABASE"),
                  QStyle::SP_DriveHDIcon, &TMainForm::moPartsClick);
    addToolButton(bar, "sbSuppliers", QStringLiteral("S&UPPLIER"), QStringLiteral("SUPPLIER DATABASE"),
                  QStyle::SP_DriveNetIcon, &TMainForm::moSuppliersClick);
    addToolButton(bar, "sbStoresManager", QStringLiteral("S&TORES"), QStringLiteral("STORES MANAGER"),
                  QStyle::SP_DirIcon, &TMainForm::moStoresManagerClick);
    addToolButton(bar, "sbServices", QStringLiteral("&SERVICE"), QStringLiteral("SERVICES DATABASE"),
                  QStyle::SP_BrowserReload, &TMainForm::moServicesClick);
    addToolButton(bar, "sbInvoices", QStringLiteral("&INVOICE"), QStringLiteral("INVOICES DATABASE"),
                  QStyle::SP_FileDialogDetailedView, &TMainForm::moInvoicesClick);
    addToolButton(bar, "sbQuotes", QStringLiteral("&QUOTE"), QStringLiteral("QUOTES DATABASE"),
                  QStyle::SP_FileDialogContentsView, &TMainForm::moQuotesClick);
    addToolButton(bar, "sbPurchaseOrders", QStringLiteral("P&O"), QStringLiteral("PURCHASE ORDERS DATABASE"),
                  QStyle::SP_FileDialogListView, &TMainForm::moPurchaseOrdersClick);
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
    painter.drawText(picture.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QStringLiteral("Kelvane"));
    QFont subtitle = font();
    subtitle.setPointSize(14);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xc8, 0xd3, 0xe6));
    painter.drawText(picture.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter,
                     QStringLiteral("Parts  \u2022  Service  \u2022  Invoicing"));
    painter.end();
    CompanyImage->setPixmap(picture);
}

int TMainForm::menuBarHeight() const
{
    return menuBar_->heightForWidth(width()) > 0 ? menuBar_->heightForWidth(width())
                                                : menuBar_->sizeHint().height();
}

int TMainForm::clientWidth() const
{
    return width();
}

int TMainForm::clientHeight() const
{
    return height() - menuBarHeight();
}

void TMainForm::setClientHeight(int height)
{
    height = std::clamp(height, 1, QWIDGETSIZE_MAX - menuBarHeight());
    setFixedSize(clientWidth(), menuBarHeight() + height);
}

int TMainForm::logoClientHeight(int clientWidth, int pictureWidth, int pictureHeight)
{
    const float ratio = float(pictureWidth) / float(pictureHeight);
    // nearbyint rounds to the nearest integer, halves to the even neighbour.
    return int(std::nearbyint(double(clientWidth) / double(ratio)));
}

void TMainForm::LoadCompanyLogo()
{
    QString problemFile;
    if (QFileInfo::exists(CompanyJpegFile)) {
        const std::optional<QImage> picture = decodeJpegFile(CompanyJpegFile);
        if (picture && picture->width() > 0 && picture->height() > 0) {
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
        return;
    }
    ui().warning(paragraphs(QStringLiteral("Problem with company logo file :"),
                            QFileInfo(problemFile).absoluteFilePath()));
}

TDatabaseTables* TMainForm::tables() const
{
    return context().objects.get<TDatabaseTables>();
}

QString TMainForm::companyName() const
{
    return windows_.options ? windows_.options->CompanyName : QString();
}

void TMainForm::firstActivation()
{
    // 1. The backup window holds the backup and restore folders.
    BackupFolder = StartFolder + QStringLiteral("dbbackup/");
    RestoreFolder = StartFolder + QStringLiteral("dbrestor/");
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
    TDatabaseTables& tables = *this->tables();
    const QString folder = tables.DatabaseFolder();
    if (QFileInfo(folder).isDir()) {
        if (tables.DatabaseFilesPresent(folder)) {
            LoadCompanyLogo();
            loginOrClose();
            return;
        }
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
    if (!ui().confirm(QStringLiteral("Database not found. Install Database ?\n"
                                     "An empty database can be found on the install CD\n"
                                     "or downloaded from ")
                      + kWebSite)) {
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
    return windows_.backupCommands && windows_.backupCommands->InstallFromFolder(caption);
}

bool TMainForm::RunLogin()
{
    TAccessControlForm* access = windows_.accessControl;
    if (access && access->showMode(TAccessControlForm::LoginMode) != ModalResult::Ok)
        return false;
    // The keyboard comes back to the main window. At start-up the login opens
    // before the main window was ever active, so nothing else would give it
    // back, and without a window manager no key would reach the program.
    activateWindow();
    const bool opened = tables()->SetTablesActive(true);
    databaseOpened_ = databaseOpened_ || opened;
    if (access) {
        setActionEnabled("moChangePassword", access->canChangePasswordMenu());
        setActionEnabled("moLoadPartsDatabases", access->canLoadPartsMenu());
        setActionEnabled("moAddUser", access->canAddUserMenu());
        setActionEnabled("moDeleteUser", access->canDeleteUserMenu());
        setActionEnabled("moUserPassword", access->canUserPasswordMenu());
    }
    return true;
}

void TMainForm::setActionEnabled(const char* name, bool enabled)
{
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name)))
        action->setEnabled(enabled);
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
    moDevelopment_->menuAction()->setVisible(tables() && tables()->DevelopmentMode());
}

void TMainForm::formClose()
{
    // Closing the main window ends the program: the backup on exit, else the
    // tables are closed. A database never opened complete in this run is not
    // copied over the last good backup.
    const bool backupOnExit = windows_.options && windows_.options->BackupOnExit;
    if (windows_.backupCommands)
        windows_.backupCommands->CloseTablesAtExit(backupOnExit && databaseOpened_);
    else if (tables())
        tables()->SetTablesActive(false);
}

void TMainForm::helpRequested()
{
    moContentsClick();
}

bool TMainForm::tableHasRows(const QString& table) const
{
    Store& store = tables()->store();
    if (!store.isOpen() || !store.isAttached(table))
        return false;
    auto statement = store.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoteIdentifier(table)));
    return statement->step() && statement->int64(0) != 0;
}

bool TMainForm::preconditionsHold(std::initializer_list<std::pair<const char*, const char*>> tests)
{
    for (const auto& [table, message] : tests) {
        if (!tableHasRows(QString::fromLatin1(table))) {
            ui().information(QString::fromLatin1(message));
            return false;
        }
    }
    return true;
}

void TMainForm::showEditor(FormBase& form)
{
    GiveMainWindow(form, this);
    ui().runModal(form);
}

// File menu.

void TMainForm::moBackupDatabaseClick()
{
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
    ShowDevelopmentMenu();
}

void TMainForm::moPrinterSetupClick()
{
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
    closeForm(ModalResult::Cancel);
}

// Users menu.

void TMainForm::moLogoutClick()
{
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
    setActionEnabled("moDeleteUser", windows_.accessControl->canDeleteUserMenu());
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
    if (!preconditionsHold({{"supplier", "No suppliers, add suppliers before updating the parts database."}}))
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
    if (!preconditionsHold({{"Parts", "No parts in the database."}}))
        return;
    if (windows_.storeManager)
        showEditor(*windows_.storeManager);
}

void TMainForm::moServicesClick()
{
    if (!preconditionsHold({{"contacts", "No customers in database to provide services for."},
                            {"Parts", "No parts in database for servicing."}}))
        return;
    if (windows_.service)
        showEditor(*windows_.service);
}

void TMainForm::moInvoicesClick()
{
    if (!preconditionsHold({{"contacts", "No customers in database to invoice."},
                            {"Parts", "No parts in database for invoices."}}))
        return;
    if (windows_.quotes) {
        windows_.quotes->QuoteMode = false;
        showEditor(*windows_.quotes);
    }
}

void TMainForm::moQuotesClick()
{
    if (!preconditionsHold({{"contacts", "No customers in database to quote."},
                            {"Parts", "No parts in database for quotess."}}))
        return;
    if (windows_.quotes) {
        windows_.quotes->QuoteMode = true;
        showEditor(*windows_.quotes);
    }
}

void TMainForm::moPurchaseOrdersClick()
{
    if (!preconditionsHold({{"supplier", "No suppliers in database to place PO for."},
                            {"Parts", "No parts in database to place PO for."}}))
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
    ShowHelp(context(), kHelpTopic);
}

void TMainForm::moAboutClick()
{
    if (windows_.about)
        ui().runModal(*windows_.about);
}

} // namespace kelvane
