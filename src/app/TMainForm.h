#pragma once
// The main window: menus, tool bar and company logo. Its first activation runs
// the start-up sequence (backup folders, title, a complete database present or
// restored or installed, login); closing it ends the program after the backup
// on exit, when that is configured.
#include "ui/FormBase.h"

#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace kelvane {

class MenuMnemonicsFirst;
class TAccessControlForm;
class TBrowseForm;
class TCustomerForm;
class TPartForm;
class TQuotesForm;
class TBackupForm;
class TSupplierForm;
class TLoadDatabaseForm;
class TPOForm;
class TServiceForm;
class TStoreManagerForm;
class TAboutForm;
class TDatabaseTables;
class TOptions;
class BackupCommands;

// The windows the main window shows, handed over by the application once every
// window exists (the main window is created first).
struct MainFormWindows {
    TAccessControlForm* accessControl = nullptr;
    TBrowseForm* browse = nullptr;
    TCustomerForm* customer = nullptr;
    TPartForm* part = nullptr;
    TQuotesForm* quotes = nullptr;
    TBackupForm* backup = nullptr;
    BackupCommands* backupCommands = nullptr;
    TSupplierForm* supplier = nullptr;
    TLoadDatabaseForm* loadDatabase = nullptr;
    TOptions* options = nullptr;
    TPOForm* purchaseOrders = nullptr;
    TServiceForm* service = nullptr;
    TStoreManagerForm* storeManager = nullptr;
    TAboutForm* about = nullptr;
};

class TMainForm : public FormBase {
    Q_OBJECT
public:
    // The commands of the menus and the tool bar. Each is one QAction, which
    // the menu entry and the tool button (where there is one) share.
    enum class Command {
        BackupDatabase, BackupDatabaseTo, RestoreDatabase, RestoreFromFloppy, RestoreDatabaseFrom,
        KelvaneOptions, PrinterSetup, LoadPartsDatabases, ExitKelvane,
        Logout, ChangePassword, AddUser, DeleteUser, UserPassword,
        Customers, Parts, Suppliers, StoresManager, Services, Invoices, Quotes, PurchaseOrders,
        Contents, About,
    };
    static constexpr std::size_t kCommandCount = std::size_t(Command::About) + 1;
    QAction* action(Command command) const;

    // Creation: the database file list, the start and logo file names, and
    // Printer Setup enabled only when a printer is installed.
    explicit TMainForm(Context& context, QWidget* parent = nullptr);
    ~TMainForm() override;

    void setWindows(const MainFormWindows& windows) { windows_ = windows; }

    // Settings of the main window.
    QString StartFolder;   // working directory at start, ending in '/'
    QString BackupFolder;  // StartFolder + "dbbackup/", set at first activation
    QString RestoreFolder; // StartFolder + "dbrestor/", set at first activation
    QStringList DatabaseFiles;
    QString CompanyJpegFile;     // StartFolder + "company.jpg"
    QString CompanyMetafileFile; // StartFolder + "company.wmf"

    // Lets the user choose a folder holding a complete database and copies it
    // into the database folder; true when the database folder is then complete.
    bool InstallFromFolder(const QString& caption);
    // Shows company.jpg (the window's height follows the picture's proportions)
    // or company.wmf in CompanyImage; warns about a file that cannot be loaded.
    void LoadCompanyLogo();
    // The login: true when a user logged in and the tables are open.
    bool RunLogin();
    // Fills the Reports menu from the report files.
    void BuildReportsMenu();
    // Closes the tables and copies the database into the destination folder.
    void BackupDatabase(const QString& destination);
    // Shows the Development menu only in development mode.
    void ShowDevelopmentMenu();

    // The client area: the window below its menu bar.
    int clientWidth() const;
    int clientHeight() const;
    // The window's client height for a picture of the given size, kept at the
    // current client width: the width divided by the picture's width-to-height
    // ratio (held as a single-precision number), rounded half to even.
    static int logoClientHeight(int clientWidth, int pictureWidth, int pictureHeight);
    // True once a logo file replaced the built-in picture.
    bool logoLoaded() const { return logoLoaded_; }

protected:
    void firstActivation() override;
    void formClose() override;
    void helpRequested() override;

private:
    void createCommands();
    void createMenus();
    void createToolBar();
    void showBuiltInPicture();
    void setClientHeight(int height);
    int menuBarHeight() const;

    // The start-up sequence after the title and menus are set.
    void checkDatabaseAtStart();
    // RunLogin, and the main window closes when nobody logged in.
    void loginOrClose();
    QString companyName() const;
    // The data module; null before the application made it.
    TDatabaseTables* tables() const;

    // Each pair: a table that must have rows (whatever the windows' filters),
    // and the message when it has none.
    bool preconditionsHold(std::initializer_list<std::pair<QString, const char*>> tests);
    // Gives the window the main window reference and shows it modally.
    void showEditor(FormBase& form);

    // Menu and tool bar handlers.
    void moBackupDatabaseClick();
    void moBackupDatabaseToClick();
    void RestoreDatabaseClick();
    void moRestoreFromFloppyClick();
    void moRestoreDatabaseFromClick();
    void moKelvaneOptionsClick();
    void moPrinterSetupClick();
    void moLoadPartsDatabasesClick();
    void moExitKelvaneClick();
    void moLogoutClick();
    void moChangePasswordClick();
    void moAddUserClick();
    void moDeleteUserClick();
    void moUserPasswordClick();
    void moCustomersClick();
    void moPartsClick();
    void moSuppliersClick();
    void moStoresManagerClick();
    void moServicesClick();
    void moInvoicesClick();
    void moQuotesClick();
    void moPurchaseOrdersClick();
    void moBrowseClick();
    void moContentsClick();
    void moAboutClick();

    MainFormWindows windows_;
    QMenuBar* menuBar_ = nullptr;
    // Alt and a letter shared by a menu title and a tool button opens the menu.
    MenuMnemonicsFirst* menuMnemonicsFirst_ = nullptr;
    std::array<QAction*, kCommandCount> actions_{};
    QMenu* moDevelopment_ = nullptr;
    QLabel* CompanyImage = nullptr;
    bool logoLoaded_ = false;
    // A login succeeded during this run: the database was complete and open.
    bool databaseOpened_ = false;
};

} // namespace kelvane
