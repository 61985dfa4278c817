#pragma once
// The application object: builds the long-lived objects and every window once,
// in the fixed creation order with the main window first, and destroys them at
// the end of the run (the access file and "config.ini" are written then).
#include <QStringList>

#include <memory>
#include <vector>

namespace kelvane {

struct Context;
class FormBase;
class TMainForm;
class TAccessControlForm;
class TBrowseForm;
class TCustomerForm;
class TPartForm;
class TQuotesForm;
class TDatabaseTables;
class TBackupForm;
class TSupplierForm;
class TLoadDatabaseForm;
class TDBLoadConfirm;
class TOptions;
class TPOForm;
class TSelectPartForm;
class TSelectPTPForm;
class TServiceForm;
class TSearchForm;
class TSelectSupplierForm;
class TStoreManagerForm;
class TSelectContactForm;
class TDatesForm;
class TAboutForm;
class BackupCommands;

class Application {
public:
    // Creates everything; the data module, the options, the main window, the
    // searching window and the template chooser are registered in the context
    // while they exist.
    explicit Application(Context& context);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    TMainForm& mainForm() const { return *mainForm_; }
    TDatabaseTables& tables() const { return *databaseTables_; }
    // Every window, in the creation order.
    std::vector<FormBase*> windows() const;

    // Shows the main window; its first activation (the start-up sequence) runs
    // as the first event once the event loop runs.
    void start();

private:
    Context& context_;
    // In the creation order; destroyed in the reverse order.
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TAccessControlForm> accessControlForm_;
    std::unique_ptr<TBrowseForm> browseForm_;
    std::unique_ptr<TCustomerForm> customerForm_;
    std::unique_ptr<TPartForm> partForm_;
    std::unique_ptr<TQuotesForm> quotesForm_;
    std::unique_ptr<TDatabaseTables> databaseTables_;
    std::unique_ptr<TBackupForm> backupForm_;
    std::unique_ptr<TSupplierForm> supplierForm_;
    std::unique_ptr<TLoadDatabaseForm> loadDatabaseForm_;
    std::unique_ptr<TDBLoadConfirm> dbLoadConfirm_;
    std::unique_ptr<TOptions> options_;
    std::unique_ptr<TPOForm> poForm_;
    std::unique_ptr<TSelectPartForm> selectPartForm_;
    std::unique_ptr<TSelectPTPForm> selectPTPForm_;
    std::unique_ptr<TServiceForm> serviceForm_;
    std::unique_ptr<TSearchForm> searchForm_;
    std::unique_ptr<TSelectSupplierForm> selectSupplierForm_;
    std::unique_ptr<TStoreManagerForm> storeManagerForm_;
    std::unique_ptr<TSelectContactForm> selectContactForm_;
    std::unique_ptr<TDatesForm> datesForm_;
    std::unique_ptr<TAboutForm> aboutForm_;
    std::unique_ptr<BackupCommands> backupCommands_;
};

} // namespace kelvane
