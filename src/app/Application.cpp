/*
 * Builds every window and shared object in one fixed order, wires them together and takes them
 * down in reverse. The constructor registers some of them in context.objects by type. It hands the
 * main window the pointers it uses through a MainFormWindows and finishes any interrupted backup
 * or restore. The destructor removes each registered object from the context just before
 * destroying it. start shows the main window and defers its activation to the event loop.
 */
#include "app/Application.h"

#include "access/TAccessControlForm.h"
#include "app/TMainForm.h"
#include "shell/TAboutForm.h"
#include "backup/BackupCommands.h"
#include "backup/TBackupForm.h"
#include "config/TOptions.h"
#include "data/TDatabaseTables.h"
#include "search/TSearchForm.h"
#include "documents/TDatesForm.h"
#include "documents/TPOForm.h"
#include "documents/TQuotesForm.h"
#include "documents/TSelectContactForm.h"
#include "documents/TSelectPartForm.h"
#include "documents/TServiceForm.h"
#include "platform/Context.h"
#include "chooser/TSelectPTPForm.h"
#include "records/TCustomerForm.h"
#include "records/TDBLoadConfirm.h"
#include "records/TLoadDatabaseForm.h"
#include "records/TPartForm.h"
#include "records/TSelectSupplierForm.h"
#include "records/TStoreManagerForm.h"
#include "records/TSupplierForm.h"
#include "reports/TBrowseForm.h"

#include <QPointer>
#include <QTimer>

namespace kelvane {

Application::Application(Context& context) : context_(context)
{
    mainForm_ = std::make_unique<TMainForm>(context);
    context.objects.set(mainForm_.get());
    accessControlForm_ = std::make_unique<TAccessControlForm>(context);
    browseForm_ = std::make_unique<TBrowseForm>(context);
    customerForm_ = std::make_unique<TCustomerForm>(context);
    partForm_ = std::make_unique<TPartForm>(context);
    quotesForm_ = std::make_unique<TQuotesForm>(context);
    // Unlike the windows, the data module takes the ui, the arguments and the start folder rather
    // than the whole context.
    databaseTables_ = std::make_unique<TDatabaseTables>(context.ui, context.arguments, context.startFolder);
    context.objects.set(databaseTables_.get());
    backupForm_ = std::make_unique<TBackupForm>(context);
    supplierForm_ = std::make_unique<TSupplierForm>(context);
    loadDatabaseForm_ = std::make_unique<TLoadDatabaseForm>(context);
    dbLoadConfirm_ = std::make_unique<TDBLoadConfirm>(context);
    context.objects.set(dbLoadConfirm_.get());
    options_ = std::make_unique<TOptions>(context);
    context.objects.set(options_.get());
    poForm_ = std::make_unique<TPOForm>(context);
    selectPartForm_ = std::make_unique<TSelectPartForm>(context);
    selectPTPForm_ = std::make_unique<TSelectPTPForm>(context);
    context.objects.set(selectPTPForm_.get());
    serviceForm_ = std::make_unique<TServiceForm>(context);
    searchForm_ = std::make_unique<TSearchForm>(context);
    context.objects.set(searchForm_.get());
    selectSupplierForm_ = std::make_unique<TSelectSupplierForm>(context);
    storeManagerForm_ = std::make_unique<TStoreManagerForm>(context);
    selectContactForm_ = std::make_unique<TSelectContactForm>(context);
    datesForm_ = std::make_unique<TDatesForm>(context);
    aboutForm_ = std::make_unique<TAboutForm>(context);

    // Made after backupForm_, which it is given by reference, and destroyed before it.
    backupCommands_ = std::make_unique<BackupCommands>(context, *backupForm_);
    // A backup or restore cut short by the end of the last run is finished
    // before anything looks at the database.
    backupCommands_->FinishInterruptedCopies();

    // The options choose their templates through the template chooser window.
    options_->chooseTemplate = [&context](const QString& caption, const QString& currentFile) {
        return chooseTemplate(context, caption, currentFile);
    };

    // Fourteen objects go to the main window here; the rest do not, though several of them can be
    // found through context.objects.
    MainFormWindows windows;
    windows.accessControl = accessControlForm_.get();
    windows.browse = browseForm_.get();
    windows.customer = customerForm_.get();
    windows.part = partForm_.get();
    windows.quotes = quotesForm_.get();
    windows.backup = backupForm_.get();
    windows.backupCommands = backupCommands_.get();
    windows.supplier = supplierForm_.get();
    windows.loadDatabase = loadDatabaseForm_.get();
    windows.options = options_.get();
    windows.purchaseOrders = poForm_.get();
    windows.service = serviceForm_.get();
    windows.storeManager = storeManagerForm_.get();
    windows.about = aboutForm_.get();
    mainForm_->setWindows(windows);
}

Application::~Application()
{
    // The reverse of the creation order; the pointers in the context go with
    // their objects.
    backupCommands_.reset();
    aboutForm_.reset();
    datesForm_.reset();
    selectContactForm_.reset();
    storeManagerForm_.reset();
    selectSupplierForm_.reset();
    // Each registered object leaves context.objects before its reset, so a lookup during the
    // destruction that follows finds null, not a dangling pointer.
    context_.objects.set<TSearchForm>(nullptr);
    searchForm_.reset();
    serviceForm_.reset();
    context_.objects.set<TSelectPTPForm>(nullptr);
    selectPTPForm_.reset();
    selectPartForm_.reset();
    poForm_.reset();
    context_.objects.set<TOptions>(nullptr);
    options_.reset();
    context_.objects.set<TDBLoadConfirm>(nullptr);
    dbLoadConfirm_.reset();
    loadDatabaseForm_.reset();
    supplierForm_.reset();
    backupForm_.reset();
    context_.objects.set<TDatabaseTables>(nullptr);
    databaseTables_.reset();
    quotesForm_.reset();
    partForm_.reset();
    customerForm_.reset();
    browseForm_.reset();
    // Destroying the access window saves the access file if the users changed.
    accessControlForm_.reset();
    context_.objects.set<TMainForm>(nullptr);
    mainForm_.reset();
}

std::vector<FormBase*> Application::windows() const
{
    // The 21 windows only; the data module and BackupCommands are not windows and are left out.
    return {mainForm_.get(),       accessControlForm_.get(), browseForm_.get(),   customerForm_.get(),
            partForm_.get(),       quotesForm_.get(),        backupForm_.get(),   supplierForm_.get(),
            loadDatabaseForm_.get(), dbLoadConfirm_.get(),   options_.get(),      poForm_.get(),
            selectPartForm_.get(), selectPTPForm_.get(),     serviceForm_.get(),  searchForm_.get(),
            selectSupplierForm_.get(), storeManagerForm_.get(), selectContactForm_.get(), datesForm_.get(),
            aboutForm_.get()};
}

void Application::start()
{
    mainForm_->showForm();
    // The QPointer turns null if the main window is destroyed before the deferred call runs.
    QPointer<TMainForm> form(mainForm_.get());
    // A zero-delay single shot runs once control is back in the event loop, after the show has
    // been handled; with mainForm_ as context object, the call is dropped if that object is gone.
    QTimer::singleShot(0, mainForm_.get(), [form] {
        if (form && form->isOpen())
            form->activateForm();
    });
}

} // namespace kelvane
